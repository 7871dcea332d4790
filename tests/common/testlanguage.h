// A language's compiled texts, as the program finds them beside itself, for a test's scope.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

inline QString languageFile(const QString& id)
{
    return qEnvironmentVariable("LUMADESK_BIN_DIR") + "/Lang/" + id + ".qm";
}

// Loads `id`'s texts into `translator` and installs it (a translator leaves the application when
// it is destroyed); an empty id keeps the source texts. False when the file does not load.
inline bool installLanguage(QTranslator& translator, const QString& id)
{
    if (id.isEmpty())
        return true;
    if (!translator.load(languageFile(id)))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

// The OCR engine's messages in the user's language: the ones a user meets (a recognition model
// missing or broken, a picture that does not read) are said again through tr(); any other is
// shown as it came.
#ifndef OCR_ENGINEMESSAGES_H
#define OCR_ENGINEMESSAGES_H

#include <QCoreApplication>
#include <QString>

#include <functional>

class EngineMessages
{
    Q_DECLARE_TR_FUNCTIONS(EngineMessages)
public:
    // languageName gives the shown name of an engine language name ("German" -> "Deutsch").
    static QString forUser(const QString& message, const std::function<QString(const QString&)>& languageName);
};

#endif // OCR_ENGINEMESSAGES_H

// Percentages in the program's language.
#include "customui/percenttext.h"

#include "service/settingsvalues.h"

QLocale programLocale()
{
    return QLocale(qtLocaleName(g_languageId));
}

QString percentPattern(const QLocale& locale)
{
    // Qt's locale data has the sign but not its place; these follow the Unicode locale data
    // (CLDR) of the program's languages, every other language writing the sign after the number.
    switch (locale.language()) {
    case QLocale::Turkish:
        return QStringLiteral("%%1");
    case QLocale::German:
    case QLocale::Spanish:
    case QLocale::French:
        return QStringLiteral("%1\u00a0%");
    default:
        return QStringLiteral("%1%");
    }
}

QString percentText(int value, const QLocale& locale)
{
    return percentPattern(locale).arg(locale.toString(value));
}

QString percentText(int value)
{
    return percentText(value, programLocale());
}

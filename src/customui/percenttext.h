// Percentages as the program's language writes them: "58%", "58 %" or "%58".
#ifndef PERCENTTEXT_H
#define PERCENTTEXT_H

#include <QLocale>
#include <QString>

// The locale of the program's language (g_languageId).
QLocale programLocale();

// Where the locale's percent sign stands, with "%1" for the number: "%1%" (English), "%1 %"
// with a no-break space (German, Spanish, French), "%%1" (Turkish).
QString percentPattern(const QLocale& locale);

// A whole percentage in the locale's digits and percent form.
QString percentText(int value, const QLocale& locale);
// The same in the program's language.
QString percentText(int value);

#endif // PERCENTTEXT_H

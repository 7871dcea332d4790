// The substitutes of the UI family, by language, and the application's default font.
#include "customui/uifontfamilies.h"

#include <QApplication>
#include <QFont>

#include "customui/scaledfont.h"

namespace {

const char* const kLatin = "Noto Sans";
const char* const kSimplified = "Noto Sans CJK SC";
const char* const kTraditional = "Noto Sans CJK TC";
const char* const kKorean = "Noto Sans CJK KR";
const char* const kLast = "WenQuanYi Micro Hei";

} // namespace

QStringList uiFontFamilies(const QString& languageId)
{
    QStringList cjk{kSimplified, kTraditional, kKorean};
    // Text that is not a number converts to 0, which leaves the simplified family first.
    const int id = languageId.toInt();
    // Moving one entry to the front keeps the order of the others: 1042 gives Korean, simplified,
    // traditional.
    if (id == 1028)
        cjk.move(1, 0);
    else if (id == 1042)
        cjk.move(2, 0);
    return QStringList{kLatin} + cjk + QStringList{kLast};
}

void installUiFontFamilies(const QString& languageId)
{
    const QString family = QString::fromUtf8(kUiFontFamily);
    // insertSubstitutions adds to an existing list, so without this removal the previous
    // language's families would stay ahead of the new ones.
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, uiFontFamilies(languageId));
    QFont font = QApplication::font();
    font.setFamily(family);
    QApplication::setFont(font);
}

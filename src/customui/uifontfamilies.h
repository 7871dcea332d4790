// The installed font families that draw the UI family the code names, chosen by the language.
#ifndef CUSTOMUI_UIFONTFAMILIES_H
#define CUSTOMUI_UIFONTFAMILIES_H

#include <QString>
#include <QStringList>

// The families that stand for kUiFontFamily, in the order Qt tries them for each character, all
// with real bold faces: Noto Sans (Latin, Greek, Cyrillic), then Noto Sans CJK in the variant
// whose Han forms the language writes (SC for simplified Chinese and the languages without Han,
// TC for traditional Chinese, KR for Korean), the other two variants, and WenQuanYi Micro Hei
// (regular only) last for a system without Noto CJK.
QStringList uiFontFamilies(const QString& languageId);

// Makes those families the substitutes of kUiFontFamily, in place of any given before, and
// kUiFontFamily the family of the application's default font (its size kept), so that widgets
// without a font of their own draw the same characters alike. GUI thread, before the windows are
// built.
void installUiFontFamilies(const QString& languageId);

#endif // CUSTOMUI_UIFONTFAMILIES_H

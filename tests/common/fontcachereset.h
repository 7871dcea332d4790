// Dropping the fonts Qt has already matched, for tests that change the UI font's substitutes
// within one process.
#pragma once

#include <QFile>
#include <QFontDatabase>

// Qt keeps each font it has matched, substitutes and all, until the font database changes;
// adding and removing an application font changes it. Says whether it could.
inline bool resetFontCache()
{
    const QString anyFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    if (!QFile::exists(anyFont))
        return false;
    const int id = QFontDatabase::addApplicationFont(anyFont);
    return id >= 0 && QFontDatabase::removeApplicationFont(id);
}

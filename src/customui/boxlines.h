// The lines a message box lists one by one: the first few, then how many more there are.
#ifndef BOXLINES_H
#define BOXLINES_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Keeps a box that names files short enough for the smallest screen (1366 x 768).
class BoxLines
{
    Q_DECLARE_TR_FUNCTIONS(BoxLines)
public:
    // Lines a box lists one by one; the rest are counted.
    static constexpr int kListed = 12;

    // The first `limit` lines, one per line, then "... and N more" for the rest.
    static QString listed(const QStringList& lines, int limit = kListed);
};

#endif // BOXLINES_H

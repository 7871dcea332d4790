// The lines a message box lists one by one: the first few, then how many more there are.
#ifndef BOXLINES_H
#define BOXLINES_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Keeps a box that names files short enough for the smallest screen (1366 x 768), where a window
// gets at most two thirds of the screen's height.
class BoxLines
{
    Q_DECLARE_TR_FUNCTIONS(BoxLines)
public:
    // Lines a box lists one by one; the rest are counted.
    static constexpr int kListed = 12;

    // The first `limit` lines, one per line, then "... and N more" for the rest.
    static QString listed(const QStringList& lines, int limit = kListed);

    // Files with the reason each is named for (none: all empty), grouped by reason, then by
    // folder, in the order they first come: the reason on a line of its own, the folder, then
    // the names of its files, so that a line seldom wraps. At most `limit` lines, then
    // "... and N more" for the files left out (a single one is named instead); a folder line
    // after the first counts as two, as a path often takes two lines in a box. The groups share
    // the lines: each shows its headings and one name while they fit, in order, then the lines
    // left go to the names group by group in turn.
    static QString listedFiles(const QStringList& paths, const QStringList& reasons, int limit = kListed);
    // The lines listedFiles counts to show every group with all its names, or with one name each.
    static int linesNeeded(const QStringList& paths, const QStringList& reasons, bool oneNameEach);
};

#endif // BOXLINES_H

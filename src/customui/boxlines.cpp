// The lines a message box lists, the rest counted.
#include "customui/boxlines.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QVector>

#include <algorithm>
#include <limits>

QString BoxLines::listed(const QStringList& lines, int limit)
{
    const int shown = qMax(0, qMin(limit, lines.size()));
    QStringList listed = lines.mid(0, shown);
    if (lines.size() > shown)
        listed << tr("... and %1 more").arg(lines.size() - shown);
    return listed.join(QLatin1Char('\n'));
}

namespace {

// Files of one reason in one folder.
struct Group {
    QString reason;
    QString folder;
    QStringList names;
};

// The files grouped by reason, then by folder, in the order they first come.
QList<Group> groupsOf(const QStringList& paths, const QStringList& reasons)
{
    QList<Group> groups;
    for (int i = 0; i < paths.size(); ++i) {
        const QFileInfo file(QDir::cleanPath(QFileInfo(paths.at(i)).absoluteFilePath()));
        const QString reason = reasons.value(i);
        const QString folder = QDir::toNativeSeparators(file.path() + QLatin1Char('/'));
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.reason == reason && g.folder == folder;
        });
        if (group == groups.end())
            group = groups.insert(groups.end(), Group{reason, folder, {}});
        group->names << file.fileName();
    }
    // Reasons stay together: the groups of one reason follow its first.
    QStringList reasonOrder;
    for (const Group& group : qAsConst(groups))
        if (!reasonOrder.contains(group.reason))
            reasonOrder << group.reason;
    std::stable_sort(groups.begin(), groups.end(), [&reasonOrder](const Group& a, const Group& b) {
        return reasonOrder.indexOf(a.reason) < reasonOrder.indexOf(b.reason);
    });
    return groups;
}

// Whether the group's reason heads it: the first group's, and each that differs from the one before.
bool reasonLineOf(const QList<Group>& groups, int g)
{
    return !groups.at(g).reason.isEmpty() && (g == 0 || groups.at(g).reason != groups.at(g - 1).reason);
}

// The lines the group's headings count: its reason's, and its folder's, which counts twice after
// the first (a folder's path often takes two lines in a box; the room was measured with one).
int headingLines(const QList<Group>& groups, int g)
{
    return (reasonLineOf(groups, g) ? 1 : 0) + (g == 0 ? 1 : 2);
}

} // namespace

QString BoxLines::listedFiles(const QStringList& paths, const QStringList& reasons, int limit)
{
    const QList<Group> groups = groupsOf(paths, reasons);
    // The lines each group takes: its headings (the reason when it changes, the folder) and its
    // names. Every group gets its headings and one name while they fit, in order, so that each
    // folder shows; the lines left go to the names one at a time, group by group.
    QVector<int> shownNames(groups.size(), 0);
    QVector<bool> shownReason(groups.size(), false);
    int room = limit;
    for (int g = 0; g < groups.size(); ++g) {
        const int needs = headingLines(groups, g) + 1;
        if (needs > room)
            break;
        room -= needs;
        shownNames[g] = 1;
        shownReason[g] = reasonLineOf(groups, g);
    }
    for (bool more = true; more && room > 0;) {
        more = false;
        for (int g = 0; g < groups.size() && room > 0; ++g) {
            if (shownNames.at(g) > 0 && shownNames.at(g) < groups.at(g).names.size()) {
                ++shownNames[g];
                --room;
                more = true;
            }
        }
    }

    QStringList lines;
    int named = 0;
    for (int g = 0; g < groups.size() && shownNames.at(g) > 0; ++g) {
        if (shownReason.at(g))
            lines << groups.at(g).reason;
        lines << groups.at(g).folder;
        lines << groups.at(g).names.mid(0, shownNames.at(g));
        named += shownNames.at(g);
    }
    if (named == paths.size())
        return lines.join(QLatin1Char('\n'));
    // The line that would count one file left out names it instead.
    if (named == paths.size() - 1 && limit < std::numeric_limits<int>::max()) {
        const QString longer = listedFiles(paths, reasons, limit + 1);
        if (!longer.endsWith(tr("... and %1 more").arg(1)))
            return longer;
    }
    lines << tr("... and %1 more").arg(paths.size() - named);
    return lines.join(QLatin1Char('\n'));
}

int BoxLines::linesNeeded(const QStringList& paths, const QStringList& reasons, bool oneNameEach)
{
    const QList<Group> groups = groupsOf(paths, reasons);
    int lines = 0;
    for (int g = 0; g < groups.size(); ++g)
        lines += headingLines(groups, g) + (oneNameEach ? 1 : groups.at(g).names.size());
    return lines;
}

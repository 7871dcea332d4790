// The lines a message box lists, the rest counted.
#include "customui/boxlines.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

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

QString BoxLines::listedFiles(const QStringList& paths, const QStringList& reasons, int limit)
{
    struct Group {
        QString reason;
        QString folder;
        QStringList names;
    };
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

    QStringList lines;
    int named = 0;
    QString lastReason;
    bool first = true;
    for (const Group& group : qAsConst(groups)) {
        QStringList heads;
        if (!group.reason.isEmpty() && (first || group.reason != lastReason))
            heads << group.reason;
        heads << group.folder;
        first = false;
        lastReason = group.reason;
        // A heading goes in only with at least one name under it.
        if (lines.size() + heads.size() >= limit)
            break;
        lines << heads;
        for (const QString& name : group.names) {
            if (lines.size() >= limit)
                break;
            lines << name;
            ++named;
        }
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

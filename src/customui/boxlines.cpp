// The lines a message box lists, the rest counted.
#include "customui/boxlines.h"

QString BoxLines::listed(const QStringList& lines, int limit)
{
    const int shown = qMax(0, qMin(limit, lines.size()));
    QStringList listed = lines.mid(0, shown);
    if (lines.size() > shown)
        listed << tr("... and %1 more").arg(lines.size() - shown);
    return listed.join(QLatin1Char('\n'));
}

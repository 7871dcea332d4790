// Where a test saves its screenshots.
#ifndef SHOTPATH_H
#define SHOTPATH_H

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

// The file name in LUMADESK_SHOT_DIR when that is set, else in the test's home; the folder is
// made.
inline QString testShotPath(const QString& fileName)
{
    QString dir = qEnvironmentVariable("LUMADESK_SHOT_DIR");
    if (dir.isEmpty())
        dir = qEnvironmentVariable("LUMADESK_TEST_HOME");
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

// "<kind>-<width>x<height>-<name>.png" for the primary screen, in the folder above.
inline QString screenShotPath(const QString& kind, const QString& name)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return testShotPath(QString("%1-%2x%3-%4.png").arg(kind).arg(screen.width()).arg(screen.height()).arg(name));
}

#endif // SHOTPATH_H

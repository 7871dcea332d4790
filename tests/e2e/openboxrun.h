#ifndef OPENBOXRUN_H
#define OPENBOXRUN_H

// Openbox, a desktop window manager that gives the keyboard focus to the window clicked, on the
// test's X display; stopped when this goes.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class OpenboxRun
{
public:
    ~OpenboxRun()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

    // False when openbox is missing or has not taken the display within the limit.
    bool start()
    {
        const QString program = QStandardPaths::findExecutable("openbox");
        if (program.isEmpty() || !m_dir.isValid())
            return false;
        // Openbox runs the start-up command once it manages the display.
        const QString ready = m_dir.filePath("ready");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {"--sm-disable", "--startup", "touch " + ready});
        return m_process.waitForStarted(30000)
               && QTest::qWaitFor([&] { return QFileInfo::exists(ready); }, 60000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

#endif // OPENBOXRUN_H

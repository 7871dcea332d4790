// Opening a path with the desktop's default program, and the message when that fails.
#include "customui/desktopopener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "customui/imsgbox.h"
#include "platform/quitreaper.h"

namespace {

QPointer<XdgOpenHandler>& installedHandler()
{
    static QPointer<XdgOpenHandler> handler;
    return handler;
}

} // namespace

bool DesktopOpener::open(const QString& path, QWidget* parent)
{
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    if (exists) {
        XdgOpenHandler* handler = installedHandler();
        if (handler)
            handler->parentForNext = parent;
        const bool taken = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        if (handler)
            handler->parentForNext.clear();
        if (taken)
            return true;
    }
    tellFailure(path, failureReason(exists), parent);
    return false;
}

void DesktopOpener::installXdgOpen()
{
    if (!installedHandler()) {
        installedHandler() = new XdgOpenHandler;
        deleteOnQuit(installedHandler());
    }
    QDesktopServices::setUrlHandler(QStringLiteral("file"), installedHandler(), "openUrl");
}

QString DesktopOpener::exitReason(int exitCode, bool crashed)
{
    if (crashed)
        return tr("the desktop's opener xdg-open ended abnormally.");
    switch (exitCode) {
    case 0:
        return QString();
    case 2:
        return tr("it does not exist.");
    case 3:
        return tr("the desktop has no program that opens it.");
    default:
        return tr("the desktop's opener xdg-open failed (exit status %1).").arg(exitCode);
    }
}

int DesktopOpener::viewerShownAfterMs = 5000;

bool DesktopOpener::notOpened(int exitCode, bool crashed, qint64 ranMs)
{
    if (!crashed && exitCode == 0)
        return false;
    if (!crashed && (exitCode == 1 || exitCode == 2 || exitCode == 5))
        return true;
    return ranMs < viewerShownAfterMs;
}

void DesktopOpener::tellFailure(const QString& path, const QString& reason, QWidget* parent)
{
    qDebug().noquote() << QStringLiteral("not opened: %1: %2").arg(path, reason);
    IMsgBox::information(tr("%1 could not be opened: %2").arg(QDir::toNativeSeparators(path), reason), parent);
}

QString DesktopOpener::failureReason(bool pathExists)
{
    if (!pathExists)
        return tr("it does not exist.");
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return tr("the desktop's opener xdg-open is not installed (Debian package xdg-utils).");
    return tr("the desktop has no program that opens it.");
}

void XdgOpenHandler::openUrl(const QUrl& url)
{
    const QString path = url.toLocalFile();
    const QPointer<QWidget> parent = parentForNext;
    // The message runs its own loop: never inside the process's signal or the caller's handler call.
    const auto tell = [path, parent](const QString& reason) {
        QTimer::singleShot(0, [path, parent, reason] { DesktopOpener::tellFailure(path, reason, parent); });
    };
    auto* process = new QProcess(this);
    QElapsedTimer clock;
    clock.start();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::errorOccurred, this, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;  // a crash comes with finished()
        tell(DesktopOpener::tr("the desktop's opener xdg-open is not installed (Debian package xdg-utils)."));
        process->deleteLater();
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [process, path, tell, clock](int exitCode, QProcess::ExitStatus status) {
                const bool crashed = status == QProcess::CrashExit;
                const qint64 ran = clock.elapsed();
                qDebug().noquote() << QStringLiteral("xdg-open ended: %1, exit status %2%3 after %4 ms")
                                          .arg(path)
                                          .arg(exitCode)
                                          .arg(crashed ? QStringLiteral(" (crashed)") : QString())
                                          .arg(ran);
                const QString reason = DesktopOpener::exitReason(exitCode, crashed);
                if (DesktopOpener::notOpened(exitCode, crashed, ran))
                    tell(reason);
                else if (!reason.isEmpty())
                    qDebug().noquote()
                        << QStringLiteral("not told: xdg-open had run long enough to show %1").arg(path);
                process->deleteLater();
            });
    process->start(QStringLiteral("xdg-open"), {path});
}

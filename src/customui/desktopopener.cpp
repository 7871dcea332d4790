// Opening a path with the desktop's default program, and the message when that fails.
#include "customui/desktopopener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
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

// The last few kilobytes written to the file (the end of what xdg-open said), empty when none.
QString lastWritten(QFile* file)
{
    constexpr qint64 kTail = 4096;
    if (!file || !file->open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file->size();
    file->seek(qMax<qint64>(0, size - kTail));
    const QString text = QString::fromLocal8Bit(file->readAll()).trimmed();
    file->close();
    return text;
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

QString DesktopOpener::endReason(int exitCode, bool crashed, const QString& errorOutput)
{
    // Ended by a signal: at the session's end, say, while its viewer may show the file.
    if (crashed)
        return QString();
    switch (exitCode) {
    case 0:
        return QString();
    case 1:
        return tr("the desktop's opener xdg-open failed (exit status %1).").arg(exitCode);
    case 2:
        return tr("it does not exist.");
    case 3:
        return tr("the desktop has no program that opens it.");
    case 5:
        return tr("there is no permission to read it.");
    default:
        break;
    }
    // The failed end of the program xdg-open ran: told only when that program never ran.
    const QStringList lines = errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString last = lines.isEmpty() ? QString() : lines.last().trimmed();
    static const QRegularExpression shellError(QStringLiteral("^(?:.*/)?xdg-open: (?:line )?\\d+: "));
    if (shellError.match(last).hasMatch())
        return tr("the program the desktop chose for it could not be started.");
    static const QRegularExpression gioError(QStringLiteral("^gio: \\S+: (.+)$"));
    const QRegularExpressionMatch gio = gioError.match(last);
    if (gio.hasMatch())
        return tr("the desktop's opener gio failed: %1").arg(gio.captured(1));
    return QString();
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
    // The error channel goes to a file, not a pipe: the viewer inherits it and may write there
    // long after xdg-open has ended and the file is gone, which a closed pipe would punish.
    auto* errors = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/lumadesk-xdg-open-XXXXXX.txt"), process);
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    if (errors->open()) {
        errors->close();
        process->setStandardErrorFile(errors->fileName());
    } else {
        process->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    QElapsedTimer clock;
    clock.start();
    connect(process, &QProcess::errorOccurred, this, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;  // a crash comes with finished()
        tell(DesktopOpener::tr("the desktop's opener xdg-open is not installed (Debian package xdg-utils)."));
        process->deleteLater();
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [process, errors, path, tell, clock](int exitCode, QProcess::ExitStatus status) {
                const bool crashed = status == QProcess::CrashExit;
                const QString said = lastWritten(errors);
                qDebug().noquote() << QStringLiteral("xdg-open ended: %1, exit status %2%3 after %4 ms")
                                          .arg(path)
                                          .arg(exitCode)
                                          .arg(crashed ? QStringLiteral(" (crashed)") : QString())
                                          .arg(clock.elapsed());
                if (!said.isEmpty())
                    qDebug().noquote() << QStringLiteral("xdg-open and its programs said:\n%1").arg(said);
                const QString reason = DesktopOpener::endReason(exitCode, crashed, said);
                if (!reason.isEmpty())
                    tell(reason);
                else if (crashed || exitCode != 0)
                    qDebug().noquote() << QStringLiteral("not told: the end of the program xdg-open ran for %1 "
                                                         "says nothing certain about it")
                                              .arg(path);
                process->deleteLater();
            });
    process->start(QStringLiteral("xdg-open"), {path});
}

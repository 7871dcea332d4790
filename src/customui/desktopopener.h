// Opening a file or folder with the desktop's default program, the one way the program does it.
#ifndef DESKTOPOPENER_H
#define DESKTOPOPENER_H

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QWidget;

// Hands a local path to QDesktopServices (xdg-open, or the handler a test registers for "file").
// When the path does not exist or the desktop cannot open it, a message box on the parent names
// the path and the reason. GUI thread only.
//
// Qt's own hand-over to xdg-open only knows whether xdg-open started. installXdgOpen() makes
// xdg-open the program's handler for "file" instead: its exit status is awaited without blocking,
// and a failure (no program for the file, say) is logged and shown like the others.
//
// On a bare window manager xdg-open runs the viewer in the foreground and ends with it: any
// failed end of the viewer (closed by a signal at the session's end, say) comes back as its
// status 4, after the user saw the file. xdg-open's own verdicts come within a fraction of a
// second, before any program shows the file. So a failed end tells the user only when it came
// within viewerShownAfterMs of the start, or with a status that only xdg-open's own checks give
// before it starts anything (1 syntax, 2 missing file, 5 no permission to read); a later one is
// logged alone.
class DesktopOpener
{
    Q_DECLARE_TR_FUNCTIONS(DesktopOpener)
public:
    // True when the desktop took the path (with installXdgOpen(): xdg-open is asked; a later
    // failure shows its message when xdg-open ends).
    static bool open(const QString& path, QWidget* parent = nullptr);

    // Registers the awaited xdg-open as the handler for "file"; a handler registered later (a
    // test's) replaces it. The handler is deleted when the application quits, which ends an
    // xdg-open still running (the program it started goes on).
    static void installXdgOpen();

    // The reason xdg-open's exit gives, empty for success.
    static QString exitReason(int exitCode, bool crashed);
    // Whether xdg-open's end after ranMs says the file was not opened (see above).
    static bool notOpened(int exitCode, bool crashed, qint64 ranMs);
    // Time after which xdg-open has handed the file to a program that showed it.
    static int viewerShownAfterMs;
    // Logs and shows the failure to open the path.
    static void tellFailure(const QString& path, const QString& reason, QWidget* parent);

private:
    // The reason the desktop could not take the path: it is missing, no opener is installed,
    // or the opener refused it.
    static QString failureReason(bool pathExists);
};

// The handler installXdgOpen() registers: one xdg-open per path, its exit awaited through the
// event loop. Owns the running xdg-open processes. GUI thread only.
class XdgOpenHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The window the next failure message belongs to (set by DesktopOpener::open around its call).
    QPointer<QWidget> parentForNext;

public slots:
    void openUrl(const QUrl& url);
};

#endif // DESKTOPOPENER_H

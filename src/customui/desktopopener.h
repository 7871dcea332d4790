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
// What xdg-open's end says. Its own findings come with their own exit status, whenever they come
// (a busy machine takes seconds to try every browser it knows): 1 a wrong call, 2 no such file,
// 3 no program for the file, 5 no permission to read it; each is told. Status 4 ("the action
// failed") only passes on the failed end of the program it handed the file to: on a bare window
// manager that is the viewer itself, run in the foreground, so a viewer closed with a failure
// status (or by a signal) ends xdg-open with 4 after the user saw the file, at once or much later;
// neither the status nor the time tells it from a viewer that failed to show it. So a 4 (and
// any status xdg-open does not define, or its end by a signal) claims nothing, unless the last
// line that xdg-open and its programs wrote on the error channel says the program never ran:
// the shell of xdg-open could not start it ("<xdg-open>: <line>: <program>: not found" or
// ": Permission denied", for a desktop file whose program is not installed), or GNOME's opener
// gio, which hands the file on and returns, said why it could not ("gio: <uri>: <reason>").
// What is not told is logged, with what xdg-open wrote.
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

    // The reason to tell for xdg-open's end (see above), empty when there is none: the file was
    // opened, or the end claims nothing. errorOutput: the last lines written on xdg-open's error
    // channel, by it and by the programs it ran.
    static QString endReason(int exitCode, bool crashed, const QString& errorOutput);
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

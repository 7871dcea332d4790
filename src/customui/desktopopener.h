// Opening a file or folder with the desktop's default program, the one way the program does it.
#ifndef DESKTOPOPENER_H
#define DESKTOPOPENER_H

#include <QCoreApplication>
#include <QString>

class QWidget;

// Hands a local path to QDesktopServices (xdg-open, or the handler a test registers for "file").
// When the path does not exist or the desktop cannot open it, a message box on the parent names
// the path and the reason. GUI thread only.
class DesktopOpener
{
    Q_DECLARE_TR_FUNCTIONS(DesktopOpener)
public:
    // True when the desktop took the path.
    static bool open(const QString& path, QWidget* parent = nullptr);

private:
    // The reason the desktop could not take the path: it is missing, no opener is installed,
    // or the opener refused it.
    static QString failureReason(bool pathExists);
};

#endif // DESKTOPOPENER_H

// Opening a path with the desktop's default program, and the message when that fails.
#include "customui/desktopopener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "customui/imsgbox.h"

bool DesktopOpener::open(const QString& path, QWidget* parent)
{
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    if (exists && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    const QString reason = failureReason(exists);
    qDebug().noquote() << QStringLiteral("not opened: %1: %2").arg(path, reason);
    IMsgBox::information(tr("%1 could not be opened: %2").arg(QDir::toNativeSeparators(path), reason), parent);
    return false;
}

QString DesktopOpener::failureReason(bool pathExists)
{
    if (!pathExists)
        return tr("it does not exist.");
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return tr("the desktop's opener xdg-open is not installed (Debian package xdg-utils).");
    return tr("the desktop has no program that opens it.");
}

// The settings file application.ini, opened the one way the program reads and writes it.
#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QSettings>
#include <QString>

class QTextCodec;

// The settings file in INI format, read and written as UTF-8, as text editors write it.
// Non-ASCII text is written as it stands; what earlier versions wrote (\x escapes, %-escaped
// keys, @ByteArray and @Variant values) reads the same; a value whose bytes are no UTF-8 reads as
// Latin-1, as it did before. Every opener of the file uses this class: Qt shares what it parsed
// of a file between the QSettings objects of that path, whatever codec each was given.
// A path that holds no regular file (a FIFO, socket, device or folder) is treated as an
// unreadable file: nothing is read (the defaults hold), nothing is written, nothing waits, and
// the log says so; so is a file that cannot be read.
// An object belongs to the thread that made it; the codec is shared by all threads.
class SettingsFile : public QSettings
{
public:
    // application.ini (settingsFilePath(), which makes its folder).
    SettingsFile();
    // Another file in the same form.
    explicit SettingsFile(const QString& path);

    // The path asked for (fileName() may differ where it holds no regular file).
    QString path() const { return m_path; }

    // The codec the file is read and written with.
    static QTextCodec* codec();

private:
    SettingsFile(const QString& path, int kind);

    const QString m_path;
};

#endif // SETTINGSFILE_H

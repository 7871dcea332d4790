// The settings file as UTF-8: the codec QSettings reads and writes it with.
#include "service/settingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextCodec>

#include <sys/stat.h>

#include "service/lograte.h"
#include "service/settingsvalues.h"

namespace {

// UTF-8 for QSettings' INI form. QSettings writes a value one UTF-16 unit at a time, so a
// character beyond U+FFFF arrives in two calls: its first half waits for the second. It reads
// the text between escapes and separators in one call: bytes that are no UTF-8 are read as
// Latin-1, as a file without a codec always was.
class SettingsCodec : public QTextCodec
{
public:
    QByteArray name() const override { return QByteArrayLiteral("x-lumadesk-settings-utf8"); }
    int mibEnum() const override { return -20106; }

protected:
    QString convertToUnicode(const char* in, int length, ConverterState* state) const override
    {
        if (state)
            return utf8()->toUnicode(in, length, state);
        ConverterState check;
        const QString text = utf8()->toUnicode(in, length, &check);
        if (check.invalidChars == 0 && check.remainingChars == 0)
            return text;
        return QString::fromLatin1(in, length);
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState* state) const override
    {
        if (state)
            return utf8()->fromUnicode(in, length, state);
        // The first half of a pair from the call before; a half without its partner is dropped.
        thread_local char16_t pendingHigh = 0;
        QString text;
        if (pendingHigh != 0 && length > 0 && in[0].isLowSurrogate())
            text += QChar(pendingHigh);
        pendingHigh = 0;
        text.append(in, length);
        if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate()) {
            pendingHigh = text.at(text.size() - 1).unicode();
            text.chop(1);
        }
        return text.toUtf8();
    }

private:
    static QTextCodec* utf8()
    {
        static QTextCodec* const codec = QTextCodec::codecForMib(106);
        return codec;
    }
};

// What is at the settings path. Only a regular file (or nothing) is read and written: opening a
// FIFO waits for a writer for ever, a device may never end.
enum class PathKind { Missing, RegularFile, Folder, Other };

PathKind pathKind(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return PathKind::Missing;
    if (S_ISREG(info.st_mode))
        return PathKind::RegularFile;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

// The file QSettings is given. A folder stays: Qt opens no folder as a file, so nothing is read or
// written. In place of anything else that is no regular file goes a name inside it, which cannot
// exist while it is there: nothing is read, and a write fails without touching it.
QString usablePath(const QString& path, PathKind kind)
{
    return kind == PathKind::Other ? path + QStringLiteral("/settings.ini") : path;
}

// A file that starts with UTF-8's byte-order mark (as some editors save) loses it first: Qt then
// takes its own UTF-8 codec for the file, which drops characters beyond U+FFFF when it writes,
// and reports the mark as a format error. The program writes the file without one anyway.
const QString& withoutByteOrderMark(const QString& path)
{
    if (pathKind(path) != PathKind::RegularFile)
        return path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.peek(3) != QByteArrayLiteral("\xef\xbb\xbf"))
        return path;
    const QByteArray bytes = file.readAll().mid(3);
    file.close();
    QSaveFile rewritten(path);
    if (rewritten.open(QIODevice::WriteOnly) && rewritten.write(bytes) == bytes.size())
        rewritten.commit();
    return path;
}

} // namespace

SettingsFile::SettingsFile()
    : SettingsFile(settingsFilePath())
{
}

SettingsFile::SettingsFile(const QString& path)
    : SettingsFile(path, int(pathKind(path)))
{
}

SettingsFile::SettingsFile(const QString& path, int kind)
    : QSettings(usablePath(withoutByteOrderMark(path), PathKind(kind)), QSettings::IniFormat)
    , m_path(path)
{
    setIniCodec(codec());
    if (PathKind(kind) == PathKind::Other || PathKind(kind) == PathKind::Folder)
        LOG_RATE("settings file unusable",
                 "settings file is no regular file, defaults used, nothing written: " + path);
    else if (status() == QSettings::AccessError)
        LOG_RATE("settings file unusable", "settings file cannot be read, defaults used: " + path);
}

QTextCodec* SettingsFile::codec()
{
    // Qt owns its codecs and deletes them when the program ends.
    static QTextCodec* const settingsCodec = new SettingsCodec;
    return settingsCodec;
}

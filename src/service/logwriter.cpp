#include "service/logwriter.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstring>
#include <ctime>
#include <string>

#include "platform/appendonlyfile.h"
#include "service/settingsvalues.h"

// The lock and the open file are never destroyed: threads that still log while exit() runs
// the static destructors must not meet freed ones. Each line is written whole, nothing waits
// in a buffer.
QMutex& logMutex()
{
    static QMutex* mutex = new QMutex;
    return *mutex;
}

QString logFilePath(const QDate& day)
{
    return appDataPath("other/") + "/log_" + day.toString("yyyyMMdd") + ".txt";
}

QString maskCredentials(const QString& text)
{
    if (!text.contains(QLatin1String("://")))
        return text;
    static const QRegularExpression credentials(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/\\s@]+@"));
    QString masked = text;
    masked.replace(credentials, QStringLiteral("\\1***@"));
    return masked;
}

namespace {

// "yyyy-MM-dd hh:mm:ss zzz"
constexpr int kTimeTextSize = 23;

// Local date and time of a moment, to the millisecond.
struct LocalTime
{
    int year, month, day, hour, minute, second, msec;
};

char* putDigits(char* out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + digits;
}

void writeTimeText(char* out, const LocalTime& t)
{
    out = putDigits(out, t.year, 4);
    *out++ = '-';
    out = putDigits(out, t.month, 2);
    *out++ = '-';
    out = putDigits(out, t.day, 2);
    *out++ = ' ';
    out = putDigits(out, t.hour, 2);
    *out++ = ':';
    out = putDigits(out, t.minute, 2);
    *out++ = ':';
    out = putDigits(out, t.second, 2);
    *out++ = ' ';
    putDigits(out, t.msec, 3);
}

// The local time now. The conversion to local time (which rereads the time zone) runs once a
// second; the caller holds the log lock.
LocalTime localTimeNow()
{
    static time_t cachedSecond = -1;
    static struct tm cached;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != cachedSecond) {
        tzset();
        if (!localtime_r(&now.tv_sec, &cached))
            std::memset(&cached, 0, sizeof cached);
        cachedSecond = now.tv_sec;
    }
    return LocalTime{cached.tm_year + 1900, cached.tm_mon + 1, cached.tm_mday, cached.tm_hour,
                     cached.tm_min,         cached.tm_sec,     int(now.tv_nsec / 1000000)};
}

bool isAscii(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

// A text of the message context (UTF-8), as QString would hand it on.
void appendContextText(std::string* out, const char* text)
{
    if (!text)
        return;
    const size_t size = std::strlen(text);
    if (isAscii(text, size)) {
        out->append(text, size);
        return;
    }
    const QByteArray bytes = QString::fromUtf8(text, int(size)).toUtf8();
    out->append(bytes.constData(), size_t(bytes.size()));
}

// The message in UTF-8, credentials masked.
void appendMessage(std::string* out, const QString& message)
{
    const size_t start = out->size();
    const int size = message.size();
    const QChar* chars = message.constData();
    out->resize(start + size_t(size));
    char* bytes = &(*out)[start];
    bool ascii = true;
    for (int i = 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c >= 0x80) {
            ascii = false;
            break;
        }
        bytes[i] = char(c);
    }
    if (ascii && out->find("://", start) == std::string::npos)
        return;
    out->resize(start);
    const QByteArray utf8 = maskCredentials(message).toUtf8();
    out->append(utf8.constData(), size_t(utf8.size()));
}

void appendDecimal(std::string* out, int value)
{
    char digits[12];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--p = '-';
    out->append(p, size_t(end - p));
}

// One log line without its line end, in UTF-8: "(time) level message    File:(f) Line:(n) Function(g)".
// The time text is empty for a moment that is not valid.
void buildLine(std::string* out, QtMsgType type, const QMessageLogContext& context, const QString& message,
               const LocalTime* time)
{
    out->push_back('(');
    if (time) {
        char timeText[kTimeTextSize];
        writeTimeText(timeText, *time);
        out->append(timeText, kTimeTextSize);
    }
    out->append(") ", 2);
    switch (type) {
    case QtDebugMsg: out->append("Debug:"); break;
    case QtCriticalMsg: out->append("Critical:"); break;
    case QtFatalMsg: out->append("Fatal:"); break;
    default: break;
    }
    out->push_back(' ');
    appendMessage(out, message);
    out->append("    File:(", 10);
    appendContextText(out, context.file);
    out->append(") Line:(", 8);
    appendDecimal(out, context.line);
    out->append(") Function(", 11);
    appendContextText(out, context.function);
    out->push_back(')');
}

// Today's log file, held open between lines. Opened anew when the day or the data folder
// changes, or when the file was removed or moved away under it (noticed within
// AppendOnlyFile::kPathCheckMs).
struct OpenLog
{
    AppendOnlyFile file;
    int dayKey = 0;       // yyyymmdd of the open file's day
    QString folder;       // the data folder the open file belongs to
    // What the data folder was found from: asked again only when one of them changes.
    QByteArray dataHome;  // XDG_DATA_HOME
    QByteArray home;      // HOME, when XDG_DATA_HOME is empty
    QString appName;
    QString orgName;
    bool testMode = false;
    bool folderKnown = false;
    std::string line;     // the line being written, its storage kept
};

OpenLog& openLog()
{
    static OpenLog* log = new OpenLog;
    return *log;
}

// Whether the data folder may have moved since it was last asked (its environment, the
// application's names or the test mode changed); under the log lock.
bool dataFolderMayHaveMoved(OpenLog* log)
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray home = dataHome.isEmpty() ? qgetenv("HOME") : QByteArray();
    const QString appName = QCoreApplication::applicationName();
    const QString orgName = QCoreApplication::organizationName();
    const bool testMode = QStandardPaths::isTestModeEnabled();
    if (log->folderKnown && dataHome == log->dataHome && home == log->home && appName == log->appName
        && orgName == log->orgName && testMode == log->testMode)
        return false;
    log->dataHome = dataHome;
    log->home = home;
    log->appName = appName;
    log->orgName = orgName;
    log->testMode = testMode;
    log->folderKnown = true;
    return true;
}

// Appends the bytes (a whole line with its end) to the log file of the day of the moment;
// under the log lock.
void writeLocked(OpenLog* log, const char* bytes, size_t size, const LocalTime& time)
{
    const int dayKey = time.year * 10000 + time.month * 100 + time.day;
    bool reopen = !log->file.isOpen() || dayKey != log->dayKey || !log->file.isAtPath();
    if (dataFolderMayHaveMoved(log)) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
        reopen = reopen || folder != log->folder;
        log->folder = folder;
    }
    if (reopen) {
        log->file.close();
        if (!log->file.open(logFilePath(QDate(time.year, time.month, time.day))))
            return;
        log->dayKey = dayKey;
    }
    log->file.append(bytes, size);
}

} // namespace

void appendLogLine(const QString& line)
{
    QMutexLocker locker(&logMutex());
    const LocalTime now = localTimeNow();
    QByteArray bytes = line.toUtf8();
    bytes.append("\r\n", 2);
    writeLocked(&openLog(), bytes.constData(), size_t(bytes.size()), now);
}

QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      const QDateTime& time)
{
    std::string line;
    if (time.isValid()) {
        const QDate date = time.date();
        const QTime clock = time.time();
        const LocalTime parts{date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(),
                              clock.msec()};
        buildLine(&line, type, context, message, &parts);
    } else {
        buildLine(&line, type, context, message, nullptr);
    }
    return QString::fromUtf8(line.data(), int(line.size()));
}

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        return;
    QMutexLocker locker(&logMutex());
    OpenLog& log = openLog();
    const LocalTime now = localTimeNow();
    log.line.clear();
    buildLine(&log.line, type, context, message, &now);
    log.line.append("\r\n", 2);
    writeLocked(&log, log.line.data(), log.line.size(), now);
}

#include "service/logwriter.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/appendonlyfile.h"
#include "service/settingsvalues.h"

QMutex& logMutex()
{
    static QMutex mutex;
    return mutex;
}

QString logFilePath(const QDate& day)
{
    return appDataPath("other/") + "/log_" + day.toString("yyyyMMdd") + ".txt";
}

namespace {

// Today's log file, held open between lines. Opened anew when the day or the data folder
// changes, or when the file was removed under it.
struct OpenLog
{
    AppendOnlyFile file;
    QString folder;  // the data folder the open file belongs to
    QDate day;       // the day the open file belongs to
};

OpenLog& openLog()
{
    static OpenLog log;
    return log;
}

// Appends the line to the log file of the day; under the log lock.
void writeLineLocked(const QString& line, const QDate& day)
{
    OpenLog& log = openLog();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    if (!log.file.isOpen() || day != log.day || folder != log.folder || !log.file.isLinked()) {
        log.file.close();
        if (!log.file.open(logFilePath(day)))
            return;
        log.folder = folder;
        log.day = day;
    }
    QByteArray bytes = line.toUtf8();
    bytes.append("\r\n", 2);
    log.file.append(bytes);
}

} // namespace

void appendLogLine(const QString& line)
{
    QMutexLocker locker(&logMutex());
    writeLineLocked(line, QDate::currentDate());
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

QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      const QDateTime& time)
{
    QString level;
    switch (type) {
    case QtDebugMsg: level = QStringLiteral("Debug:"); break;
    case QtCriticalMsg: level = QStringLiteral("Critical:"); break;
    case QtFatalMsg: level = QStringLiteral("Fatal:"); break;
    default: break;
    }
    const QString where = QString("File:(%1) Line:(%2) Function(%3)")
                              .arg(QString::fromUtf8(context.file ? context.file : ""))
                              .arg(context.line)
                              .arg(QString::fromUtf8(context.function ? context.function : ""));
    const QString timeText = QString("(%1)").arg(time.toString("yyyy-MM-dd hh:mm:ss zzz"));
    return QString("%1 %2 %3    %4").arg(timeText, level, maskCredentials(message), where);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = formatLogLine(type, context, message, now);
    QMutexLocker locker(&logMutex());
    writeLineLocked(line, now.date());
}

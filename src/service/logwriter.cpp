#include "service/logwriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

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

static void writeLineLocked(const QString& line)
{
    QFile file(logFilePath(QDate::currentDate()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << line << "\r\n";
    stream.flush();
    file.close();
}

void appendLogLine(const QString& line)
{
    QMutexLocker locker(&logMutex());
    writeLineLocked(line);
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
    QMutexLocker locker(&logMutex());
    writeLineLocked(formatLogLine(type, context, message, QDateTime::currentDateTime()));
}

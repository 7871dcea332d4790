// The log file held open by the message handler: lines land in today's file in order, and the
// file is opened anew when it was removed or the data folder moved.
#include <QtTest>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "service/logwriter.h"

namespace {

QStringList linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void log(const QString& message)
{
    QMessageLogContext context("file.cpp", 7, "void f()", "default");
    logMessageHandler(QtDebugMsg, context, message);
}

} // namespace

class tst_LogWriter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    }

    void linesInOrder()
    {
        for (int i = 0; i < 50; ++i)
            log(QStringLiteral("line %1 äö").arg(i));
        appendLogLine(QStringLiteral("plain line"));
        const QStringList lines = linesOf(logFilePath(QDate::currentDate()));
        QCOMPARE(lines.size(), 51);
        for (int i = 0; i < 50; ++i) {
            QVERIFY2(lines[i].contains(QStringLiteral("Debug: line %1 äö    File:(file.cpp) Line:(7) Function(void f())").arg(i)),
                     qPrintable(lines[i]));
        }
        QCOMPARE(lines.last(), QStringLiteral("plain line"));
    }

    void removedFileIsMadeAgain_data()
    {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("file removed") << false;
        QTest::newRow("data folder removed") << true;
    }

    void removedFileIsMadeAgain()
    {
        QFETCH(bool, wholeFolder);
        log(QStringLiteral("before"));
        const QString path = logFilePath(QDate::currentDate());
        QCOMPARE(linesOf(path).size(), 1);
        if (wholeFolder)
            QVERIFY(QDir(m_dir->path()).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
        log(QStringLiteral("after"));
        const QStringList lines = linesOf(logFilePath(QDate::currentDate()));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("after")));
    }

    void movedDataFolderGetsTheNextLine()
    {
        log(QStringLiteral("first folder"));
        const QString first = logFilePath(QDate::currentDate());
        QTemporaryDir other;
        qputenv("XDG_DATA_HOME", QFile::encodeName(other.path()));
        log(QStringLiteral("second folder"));
        const QString second = logFilePath(QDate::currentDate());
        QVERIFY(second.startsWith(other.path()));
        QCOMPARE(linesOf(first).size(), 1);
        QCOMPARE(linesOf(second).size(), 1);
        QVERIFY(linesOf(second)[0].contains(QStringLiteral("second folder")));
    }

    void warningsAreLeftOut()
    {
        QMessageLogContext context("file.cpp", 7, "void f()", "default");
        logMessageHandler(QtWarningMsg, context, QStringLiteral("warned"));
        logMessageHandler(QtCriticalMsg, context, QStringLiteral("critical"));
        const QStringList lines = linesOf(logFilePath(QDate::currentDate()));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("Critical: critical")));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_LogWriter)
#include "tst_logwriter.moc"

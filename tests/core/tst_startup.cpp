#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include "service/iconfigureservice.h"
#include "service/logwriter.h"
#include "mainframe/startup.h"

// Log handler, translation loading and the resident OCR library.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QTemporaryDir> m_home;

    QString dataDir() const { return QStandardPaths::writableLocation(QStandardPaths::DataLocation); }
    QString todaysLog() const { return dataDir() + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt"; }
    QStringList logLines() const
    {
        QFile f(todaysLog());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(f.readAll());
        QStringList lines = text.split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private slots:
    void init()
    {
        // A fresh data folder for each case: the log writer takes a new folder with the next line
        // (a removed one it notices only within a fifth of a second).
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path()));
        m_previous = qInstallMessageHandler(logMessageHandler);
    }
    void cleanup() { qInstallMessageHandler(m_previous); }

    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("level");
        QTest::newRow("info") << int(QtInfoMsg) << "";
        QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
        QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
    }

    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, level);
        const char* fn = Q_FUNC_INFO;
        switch (type) {
        case QtInfoMsg: qInfo().noquote() << "hello 字"; break;
        case QtDebugMsg: qDebug().noquote() << "hello 字"; break;
        case QtCriticalMsg: qCritical().noquote() << "hello 字"; break;
        }
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 1);
        const QRegularExpression re(
            QString("^\\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{3}\\) %1 hello 字    File:\\((.*)\\) Line:\\((\\d+)\\) Function\\((.*)\\)$")
                .arg(QRegularExpression::escape(level)));
        const auto m = re.match(lines.first());
        QVERIFY2(m.hasMatch(), qPrintable(lines.first()));
        QVERIFY(m.captured(1).endsWith("tst_startup.cpp"));
        QCOMPARE(m.captured(3), QString::fromUtf8(fn));
        if (level.isEmpty())
            QVERIFY(lines.first().contains(")  hello"));
        // The file holds "\r\n" line ends and UTF-8 text.
        QFile f(todaysLog());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith("\r\n"));
    }

    void warningIsDropped()
    {
        qWarning() << "not written";
        QVERIFY(!QFile::exists(todaysLog()));
    }

    void explicitContextFields()
    {
        QMessageLogContext context("a/b.cpp", 17, "void f()", "default");
        const QDateTime t(QDate(2024, 3, 5), QTime(6, 7, 8, 9));
        QCOMPARE(formatLogLine(QtDebugMsg, context, "m", t),
                 QString("(2024-03-05 06:07:08 009) Debug: m    File:(a/b.cpp) Line:(17) Function(void f())"));
        QMessageLogContext empty;
        QCOMPARE(formatLogLine(QtInfoMsg, empty, "%1 %2", t),
                 QString("(2024-03-05 06:07:08 009)  %1 %2    File:() Line:(0) Function()"));
    }

    void credentialsAreMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rtsp") << "open rtsp://admin:secret@10.0.0.1/stream/main failed"
                              << "open rtsp://***@10.0.0.1/stream/main failed";
        QTest::newRow("user only") << "rtsp://bob@host/x" << "rtsp://***@host/x";
        QTest::newRow("two") << "a rtsp://u:p@h1 b http://x:y@h2/" << "a rtsp://***@h1 b http://***@h2/";
        QTest::newRow("none") << "rtsp://127.0.0.1:8554/stream/main" << "rtsp://127.0.0.1:8554/stream/main";
        QTest::newRow("mail in path") << "http://host/a@b" << "http://host/a@b";
    }

    void credentialsAreMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(maskCredentials(text), expected);
    }

    void twoThreadsNeverInterleave()
    {
        const int perThread = 400;
        auto writer = [](QChar c) {
            return QThread::create([c] {
                const QString payload(300, c);
                for (int i = 0; i < perThread; ++i)
                    qDebug().noquote() << payload;
            });
        };
        QThread* a = writer('a');
        QThread* b = writer('b');
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        delete a;
        delete b;
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2 * perThread);
        const QRegularExpression re("^\\([^)]*\\) Debug: (a{300}|b{300})    File:\\(.*\\) Line:\\(\\d+\\) Function\\(.*\\)$");
        for (const QString& line : lines)
            QVERIFY2(re.match(line).hasMatch(), qPrintable(line.left(80)));
    }

    void writeLogAddsItsLine()
    {
        IConfigureService::instance()->writeLog("custom text");
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains("custom log info: custom text"));
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{3} custom text$").match(lines[1]).hasMatch());
    }

    void loadLanguageStripsPrefix()
    {
        {
            QSettings s(settingsFilePath(), QSettings::IniFormat);
            s.setValue("lang/langid", "LG_2052");
        }
        QVERIFY(loadLanguage(nullptr));
        QCOMPARE(g_languageId, QString("2052"));
        QSettings s(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(s.value("lang/langid").toString(), QString("2052"));
        QCOMPARE(QCoreApplication::translate("QObject", "Norvalt Lumadesk"), QString::fromUtf8("Norvalt Lumadesk 文档相机"));
        QVERIFY(logLines().join("\n").contains("/Lang/2052.qm true"));
    }

    void loadLanguageDefaultsAndBadIds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QString() << "1033";
        QTest::newRow("not digits") << "../x" << "1033";
    }

    void loadLanguageDefaultsAndBadIds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        if (!stored.isNull()) {
            QSettings s(settingsFilePath(), QSettings::IniFormat);
            s.setValue("lang/langid", stored);
        }
        QVERIFY(loadLanguage(nullptr));
        QCOMPARE(g_languageId, expected);
        QVERIFY(logLines().join("\n").contains("/Lang/" + expected + ".qm true"));
    }

    void ocrLibraryPresent()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/PXOCR/lib"));
        QVERIFY(QFile::copy(OCR_STUB_PATH, dir.path() + "/PXOCR/lib/libFREngine.so"));
        QCOMPARE(ocrEngineLibraryPath(dir.path()), dir.path() + "/PXOCR/lib/libFREngine.so");
        QVERIFY(loadOcrEngineResident(dir.path()));
        QVERIFY(logLines().join("\n").contains("windows load OCR FREngine.dll success! path=" + dir.path() + "/PXOCR/lib/libFREngine.so"));
        QCOMPARE(qgetenv("OMP_THREAD_LIMIT"), QByteArray("1"));
    }

    void ocrLibraryAbsent()
    {
        QTemporaryDir dir;
        QVERIFY(!loadOcrEngineResident(dir.path()));
        const QString log = logLines().join("\n");
        QVERIFY(log.contains("windows load OCR FREngine.dll ERROR! path=" + dir.path() + "/PXOCR/lib/libFREngine.so"));
        QVERIFY(log.contains("Qt QLibrary load dll return false"));
        QVERIFY(!log.contains("\\"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

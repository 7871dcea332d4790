#include <QProcess>
#include <QtTest>

// The shared toast, spectrum and region widgets are deleted when the application quits, so
// a program that used them ends cleanly, also under the sanitizers.
class TestSingletonExit : public QObject
{
    Q_OBJECT

private slots:
    void exitIsClean()
    {
        QProcess probe;
        probe.start(QStringLiteral(SINGLETON_EXIT_PROBE), QStringList());
        QVERIFY(probe.waitForStarted());
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit, qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("Sanitizer")), qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("runtime error")), qPrintable(err));
        QVERIFY2(out.contains(QLatin1String("alive after quit: 0")), qPrintable(out + err));
        QCOMPARE(probe.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingletonExit)
#include "tst_singletonexit.moc"

// The engine library beside the program recognises on its own thread alone, also when the OpenMP
// runtime was loaded before it without a thread limit (as in the program, where the video
// libraries load it before main and OMP_THREAD_LIMIT, set later, no longer counts).
#include <QtTest>

#include <dlfcn.h>

#include "ocr/include/frengineloader.h"
#include "ocr/iocrengine.h"
#include "ocrpictures.h"

namespace {

// Threads of this process named as the engine thread: threads started from it inherit its name.
int engineNamedThreads()
{
    int count = 0;
    const QDir tasks("/proc/self/task");
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "IOcrEngine")
            ++count;
    }
    return count;
}

} // namespace

class TestOcrThreads : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QList<int> m_progress;
    QStringList m_errors;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(ocrEngineLibraryPath(QCoreApplication::applicationDirPath())), "engine library not built");
        // The program's state: the runtime loaded with no limit (before main here too, through the
        // video libraries, or now), the variable set afterwards as the program sets it.
        void* gomp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_GLOBAL);
        QVERIFY2(gomp, dlerror());
        auto threadLimit = reinterpret_cast<int (*)()>(dlsym(gomp, "omp_get_thread_limit"));
        QVERIFY(threadLimit);
        qputenv("OMP_THREAD_LIMIT", "1");
        QVERIFY2(threadLimit() > 1, "the OpenMP runtime was loaded with OMP_THREAD_LIMIT set");

        connect(IOcrEngine::instance(), &IOcrEngine::sgOcrImageProgress, this, [this](int v) {
            m_progress << v;
        });
        connect(IOcrEngine::instance(), &IOcrEngine::sgOcrImageError, this, [this](const QString& t) { m_errors << t; });
        QVERIFY(QTest::qWaitFor([] { return engineNamedThreads() == 1; }, 60000));
    }

    // Text and searchable PDF, after which the engine thread is the only one of its kind: the
    // runtime keeps the helpers a thread started for its parallel work alive with that thread.
    void recognisesOnOneThread_data()
    {
        QTest::addColumn<int>("exportType");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("text") << int(OcrExportText) << "txt";
        QTest::newRow("pdf") << int(OcrExportPdf) << "pdf";
    }
    void recognisesOnOneThread()
    {
        QFETCH(int, exportType);
        QFETCH(QString, suffix);
        const QString picture = m_dir.path() + "/page.png";
        if (!QFile::exists(picture))
            writeTextPicture(picture, {"Quokka marmalade 4711", "Zebra crossing Lumadesk", "Xylophone harbour 2026"},
                             "DejaVu Sans", 36);
        m_progress.clear();
        m_errors.clear();
        OcrParameter request;
        request.imageFiles = QStringList{picture};
        request.outputFile = m_dir.path() + "/page." + suffix;
        request.exportType = exportType;
        request.languages = "English";
        IOcrEngine::instance()->startOcrImage(request);
        QVERIFY(QTest::qWaitFor([this] { return !m_errors.isEmpty() || m_progress.contains(100); }, 600000));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        QVERIFY(QFileInfo(request.outputFile).size() > 0);
        // The engine's own output thread has been joined by now, its exit seen soon after.
        QVERIFY2(QTest::qWaitFor([] { return engineNamedThreads() == 1; }, 30000),
                 qPrintable(QString("%1 threads named as the engine thread").arg(engineNamedThreads())));
    }
};

QTEST_MAIN(TestOcrThreads)
#include "tst_ocrthreads.moc"

// Fuzz target: application.ini with any bytes, read as the program reads it at start. The values
// that become file suffixes, the language file and the folders that file names are built in stay
// what they may be: a known format, a language file inside Lang/, a file directly inside its
// folder whose name reaches the system whole. The folders written back at close read the same at
// the next start.
#include "service/iconfigureservice.h"
#include "service/settingsfile.h"
#include "service/settingsvalues.h"
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A file named inside the folder lands there, under that very name.
void checkFolder(const QString& folder, const QString& name)
{
    FUZZ_CHECK(!folder.isEmpty());
    const QString path = fileInFolder(folder, name);
    const QFileInfo info(path);
    FUZZ_CHECK(info.fileName() == name);
    FUZZ_CHECK(QDir::cleanPath(info.path()) == QDir::cleanPath(folder));
    const QByteArray native = QFile::encodeName(path);
    FUZZ_CHECK(!native.contains('\0'));
    FUZZ_CHECK(native.endsWith("/" + QFile::encodeName(name)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Removed when the run ends (libFuzzer and the replay both end through exit).
    static QTemporaryDir dataDir(QDir::tempPath() + "/lumadesk-fuzz-settings-XXXXXX");
    FUZZ_CHECK(dataDir.isValid());
    qputenv("XDG_DATA_HOME", dataDir.path().toLocal8Bit());
    qInstallMessageHandler(quiet);
    // The program reads its settings with its application object made, which a value stored as a
    // picture (a pixmap in "@Variant(...)") needs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Its runtime folder too lies in the temporary folder, so the run leaves nothing behind.
    const QString runtime = dataDir.filePath("runtime");
    FUZZ_CHECK(QDir().mkpath(runtime));
    FUZZ_CHECK(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    static int appArgc = 1;
    static char appName[] = "fuzz_settings";
    static char* appArgv[] = {appName, nullptr};
    static QGuiApplication* const app = new QGuiApplication(appArgc, appArgv);
    Q_UNUSED(app)
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString ini = settingsFilePath();
    {
        QFile file(ini);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    IConfigureService::instance()->readConfigure();

    static const QStringList photoFormats{"png", "jpeg", "tiff", "bmp"};
    static const QStringList videoFormats{"mp4", "flv", "avi", "mov"};
    FUZZ_CHECK(photoFormats.contains(g_photoFormat));
    FUZZ_CHECK(videoFormats.contains(g_videoFormat));

    const QString stamp = QStringLiteral("20261215101010");
    checkFolder(g_photoPath, stamp + "." + g_photoFormat);
    checkFolder(g_videoPath, stamp + "." + g_videoFormat);
    checkFolder(g_videoPath, stamp + "_1." + g_videoFormat);

    // The language file: digits only, inside Lang/ beside the program.
    QString stored;
    {
        SettingsFile settings(ini);
        stored = settings.value("lang/langid", "1033").toString();
    }
    const QString id = languageIdFromStored(stored);
    FUZZ_CHECK(!id.isEmpty());
    for (const QChar c : id)
        FUZZ_CHECK(c.isDigit() && c.unicode() < 0x80);
    const QString programDir = QStringLiteral("/opt/lumadesk");
    const QString language = languageFilePath(programDir, id);
    const QFileInfo languageInfo(language);
    FUZZ_CHECK(languageInfo.path() == programDir + "/Lang");
    FUZZ_CHECK(languageInfo.suffix() == "qm");
    FUZZ_CHECK(!languageInfo.completeBaseName().isEmpty());

    // Written back at close and read at the next start: the same folders. The bytes are read
    // under a name Qt has not parsed before, as a new process would read them.
    IConfigureService::instance()->writeConfigure();
    QByteArray written;
    {
        QFile file(ini);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        written = file.readAll();
    }
    static int run = 0;
    const QString copy = QFileInfo(ini).path() + QStringLiteral("/next-start-%1.ini").arg(++run);
    {
        QFile file(copy);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        file.write(written);
    }
    {
        SettingsFile next(copy);
        FUZZ_CHECK(next.value("path/photo").toString() == g_photoPath);
        FUZZ_CHECK(next.value("path/video").toString() == g_videoPath);
    }
    QFile::remove(copy);
    return 0;
}

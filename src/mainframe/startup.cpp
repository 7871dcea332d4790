#include "mainframe/startup.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <dlfcn.h>

#include "customui/desktopopener.h"
#include "customui/uifontfamilies.h"
#include "iapplication.h"
#include "service/iconfigureservice.h"
#include "service/settingsfile.h"
#include "service/logwriter.h"
#include "mainframe.h"
#include "ocr/include/frengineloader.h"
#include "platform/terminationsignals.h"

bool loadStyleSheet(QApplication* app, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    app->setStyleSheet(QString::fromLatin1(end < 0 ? bytes : bytes.left(end)));
    file.close();
    return true;
}

bool loadLanguage(IApplication*)
{
    QString id;
    {
        SettingsFile settings;
        id = settings.value("lang/langid", "1033").toString();
    }
    IConfigureService::instance()->setLanguageId(languageIdFromStored(id));
    // The Han forms of the UI font follow the language.
    installUiFontFamilies(g_languageId);
    qDebug().noquote() << "ui font families:" << uiFontFamilies(g_languageId).join(", ");

    static QTranslator* translator = nullptr;
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());

    const QString path = languageFilePath(QCoreApplication::applicationDirPath(), g_languageId);
    const bool loaded = translator->load(path);
    if (loaded) {
        const bool installed = QCoreApplication::installTranslator(translator);
        qDebug().noquote() << (installed ? "true" : "false");
    }
    qDebug().noquote() << g_languageId << path << (loaded ? "true" : "false");
    loadQtTranslation(g_languageId);
    return true;
}

bool loadQtTranslation(const QString& languageId)
{
    static QTranslator* translator = nullptr;
    if (!translator)
        translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);

    // qt_<locale> gathers the catalogues of Qt's modules; a system with qtbase_<locale> alone
    // still gets the dialogs' texts. The loader tries de_DE, then de.
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    const QString locale = qtLocaleName(languageId);
    QString loaded;
    for (const QString& catalogue : {QStringLiteral("qt_"), QStringLiteral("qtbase_")}) {
        if (translator->load(catalogue + locale, folder)) {
            loaded = translator->filePath();
            break;
        }
    }
    if (!loaded.isEmpty())
        QCoreApplication::installTranslator(translator);
    qDebug().noquote() << "qt translation:" << locale << (loaded.isEmpty() ? folder + " none" : loaded);
    return !loaded.isEmpty();
}

bool loadOcrEngineResident(const QString& programDir)
{
    // Counts only for an OpenMP runtime loaded from here on (the video libraries load theirs before
    // main); the engine holds its own recognition to one thread either way.
    if (qEnvironmentVariableIsEmpty("OMP_THREAD_LIMIT"))
        qputenv("OMP_THREAD_LIMIT", "1");

    const QString path = ocrEngineLibraryPath(programDir);
    if (dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_GLOBAL)) {
        qDebug().noquote() << "windows load OCR FREngine.dll success! path=" + path;
        return true;
    }
    qDebug().noquote() << "windows load OCR FREngine.dll ERROR! path=" + path;
    QLibrary library(path);
    const bool loaded = library.load();
    qDebug().noquote() << (loaded ? "Qt QLibrary load dll return true" : "Qt QLibrary load dll return false");
    return loaded;
}

int qMain(int argc, char** argv)
{
    IApplication app("Lumadesk", argc, argv);
    if (app.isRunning()) {
        app.sendMessage("raise_window_noop", 5000);
        return 1;
    }
    QObject::connect(&app, &QtSingleApplication::messageReceived, &app, &QtSingleApplication::activateWindow);
    // A termination request closes the main window in order (settings written, jobs finished).
    installTerminationHandler([&app] {
        auto closeInOrder = [&app] {
            if (MainFrame* frame = app.mainFrame())
                frame->close();
            // A window that was never shown ends nothing by closing.
            QCoreApplication::exit(0);
        };
        if (app.isEventLoopRunning()) {
            closeInOrder();
            return;
        }
        // Still starting: the exit ends a message box's loop, but not the main loop that the
        // start-up has yet to enter; close once it runs.
        QCoreApplication::exit(0);
        auto* wait = new QTimer(&app);
        QObject::connect(wait, &QTimer::timeout, &app, [&app, wait, closeInOrder] {
            if (!app.isEventLoopRunning())
                return;
            wait->deleteLater();
            closeInOrder();
        });
        wait->start(50);
    });
    qInstallMessageHandler(logMessageHandler);
    // Files and folders open through xdg-open with its exit status awaited.
    DesktopOpener::installXdgOpen();
    loadLanguage(&app);
    loadOcrEngineResident(QCoreApplication::applicationDirPath());
    return app.exec();
}

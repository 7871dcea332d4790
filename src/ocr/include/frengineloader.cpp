// The OCR engine loader on dlopen.
#include "ocr/include/frengineloader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include "ocr/include/cabbyyexception.h"
#include "ocr/include/frengine.h"

IEngine* g_ocrEngine = nullptr;
void* g_ocrEngineLibrary = nullptr;

namespace {

const char kLoadError[] = "Error while loading ABBYY FineReader Engine";
const char kUnloadError[] = "Error while unloading ABBYY FineReader Engine";

// The description in the thread's error slot, or an empty text when there is none.
QString threadErrorDescription()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return QString();
    CEngineString text;
    const HRESULT result = info->GetDescription(text.out());
    info->Release();
    return result == S_OK ? text.toQString() : QString();
}

} // namespace

QString ocrEngineLibraryPath(const QString& programDir)
{
    return QDir::cleanPath(programDir) + "/PXOCR/lib/libFREngine.so";
}

void LoadFREngine()
{
    if (g_ocrEngine)
        return;
    QString message = kLoadError;
    if (!g_ocrEngineLibrary) {
        const QString path = ocrEngineLibraryPath(QCoreApplication::applicationDirPath());
        // RTLD_LOCAL: the engine's own symbols stay its own; its libraries come from its RUNPATH.
        g_ocrEngineLibrary = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!g_ocrEngineLibrary) {
            qDebug().noquote() << "windows load OCR FREngine.dll ERROR! path= " + path;
            throw CAbbyyException(message);
        }
    }
    auto getEngine = reinterpret_cast<GetEngineObjectExFunc>(dlsym(g_ocrEngineLibrary, "GetEngineObjectEx"));
    if (!getEngine) {
        UnloadFREngine();
        throw CAbbyyException(message);
    }
    const HRESULT result = getEngine(nullptr, &g_ocrEngine);
    if (FAILED(result) || !g_ocrEngine) {
        const QString description = threadErrorDescription();
        if (!description.isEmpty())
            message = description;
        g_ocrEngine = nullptr;
        UnloadFREngine();
        throw CAbbyyException(message);
    }
}

void UnloadFREngine()
{
    if (!g_ocrEngineLibrary)
        return;
    if (g_ocrEngine) {
        g_ocrEngine->Release();
        g_ocrEngine = nullptr;
    }
    auto deinitialize = reinterpret_cast<DeinitializeEngineFunc>(dlsym(g_ocrEngineLibrary, "DeinitializeEngine"));
    if (!deinitialize || deinitialize() != 0)
        throw CAbbyyException(QString(kUnloadError));
    dlclose(g_ocrEngineLibrary);
    g_ocrEngineLibrary = nullptr;
}

void releaseEngineAtExit()
{
    if (g_ocrEngine) {
        g_ocrEngine->Release();
        g_ocrEngine = nullptr;
    }
}

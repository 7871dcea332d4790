// The OCR engine loader on dlopen.
#include "ocr/include/frengineloader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include "ocr/include/cabbyyexception.h"
#include "ocr/include/frengine.h"

// Brings the OCR engine into the process and takes it out again, with two process-wide pointers as
// the shared state: the library handle and the engine object obtained through it. Loading opens
// the library, then asks its exported function for the engine; unloading goes the other way, from
// the object through the engine's own shutdown to the handle. Failures leave as CAbbyyException,
// with the engine's own description when the start fails and it gave one.
IEngine* g_ocrEngine = nullptr;
// May stay set while g_ocrEngine is null, after releaseEngineAtExit or an unload that threw; the
// next load then skips dlopen.
void* g_ocrEngineLibrary = nullptr;

namespace {

// The description in the thread's error slot, or an empty text when there is none.
QString threadErrorDescription()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return QString();
    CEngineString text;
    const HRESULT result = info->GetDescription(text.out());
    // GetErrorInfo handed over a reference, which is given back here; the description is a
    // separate string that text owns.
    info->Release();
    return result == S_OK ? text.toQString() : QString();
}

// The loader's last error (dlopen, dlsym) without the path it starts with, which the message
// names already; the given text when it has none.
QString loaderReason(const QString& path, const QString& otherwise)
{
    const char* text = dlerror();
    if (!text || !*text)
        return otherwise;
    // Copied at once, because the loader's text holds only until the next dl call.
    const QString reason = QString::fromLocal8Bit(text);
    const QString prefix = path + QStringLiteral(": ");
    return reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
}

QString libraryPath()
{
    return ocrEngineLibraryPath(QCoreApplication::applicationDirPath());
}

} // namespace

QString ocrEngineLibraryPath(const QString& programDir)
{
    return QDir::cleanPath(programDir) + "/PXOCR/lib/libFREngine.so";
}

QString ocrEngineLoadError(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("FREngineLoader", "The OCR engine library %1 could not be loaded: %2")
        .arg(path, reason);
}

QString ocrEngineUnloadError(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("FREngineLoader", "The OCR engine library %1 could not be closed: %2")
        .arg(path, reason);
}

void LoadFREngine()
{
    // Loads are not counted: a repeated call does nothing, and a single unload ends the engine for
    // all callers.
    if (g_ocrEngine)
        return;
    const QString path = libraryPath();
    if (!g_ocrEngineLibrary) {
        dlerror();
        // RTLD_LOCAL: the engine's own symbols stay its own; its libraries come from its RUNPATH.
        g_ocrEngineLibrary = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!g_ocrEngineLibrary) {
            const QString reason = loaderReason(path, QStringLiteral("dlopen failed"));
            qDebug().noquote() << "windows load OCR FREngine.dll ERROR! path= " + path;
            throw CAbbyyException(ocrEngineLoadError(path, reason));
        }
    }
    // Clears an older message, so that loaderReason can report only the lookup that follows.
    dlerror();
    auto getEngine = reinterpret_cast<GetEngineObjectExFunc>(dlsym(g_ocrEngineLibrary, "GetEngineObjectEx"));
    if (!getEngine) {
        // Read before the unload, whose own dlerror call would wipe it.
        const QString reason = loaderReason(path, QStringLiteral("GetEngineObjectEx not found"));
        UnloadFREngine();
        throw CAbbyyException(ocrEngineLoadError(path, reason));
    }
    const HRESULT result = getEngine(nullptr, &g_ocrEngine);
    if (FAILED(result) || !g_ocrEngine) {
        // Fetched before UnloadFREngine, since the engine's shutdown may change the error slot.
        QString message = threadErrorDescription();
        if (message.isEmpty())
            message = ocrEngineLoadError(
                path, QCoreApplication::translate("FREngineLoader", "the engine did not start (code %1)")
                          .arg(QString::number(quint32(result), 16)));
        g_ocrEngine = nullptr;
        UnloadFREngine();
        throw CAbbyyException(message);
    }
}

void UnloadFREngine()
{
    if (!g_ocrEngineLibrary)
        return;
    // The object goes before DeinitializeEngine, and the library last, because the code of both
    // calls lives in it.
    if (g_ocrEngine) {
        g_ocrEngine->Release();
        g_ocrEngine = nullptr;
    }
    dlerror();
    auto deinitialize = reinterpret_cast<DeinitializeEngineFunc>(dlsym(g_ocrEngineLibrary, "DeinitializeEngine"));
    if (!deinitialize) {
        const QString path = libraryPath();
        const QString reason = loaderReason(path, QStringLiteral("DeinitializeEngine not found"));
        throw CAbbyyException(ocrEngineUnloadError(path, reason));
    }
    const HRESULT result = deinitialize();
    // Stricter than the FAILED test at loading: a positive code counts as a failure too. The
    // handle then stays set.
    if (result != 0)
        throw CAbbyyException(ocrEngineUnloadError(
            libraryPath(), QCoreApplication::translate("FREngineLoader", "the engine did not end (code %1)")
                               .arg(QString::number(quint32(result), 16))));
    dlclose(g_ocrEngineLibrary);
    g_ocrEngineLibrary = nullptr;
}

// Lets go of the object only: the engine is not deinitialized and the library stays mapped, so
// nothing here throws CAbbyyException. A second call finds null and does nothing.
void releaseEngineAtExit()
{
    if (g_ocrEngine) {
        g_ocrEngine->Release();
        g_ocrEngine = nullptr;
    }
}

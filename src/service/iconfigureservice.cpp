/*
 * Keeps the program's settings in global variables and mirrors them in the settings file.
 * readConfigure() fills the globals, first with fixed values and then from the file, and the
 * getters return them without touching the file. A setter changes its global, hands pen, eraser
 * and resolution changes to the board through callbacks, and stores the key at once with
 * setValue(); writeConfigure() saves a whole set of globals in one go. The callbacks come from
 * setBoardSettingsLink(), which has to run before a setter can reach the board.
 */
#include "service/iconfigureservice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include "service/logwriter.h"
#include "service/settingsfile.h"

namespace {

const char* const kBuildTime = "2021/08/16 10:25:01";

// Built on first use, so the link can be set at any point of the start-up. The setters test a
// callback before calling it.
BoardSettingsLink& boardLink()
{
    static BoardSettingsLink link;
    return link;
}

} // namespace

// Replaces all callbacks at once. The current values are not sent to the board here; only later
// setter calls reach it.
void IConfigureService::setBoardSettingsLink(const BoardSettingsLink& link)
{
    boardLink() = link;
}

IConfigureService* IConfigureService::instance()
{
    static IConfigureService service;
    return &service;
}

// Title, logo file, company name and the Wi-Fi flag keep the fixed values given here, as no key is
// read for them. The language id is not loaded here.
void IConfigureService::readConfigure()
{
    g_appTitle = QObject::tr("Norvalt Lumadesk");
    g_logoFile = "cur_use_logo.png";
    g_companyName = QObject::tr("Norvalt Imaging Technology Co., Ltd.");
    g_pencilColor = Qt::black;
    g_pencilThickness = 5;
    g_pencilTransparent = 200;
    g_eraseSize = 100;
    g_cameraResolution = QSize(1920, 1080);
    g_isWifiCamera = false;
    g_rtspUrl = kDefaultRtspUrl;

    const QString date = QString(kBuildTime).split(' ').first().replace('/', '.');
    // Gives "V2.0.30313_" followed by the build date, with dots in place of its slashes.
    g_softwareVersion = QString("V%1.%2.%3_%4").arg("2", "0", "30313", date);
    qDebug().noquote() << "current software version: " + g_softwareVersion;

    {
        // The block closes this settings object before the path setters below open their own
        // through setValue().
        SettingsFile settings;
        g_photoFormat = sanitizePhotoFormat(settings.value("format/photo", "jpeg").toString());
        g_videoFormat = sanitizeVideoFormat(settings.value("format/video", "mp4").toString());
        // A missing key gives red, which replaces the black set above.
        g_pencilColor = QColor(settings.value("pencil/color", QColor(Qt::red).name()).toString());
        // Numbers are read as text and then converted, so a stored text that is no number becomes
        // 0, not the default of 200. The same holds for the other numbers read this way.
        g_pencilTransparent = settings.value("pencil/transparent", 200).toString().toInt();
        g_photoPath = sanitizeStoredFolder(settings.value("path/photo", appDataPath("photo/")).toString(),
                                           appDataPath("photo/"));
        g_videoPath = sanitizeStoredFolder(settings.value("path/video", appDataPath("video/")).toString(),
                                           appDataPath("video/"));
        g_pencilThickness = settings.value("pencil/thickness", 5).toString().toInt();
        g_eraseSize = settings.value("erase/size", 100).toString().toInt();
        g_cameraResolution.setHeight(settings.value("cameraresolution/height", 1080).toString().toInt());
        g_cameraResolution.setWidth(settings.value("cameraresolution/width", 1920).toString().toInt());
    }

    // A stored folder that no longer exists is kept as it is; it is not created here.
    if (!QDir(g_photoPath).exists())
        setPhotoPath(g_photoPath);
    // The setter writes the path back to the file. When no path was stored and the default folder
    // does not exist yet, the default therefore ends up in the settings.
    if (!QDir(g_videoPath).exists())
        setVideoPath(g_videoPath);

    // Opened after the path setters have written, so no second settings object is open during
    // their writes.
    SettingsFile settings;
    g_fileDialogPath = settings.value("other/filedialog", "").toString();
    const int x = settings.value("other/freecapture_x", 0).toString().toInt();
    const int y = settings.value("other/freecapture_y", 0).toString().toInt();
    const int w = settings.value("other/freecapture_w", 0).toString().toInt();
    const int h = settings.value("other/freecapture_h", 0).toString().toInt();
    // With none of the four keys stored this is QRect(0, 0, 0, 0), an empty rectangle.
    g_freeCaptureRect = QRect(x, y, w, h);
    g_cameraExposure = settings.value("other/exposure", -1).toString().toInt();
    g_cameraFocus = settings.value("other/focus", -1).toString().toInt();
    g_ocrLanguages = settings.value("OCR/lang", QStringList{"English"}).toStringList();
    // This path and the RTSP address below are loaded here but not saved by writeConfigure(), so a
    // change to either needs its own setValue() call.
    g_ocrDocumentPath = settings.value(kOcrDocumentPathKey, "").toString();
    g_photoSound = settings.value("photo/sound", false).toBool();
    g_rtspUrl = settings.value(kRtspUrlKey, kDefaultRtspUrl).toString();
}

// Overwrites the keys with the values in memory. A key changed only through setValue(), such as
// "photo/sound", falls back to the old value here unless its global was changed too.
void IConfigureService::writeConfigure()
{
    SettingsFile settings;
    // Written as it stands in memory, so the language id should be set before this runs.
    settings.setValue("lang/langid", g_languageId);
    settings.setValue("path/photo", g_photoPath);
    settings.setValue("path/video", g_videoPath);
    settings.setValue("format/photo", g_photoFormat);
    settings.setValue("format/video", g_videoFormat);
    // name() gives "#rrggbb" without alpha; the opacity has its own key.
    settings.setValue("pencil/color", g_pencilColor.name());
    settings.setValue("pencil/thickness", g_pencilThickness);
    settings.setValue("pencil/transparent", g_pencilTransparent);
    settings.setValue("erase/size", g_eraseSize);
    settings.setValue("cameraresolution/width", g_cameraResolution.width());
    settings.setValue("cameraresolution/height", g_cameraResolution.height());
    settings.setValue("other/filedialog", g_fileDialogPath);
    settings.setValue("other/freecapture_x", g_freeCaptureRect.left());
    settings.setValue("other/freecapture_y", g_freeCaptureRect.top());
    // QRect::right() is left + width - 1, so the 1 is added back: left 10 and width 100 give right
    // 109, and 109 - 10 + 1 = 100. An empty rectangle at 0 has right -1 and gives 0.
    settings.setValue("other/freecapture_w", g_freeCaptureRect.right() - g_freeCaptureRect.left() + 1);
    settings.setValue("other/freecapture_h", g_freeCaptureRect.bottom() - g_freeCaptureRect.top() + 1);
    settings.setValue("other/exposure", g_cameraExposure);
    settings.setValue("other/focus", g_cameraFocus);
    settings.setValue("OCR/lang", g_ocrLanguages);
    settings.setValue("photo/sound", g_photoSound);
    // sync() writes the changes out now, so that status() can report a failure. The caller learns
    // of one only from the log.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCritical().noquote() << "settings file could not be written:" << settings.path();
}

QString IConfigureService::languageId()
{
    return g_languageId;
}

// The sanitized id goes to both memory and file, so languageId() may afterwards differ from the id
// passed in.
void IConfigureService::setLanguageId(const QString& id)
{
    g_languageId = sanitizeLanguageId(id);
    setValue("lang/langid", g_languageId);
}

QString IConfigureService::photoPath()
{
    return g_photoPath;
}

// Takes the path as given, without checking or creating the folder; readConfigure() relies on this
// to keep a folder that is missing at the moment.
void IConfigureService::setPhotoPath(const QString& path)
{
    g_photoPath = path;
    setValue("path/photo", g_photoPath);
}

QString IConfigureService::photoFormat()
{
    return g_photoFormat;
}

void IConfigureService::setPhotoFormat(const QString& format)
{
    g_photoFormat = sanitizePhotoFormat(format);
    setValue("format/photo", g_photoFormat);
}

QString IConfigureService::videoPath()
{
    return g_videoPath;
}

void IConfigureService::setVideoPath(const QString& path)
{
    g_videoPath = path;
    setValue("path/video", g_videoPath);
}

QString IConfigureService::videoFormat()
{
    return g_videoFormat;
}

void IConfigureService::setVideoFormat(const QString& format)
{
    g_videoFormat = format;
    setValue("format/video", g_videoFormat);
}

QColor IConfigureService::pencilColor()
{
    return g_pencilColor;
}

// Memory comes first, then the board, then the file. The result of setValue() is not used, so
// after a failed write the new colour still applies until the program ends.
void IConfigureService::setPencilColor(const QColor& color)
{
    g_pencilColor = color;
    if (boardLink().inkColor)
        boardLink().inkColor(color);
    setValue("pencil/color", color);
}

int IConfigureService::pencilThickness()
{
    return g_pencilThickness;
}

void IConfigureService::setPencilThickness(const int& thickness)
{
    g_pencilThickness = thickness;
    if (boardLink().inkThickness)
        boardLink().inkThickness(thickness);
    setValue("pencil/thickness", thickness);
}

int IConfigureService::pencilTransparent()
{
    return g_pencilTransparent;
}

void IConfigureService::setPencilTransparent(const int& transparent)
{
    g_pencilTransparent = transparent;
    if (boardLink().inkOpacity)
        boardLink().inkOpacity(transparent);
    setValue("pencil/transparent", transparent);
}

int IConfigureService::eraseSize()
{
    return g_eraseSize;
}

// The callback gets the plain setting, with no UI scale applied here.
void IConfigureService::setEraseSize(const int& size)
{
    g_eraseSize = size;
    if (boardLink().eraserSize)
        boardLink().eraserSize(size);
    setValue("erase/size", size);
}

QSize IConfigureService::cameraResolution()
{
    return g_cameraResolution;
}

void IConfigureService::setCameraResolution(const QSize& size)
{
    g_cameraResolution = size;
    // The callback takes the board as an argument, so both must exist; otherwise the size is only
    // remembered and stored.
    if (board() && boardLink().sourceSize)
        boardLink().sourceSize(board(), size);
    setValue("cameraresolution/width", size.width());
    setValue("cameraresolution/height", size.height());
}

int IConfigureService::cameraExposure()
{
    return g_cameraExposure;
}

// Remembers and stores the value; nothing is sent to a camera from here.
void IConfigureService::setCameraExposure(const int& exposure)
{
    g_cameraExposure = exposure;
    setValue("other/exposure", exposure);
}

int IConfigureService::cameraFocus()
{
    return g_cameraFocus;
}

void IConfigureService::setCameraFocus(const int& focus)
{
    g_cameraFocus = focus;
    setValue("other/focus", focus);
}

// Does not touch the globals, so a caller using a key directly must update the matching one
// itself. Each call opens and syncs the file, which makes writeConfigure() the cheaper way to save
// many values.
bool IConfigureService::setValue(const QString& key, const QVariant& value)
{
    SettingsFile settings;
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCritical().noquote() << "settings key" << key << "could not be written to" << settings.path();
        return false;
    }
    return true;
}

QVariant IConfigureService::value(const QString& key)
{
    SettingsFile settings;
    // A missing key gives the text "null", not an invalid QVariant. Compare with it before
    // converting, since toBool() on that text is true and toInt() is 0.
    return settings.value(key, QStringLiteral("null"));
}

void IConfigureService::writeLog(const QString& text)
{
    qDebug().noquote() << "custom log info: " + text;
    // Both values go into one arg() call, so a "%1" inside the text stays as it is.
    const QString line = QString("%1 %2").arg(QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss zzz"), text);
    appendLogLine(line);
}

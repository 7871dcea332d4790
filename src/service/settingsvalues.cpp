#include "service/settingsvalues.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

QString g_appTitle;
QString g_softwareVersion;
QString g_logoFile;
QString g_companyName;
QString g_languageId;
QString g_photoPath;
QString g_videoPath;
QString g_photoFormat;
QString g_videoFormat;
QColor g_pencilColor;
int g_pencilThickness = 0;
int g_pencilTransparent = 0;
int g_eraseSize = 0;
QSize g_cameraResolution;
int g_cameraExposure = 0;
int g_cameraFocus = 0;
QString g_fileDialogPath;
QRect g_freeCaptureRect;
QStringList g_ocrLanguages;
QString g_ocrDocumentPath;
bool g_photoSound = false;
QString g_rtspUrl;
bool g_isWifiCamera = false;
ICameraInfo g_currentCamera;
QSizeF g_boardViewSize(-1, -1);

const char* const kOcrDocumentPathKey = "OCR/documentfolder";
const char* const kRtspUrlKey = "wificamera/rtspurl";
const char* const kDefaultRtspUrl = "rtsp://admin:admin@127.0.0.1/stream/main";

namespace {

QString dataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation);
}

} // namespace

QString appDataPath(const QString& relative)
{
    const QString path = dataLocation() + "/" + relative;
    QDir dir(path);
    if (!dir.exists())
        dir.mkpath(".");
    return path;
}

QString settingsFilePath()
{
    return appDataPath("ini/") + "application.ini";
}

QString sanitizePhotoFormat(const QString& format)
{
    static const QStringList accepted{"png", "jpeg", "tiff", "bmp"};
    const QString lower = format.trimmed().toLower();
    return accepted.contains(lower) ? lower : QStringLiteral("jpeg");
}

QString sanitizeLanguageId(const QString& id)
{
    static const QRegularExpression digits("^[0-9]{1,9}$");
    return digits.match(id).hasMatch() ? id : QStringLiteral("1033");
}

QString sanitizeVideoFormat(const QString& format)
{
    static const QStringList accepted{"mp4", "flv", "avi", "mov"};
    const QString lower = format.trimmed().toLower();
    return accepted.contains(lower) ? lower : QStringLiteral("mp4");
}

QString languageIdFromStored(const QString& stored)
{
    QString id = stored;
    id.remove(QStringLiteral("LG_"));
    return sanitizeLanguageId(id);
}

QString languageFilePath(const QString& programDir, const QString& languageId)
{
    return programDir + QString("/Lang/%1.qm").arg(sanitizeLanguageId(languageId).toInt());
}

QString qtLocaleName(const QString& languageId)
{
    static const QHash<int, QString> names{{2052, "zh_CN"}, {1028, "zh_TW"}, {1033, "en_US"}, {1034, "es_ES"},
                                           {1031, "de_DE"}, {1042, "ko_KR"}, {1036, "fr_FR"}, {1040, "it_IT"},
                                           {1043, "nl_NL"}, {1055, "tr_TR"}};
    return names.value(sanitizeLanguageId(languageId).toInt(), QStringLiteral("en_US"));
}

QString sanitizeStoredFolder(const QString& folder, const QString& fallback)
{
    if (folder.isEmpty())
        return fallback;
    for (int i = 0; i < folder.size(); ++i) {
        const QChar c = folder.at(i);
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return fallback;
        // Half of a character beyond U+FFFF without its other half is no text a name is made of.
        if (c.isHighSurrogate() && i + 1 < folder.size() && folder.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return fallback;
    }
    return folder;
}

QString fileInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

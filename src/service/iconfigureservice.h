#ifndef ICONFIGURESERVICE_H
#define ICONFIGURESERVICE_H

#include <QColor>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "icamerainfo.h"
#include "iservice.h"

// Program-wide configuration values. The GUI thread is their only writer; a worker reads
// only values that cannot change while it runs.
extern QString g_appTitle;
extern QString g_softwareVersion;
extern QString g_logoFile;
extern QString g_companyName;
extern QString g_languageId;
extern QString g_photoPath;
extern QString g_videoPath;
extern QString g_photoFormat;
extern QString g_videoFormat;
extern QColor g_pencilColor;
extern int g_pencilThickness;
extern int g_pencilTransparent;
extern int g_eraseSize;
extern QSize g_cameraResolution;
extern int g_cameraExposure;
extern int g_cameraFocus;
extern QString g_fileDialogPath;
extern QRect g_freeCaptureRect;
extern QStringList g_ocrLanguages;
extern bool g_photoSound;
extern QString g_rtspUrl;
extern bool g_isWifiCamera;
extern ICameraInfo g_currentCamera;
extern QSizeF g_boardViewSize;

// The application data folder plus "/" plus the relative folder; creates the folder when missing.
QString appDataPath(const QString& relative);

// Full path of the settings file; creates its folder when missing.
QString settingsFilePath();

// Picture formats accepted as file suffix and writer format; anything else becomes "jpeg".
QString sanitizePhotoFormat(const QString& format);

// Windows language id as digits only; anything else becomes the default "1033".
QString sanitizeLanguageId(const QString& id);

// Settings key of the network camera's stream address (never written by the program).
extern const char* const kRtspUrlKey;
// Built-in stream address used when the setting is missing.
extern const char* const kDefaultRtspUrl;

class IConfigureService : public IService
{
    Q_OBJECT
public:
    static IConfigureService* instance();

    virtual void readConfigure();
    virtual void writeConfigure();

    virtual QString languageId();
    virtual void setLanguageId(const QString& id);
    virtual QString photoPath();
    virtual void setPhotoPath(const QString& path);
    virtual QString photoFormat();
    virtual void setPhotoFormat(const QString& format);
    virtual QString videoPath();
    virtual void setVideoPath(const QString& path);
    virtual QString videoFormat();
    virtual void setVideoFormat(const QString& format);
    virtual QColor pencilColor();
    virtual void setPencilColor(const QColor& color);
    virtual int pencilThickness();
    virtual void setPencilThickness(const int& thickness);
    virtual int pencilTransparent();
    virtual void setPencilTransparent(const int& transparent);
    virtual int eraseSize();
    virtual void setEraseSize(const int& size);
    virtual QSize cameraResolution();
    virtual void setCameraResolution(const QSize& size);
    virtual int cameraExposure();
    virtual void setCameraExposure(const int& exposure);
    virtual int cameraFocus();
    virtual void setCameraFocus(const int& focus);

    // Writes one key to the settings file at once; false (and a log line) when the file
    // could not be written.
    virtual bool setValue(const QString& key, const QVariant& value);
    // The stored value, or the text "null" when the key is missing.
    virtual QVariant value(const QString& key);
    virtual void writeLog(const QString& text);

protected:
    IConfigureService() = default;
};

#endif // ICONFIGURESERVICE_H

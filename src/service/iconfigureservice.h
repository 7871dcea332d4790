#ifndef ICONFIGURESERVICE_H
#define ICONFIGURESERVICE_H

#include <QColor>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "service/iservice.h"
#include "service/settingsvalues.h"

// How the pen, eraser and camera-size settings reach the board; set by the layer that owns
// the board. An empty entry does nothing.
struct BoardSettingsLink
{
    std::function<void(const QColor&)> inkColor;
    std::function<void(int)> inkThickness;
    std::function<void(int)> inkOpacity;
    std::function<void(int)> eraserSize;
    std::function<void(IBoard*, const QSize&)> sourceSize;
};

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

    static void setBoardSettingsLink(const BoardSettingsLink& link);

protected:
    IConfigureService() = default;
};

#endif // ICONFIGURESERVICE_H

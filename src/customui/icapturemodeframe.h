// The capture-mode chooser: the pop-up above the camera bar's Photo-mode button that picks what
// Snap does, with the shutter-sound switch on top.
#ifndef ICAPTUREMODEFRAME_H
#define ICAPTUREMODEFRAME_H

#include <QMap>
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <functional>

#include "customui/icustomwidget.h"

class QCheckBox;
class QRadioButton;

// What Snap does.
enum CaptureMode {
    CaptureDefault = 0,
    CaptureScreen = 1,
    CapturePartialScreen = 2,
    CaptureTiming = 3,
    CaptureTimelapse = 4,
    CaptureScreenToClipboard = 5,
    CaptureBlackWhite = 6,
    CaptureGray = 7,
};
Q_DECLARE_METATYPE(CaptureMode)

// Eight exclusive mode buttons (flags 0 to 7) and, above them past a line, the shutter-sound
// switch (flag -1), drawn as an on/off switch, which mirrors and sets g_photoSound. The mode starts at Default, is not stored, and changes only by
// a click (reported by sgButtonClick, also for the mode already checked) or by setCaptureMode
// (not reported). Owns its buttons as Qt children; the application object is kept, not owned.
// GUI thread only.
class ICaptureModeFrame : public ICustomWidget
{
    Q_OBJECT
public:
    // Flag of the shutter-sound switch.
    static constexpr int kSoundFlag = -1;

    ICaptureModeFrame(QObject* app, QWidget* parent = nullptr);

    // The global top-left corner of the Photo-mode button, which the chooser stands above.
    void setAnchor(std::function<QPoint()> anchor) { m_anchor = std::move(anchor); }

    // true: placed above the Photo-mode button and shown; false: hidden.
    virtual void showFrame(const bool& show);
    virtual CaptureMode captureMode();
    // Checks the mode's button without reporting it; an unknown mode changes nothing.
    virtual void setCaptureMode(CaptureMode mode);

    // The button of a mode (0 to 7), or null.
    QRadioButton* button(int flag) const { return m_buttonMap.value(flag, nullptr); }
    QCheckBox* soundSwitch() const { return m_soundSwitch; }

signals:
    void sgButtonClick(CaptureMode mode);

public slots:
    virtual void slButtonClick(bool checked);

protected:
    virtual void CreateUI();
    virtual QRadioButton* CreateRadioButton(const QVariant& flag, const QString& text);
    // The shutter-sound switch, flag kSoundFlag.
    QCheckBox* CreateSoundSwitch(const QString& text);

    QObject* m_pApp = nullptr;
    CaptureMode m_captureMode = CaptureDefault;
    QMap<int, QRadioButton*> m_buttonMap;
    QCheckBox* m_soundSwitch = nullptr;
    std::function<QPoint()> m_anchor;
};

#endif // ICAPTUREMODEFRAME_H

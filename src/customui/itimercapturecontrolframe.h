// The timed-capture bar above Snap: pictures taken of the run as "n / N", Halt, Start, Stop.
#ifndef ITIMERCAPTURECONTROLFRAME_H
#define ITIMERCAPTURECONTROLFRAME_H

#include <QVariant>

#include "customui/icustomwidget.h"

class IIToolButton;
class QLabel;

// A child window of the main window, shown while a timed capture runs or is halted. Its buttons
// act on the main window's timed-capture dialog. GUI thread only.
class ITimerCaptureControlFrame : public ICustomWidget
{
    Q_OBJECT
public:
    enum ButtonId { StartButton = 0, HaltButton = 1, StopButton = 2 };

    ITimerCaptureControlFrame(QObject* app, QWidget* parent);

    // While aside (the recording region is open) the bar is hidden and shows again where it was
    // when it comes back; a run going on meanwhile keeps counting.
    void stepAside(const bool& aside);
    // The bar is shown, or would be when it was not aside: a run is going on or halted.
    bool isShown() const { return m_aside ? m_shownBack : isVisible(); }

    int count() const { return m_count; }
    int total() const { return m_total; }
    QString countText() const;
    IIToolButton* button(int id) const;

public slots:
    // true: a run of total pages begins at "0 / total", placed centred above the camera bar's
    // Photo-mode button; false: hidden.
    virtual void showProgress(const bool& show, const int& total);
    // One more picture of the run is saved.
    virtual void addCount();
    virtual void CreateUI();
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& tooltip, const QString& normalIcon,
                                       const QString& pressedIcon, const bool& checkable, int width, int height,
                                       const int& padding);

protected:
    virtual void onButtonClick(bool checked, QVariant id);

    QObject* m_pApp = nullptr;
    int m_total = 0;
    int m_count = 0;
    QLabel* m_pCountLabel = nullptr;
    IIToolButton* m_pStartButton = nullptr;
    IIToolButton* m_pHaltButton = nullptr;
    IIToolButton* m_pStopButton = nullptr;
    bool m_aside = false;
    bool m_shownBack = false; // shown again when the bar comes back
};

#endif // ITIMERCAPTURECONTROLFRAME_H

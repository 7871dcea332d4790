#ifndef IVIDEORECORDFRAME_H
#define IVIDEORECORDFRAME_H

// Screen-recording overlay over the main window: a movable, resizable region with size presets,
// Quit and Start; while the recorder records, coloured brackets around the region and a time
// panel with the elapsed time and Halt, resume and Stop. It starts and steers recordings
// through the recording facade and follows the recorder's codes (2 started, 3 failed, 4 gone).
// A start that the recorder neither confirms nor refuses within kStartTimeoutMs counts as a
// failure. A recording kept in part shows in the result box with a note that says so. It owns its control bar, Start button and elapsed timer; the time panel, the result
// box and the permission box are children of its parent (the main window). GUI thread only.

#include <QColor>
#include <QRect>
#include <QVariant>
#include <QVector>

#include "customui/ifreezonewidget.h"

class QLabel;
class QTimer;
class IIToolButton;
class IMacosPermissionBox;
class IVideoRecordMsgBox;
class MainFrame;

class IVideoRecordFrame : public IFreeZoneWidget
{
    Q_OBJECT
public:
    // Time the recorder has to report the start (code 2) or its failure.
    static constexpr int kStartTimeoutMs = 10000;
    // The time allowed now: tests on a loaded machine lengthen it.
    static void setStartTimeout(int ms);
    static int startTimeout();

    IVideoRecordFrame(QObject* application, QWidget* parent);

    void showFrame(const bool& show) override;

    virtual void placeToolBar(const bool& show);
    virtual void checkSizePreset(const QVariant& id);
    virtual void showTimePanel(const bool& show);
    virtual void startRecording();
    // The Stop road: also the main window's way to end a recording when the camera changes.
    virtual void stopRecording();
    virtual void CreateUI();
    virtual IIToolButton* CreateSizeButton(const QVariant& id, const QString& text, const QSize& size);
    virtual IIToolButton* CreateControlButton(const QVariant& id, const QString& text, const QString& icon,
                                              const QString& iconPressed, int radius, bool checkable, int width,
                                              int height, QWidget* parent);

    // Started, hidden, and waiting for the recorder to report.
    bool isWaitingForRecorder() const { return m_waiting; }
    // Recording or halted: the brackets and the time panel show.
    bool isRecording() const { return m_recording; }
    bool isHalted() const { return m_halted; }
    // Shown, waiting or recording: the main window's camera change stops it.
    bool isActive() const { return isVisible() || m_waiting || m_recording; }
    // A rectangle of the overlay's global coordinates in X root pixels.
    QRect rootPixels(const QRect& global) const;

    QWidget* controlBar() const { return m_controlBar; }
    QWidget* timePanel() const { return m_timePanel; }
    QLabel* elapsedLabel() const { return m_elapsedLabel; }
    int elapsedSeconds() const { return m_elapsedSeconds; }
    QColor outlineColor() const { return m_outlineColor; }
    IIToolButton* sizePreset(int id) const;
    IIToolButton* startButton() const { return m_startButton; }
    IIToolButton* quitButton() const { return m_quitButton; }
    IIToolButton* resumeButton() const { return m_resumeButton; }
    IIToolButton* haltButton() const { return m_haltButton; }
    IIToolButton* stopButton() const { return m_stopButton; }
    IVideoRecordMsgBox* resultBox() const { return m_resultBox; }
    IMacosPermissionBox* permissionBox() const { return m_permissionBox; }

signals:
    // The region opens (showFrame(true)), or it closes: Quit, or the end of its recording.
    void sgRegionOpen(bool open);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    MainFrame* mainFrame() const;
    // The camera picture of the board at 100 %, in the overlay's coordinates.
    void selectCameraPicture();
    void onSizePreset(const QVariant& id);
    void onControlButton(const QVariant& id);
    void onRecordMessage(int code);
    void onRecordVideo(const QString& path);
    // path, with the note above it when the recording was kept in part.
    void showResult(const QString& path, const QString& note = QString());
    void onTick();
    void onStartTimeout();
    // Code 2 (or an in-process start): brackets, time panel, timer from zero.
    void enterRecording();
    // Time panel, timer and buttons back to rest; the overlay closes.
    void closeRecording();
    // Gives up a start the recorder has not confirmed: the recorder is stopped and ended.
    void abandonStart();

    QObject* m_application = nullptr;
    QWidget* m_controlBar = nullptr;
    QVector<IIToolButton*> m_sizePresets;
    IIToolButton* m_quitButton = nullptr;
    IIToolButton* m_startButton = nullptr;
    QLabel* m_elapsedLabel = nullptr;
    QTimer* m_elapsedTimer = nullptr;
    int m_elapsedSeconds = 0;
    IIToolButton* m_resumeButton = nullptr;
    IIToolButton* m_haltButton = nullptr;
    IIToolButton* m_stopButton = nullptr;
    QWidget* m_timePanel = nullptr;
    QColor m_outlineColor = QColor(255, 0, 0, 255);
    IVideoRecordMsgBox* m_resultBox = nullptr;
    IMacosPermissionBox* m_permissionBox = nullptr;

    QTimer* m_startTimer = nullptr;
    bool m_waiting = false;
    bool m_recording = false;
    bool m_halted = false;
};

#endif // IVIDEORECORDFRAME_H

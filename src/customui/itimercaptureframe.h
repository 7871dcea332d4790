// The timed-capture dialog: interval and page count, and the timer that takes the pictures.
#ifndef ITIMERCAPTUREFRAME_H
#define ITIMERCAPTUREFRAME_H

#include "customui/icustomwidget.h"

class IIToolButton;
class ITimerCaptureControlFrame;
class QLineEdit;
class QTimer;

// Modal dialog over the main window asking for an interval in seconds and a number of pages
// (1 to 99 each). Confirm starts a run: one plain picture through the main window every
// interval until the pages are used up, with the bar above Snap counting the pictures saved.
// The pages field counts the pages still to take during a run. Owns the timer and the
// validator; the bar is a child of the main window. GUI thread only.
class ITimerCaptureFrame : public ICustomWidget
{
    Q_OBJECT
public:
    ITimerCaptureFrame(QObject* app, QWidget* parent);

    enum ButtonId { CancelButton = 1, ConfirmButton = 2 };

    QLineEdit* intervalField() const { return m_pIntervalEdit; }
    QLineEdit* pagesField() const { return m_pPagesEdit; }
    QTimer* timer() const { return m_pTimer; }
    ITimerCaptureControlFrame* progressBar() const { return m_pProgressBar; }
    IIToolButton* confirmButton() const { return m_pConfirmButton; }
    IIToolButton* cancelButton() const { return m_pCancelButton; }

    // true: opens the dialog modally unless a run is going on or halted; false: closes it.
    virtual void showFrame(const bool& show);
    // A run is going on or halted: its bar shows.
    virtual bool isRunning();
    // Resume and pause.
    virtual void startTimer();
    virtual void stopTimer();
    // Ends the run: timer stopped, no pages left, bar hidden.
    virtual void stopCapture();
    // A picture of the run was saved: the bar counts it.
    virtual void pictureSaved();

public slots:
    virtual void slTimerout();

protected:
    virtual void CreateUI();
    virtual void confirm();

    QObject* m_pApp = nullptr;
    QLineEdit* m_pIntervalEdit = nullptr;
    QLineEdit* m_pPagesEdit = nullptr;
    QTimer* m_pTimer = nullptr;
    ITimerCaptureControlFrame* m_pProgressBar = nullptr;
    IIToolButton* m_pConfirmButton = nullptr;
    IIToolButton* m_pCancelButton = nullptr;
};

#endif // ITIMERCAPTUREFRAME_H

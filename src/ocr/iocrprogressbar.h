// IOcrProgressBar: the process-wide modal window that stands while the OCR engine works: a
// caption and a bar from 0 to 100, no title band and no close icon. Built on the first
// instance() call, deleted when the application quits; GUI thread only.
#ifndef OCR_IOCRPROGRESSBAR_H
#define OCR_IOCRPROGRESSBAR_H

#include "customui/icustomwidget.h"

class QProgressBar;

class IOcrProgressBar : public ICustomWidget
{
    Q_OBJECT
public:
    static IOcrProgressBar* instance();

    // true: centred on the whole desktop, bar at 0, run modally until closed; false: accept().
    virtual void showFrame(const bool& show);
    virtual void setProgress(const int& value);
    virtual void createUI();

    QProgressBar* progressBar() const { return m_pProgressBar; }

private:
    IOcrProgressBar();
    QProgressBar* m_pProgressBar = nullptr;
};

#endif // OCR_IOCRPROGRESSBAR_H

// The OCR progress window: caption, bar, placement on the virtual desktop.
#include "ocr/iocrprogressbar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/quitreaper.h"
#include "customui/percenttext.h"
#include "customui/scaledfont.h"

IOcrProgressBar* IOcrProgressBar::instance()
{
    // QPointer turns null once the window is deleted, so a later call builds a new one instead of
    // returning a dangling pointer.
    static QPointer<IOcrProgressBar> shared;
    if (!shared) {
        shared = new IOcrProgressBar;
        // Widgets go before the application object.
        deleteOnQuit(shared);
    }
    return shared;
}

IOcrProgressBar::IOcrProgressBar() : ICustomWidget(nullptr)
{
    // A virtual call inside a constructor runs this class's version, so an override in a subclass
    // would not take effect here.
    createUI();
    setGradientBackground(true);
}

void IOcrProgressBar::createUI()
{
    auto* caption = new QLabel(tr("Start Recognizing..."), this);
    caption->setStyleSheet("color:white;background-color:transparent;");
    caption->setFont(scaledFont(12, 75));
    caption->setAlignment(Qt::AlignCenter);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setFixedSize(250, 30);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setStyleSheet("QProgressBar {   border:none;   border-radius:8px;   text-align:center;   "
                                  "background: rgb(0, 0, 0, 200);   color: rgb(255, 255, 255);}"
                                  "QProgressBar::chunk {    background: rgb(0, 160, 230);    border-radius:8px;    "
                                  "margin:1px;}");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(caption);
    layout->addSpacing(10);
    layout->addWidget(m_pProgressBar);
    // Sized now because showFrame() centres by width() and height() before the window is first
    // shown.
    adjustSize();
}

void IOcrProgressBar::showFrame(const bool& show)
{
    // Accepting ends the exec() of the earlier showFrame(true), whose caller then continues.
    if (!show) {
        accept();
        return;
    }
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    // The window is reused, so the bar would otherwise open at the previous run's last value.
    m_pProgressBar->setValue(0);
    // The percentage as the program's language writes it.
    const QLocale locale = programLocale();
    m_pProgressBar->setLocale(locale);
    // The pattern's placeholder receives a literal %p, which the bar itself replaces with the
    // current percentage at each repaint.
    m_pProgressBar->setFormat(percentPattern(locale).arg(QStringLiteral("%p")));
    exec();
}

// QProgressBar ignores values outside 0 to 100: after 40, a 101 leaves the bar at 40.
void IOcrProgressBar::setProgress(const int& value)
{
    m_pProgressBar->setValue(value);
}

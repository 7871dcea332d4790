// Uses the widget kit's shared instances, runs and quits the event loop, and reports how
// many of them are still alive once the loop has ended (they must be gone before the
// application object is destroyed).
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "customui/icolorimage.h"
#include "customui/icolorpalette.h"
#include "customui/ifreezonewidget.h"
#include "customui/itimemsgbox.h"

void lumadeskInitResources();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lumadeskInitResources();

    QPointer<ITimeMsgBox> toast = ITimeMsgBox::instance();
    toast->showTimedText(QStringLiteral("Picture saved"), 1000, kToastCentred);
    QPointer<IFreeZoneWidget> zone = IFreeZoneWidget::instance();
    zone->setEditable(true);
    zone->show();
    // The palette's colour panel draws its picture with the shared spectrum widget.
    auto* palette = new IColorPalette(nullptr);
    palette->show();
    QPointer<IColorImage> spectrum = IColorImage::instance();

    // The loop runs until each window has been on the screen, then quits.
    QList<QPointer<QWidget>> waiting{static_cast<QWidget*>(toast), static_cast<QWidget*>(zone), static_cast<QWidget*>(palette)};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        for (auto it = waiting.begin(); it != waiting.end();)
            it = (!*it || ((*it)->windowHandle() && (*it)->windowHandle()->isExposed())) ? waiting.erase(it) : it + 1;
        if (waiting.isEmpty())
            app.quit();
    });
    poll.start(10);
    const int code = app.exec();
    delete palette;

    const int alive = int(!toast.isNull()) + int(!zone.isNull()) + int(!spectrum.isNull());
    std::printf("alive after quit: %d\n", alive);
    std::fflush(stdout);
    return code == 0 && alive == 0 ? 0 : 1;
}

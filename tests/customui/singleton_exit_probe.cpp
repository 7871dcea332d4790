// Uses the widget kit's shared instances, runs and quits the event loop, and reports how
// many of them are still alive once the loop has ended (they must be gone before the
// application object is destroyed).
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "exposedloop.h"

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
    const int code = runUntilExposed(app, {static_cast<QWidget*>(toast), static_cast<QWidget*>(zone), static_cast<QWidget*>(palette)});
    delete palette;

    const int alive = int(!toast.isNull()) + int(!zone.isNull()) + int(!spectrum.isNull());
    std::printf("alive after quit: %d\n", alive);
    std::fflush(stdout);
    return code == 0 && alive == 0 ? 0 : 1;
}

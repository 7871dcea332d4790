// The resolution pop-up of the camera tool bar.
#include "customui/ipixrateframe.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "customui/icameratoolbar.h"
#include "customui/uiscale.h"
#include "icamera.h"
#include "service/iconfigureservice.h"

namespace {

// Lists the camera's sizes as radio buttons, each carrying its size as a property, and sends the
// chosen one to the camera. refreshResolutions fills m_buttons, and marking and lookup then work
// by index in that list, comparing sizes with a floating-point tolerance. A choice made by program
// emits the button's clicked signal, so it takes the same path through slButtonClick as a user's
// click. The camera's own signals only move the mark.
bool sameSize(const QSizeF& a, const QSizeF& b)
{
    return qFuzzyCompare(a.width(), b.width()) && qFuzzyCompare(a.height(), b.height());
}

} // namespace

IPixRateFrame::IPixRateFrame(QObject* app, QWidget* parent)
    : ICameraPopupFrame(app, CameraButton::Resolution, false, parent)
{
    CreateUI();
    // A refused size: the window has put back the stored resolution before this runs, so the
    // size the camera still runs is marked again.
    connect(ICamera::instance(), &ICamera::sgError, this, [this](int code) {
        if (code == CameraErrorResolution)
            setCurrentResolution(QSizeF(IConfigureService::instance()->cameraResolution()), true);
    }, Qt::QueuedConnection);
    // Another client of the network camera changed its size: only the mark follows.
    connect(ICamera::instance(), &ICamera::sgChangeResolutionFromOtherApp, this,
            [this](QSize size) { setCurrentResolution(QSizeF(size), true); });
}

void IPixRateFrame::CreateUI()
{
    // The buttons come with the first refreshResolutions.
}

QRadioButton* IPixRateFrame::CreateRadioButton(QSizeF size)
{
    QRadioButton* button =
        createStyledRadioButton(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    // The size is read back from this property, never parsed from the button's text.
    button->setProperty("pixrate", size);
    m_buttons.append(button);
    connect(button, &QRadioButton::clicked, this, &IPixRateFrame::slButtonClick);
    return button;
}

void IPixRateFrame::refreshResolutions()
{
    const QSizeF current(IConfigureService::instance()->cameraResolution());
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    if (column) {
        while (QLayoutItem* item = column->takeAt(0)) {
            // Deleting a layout item does not delete its widget, so the button is deleted
            // separately.
            delete item->widget();
            delete item;
        }
        // The old pointers are dangling now and must go before new buttons are appended.
        m_buttons.clear();
    } else {
        // The layout is created on the first run and reused afterwards.
        column = new QVBoxLayout(this);
        const int margin = int(20 * g_scale);
        column->setContentsMargins(margin, margin, margin, margin);
    }
    const QList<QSizeF> sizes = ICamera::instance()->getSupportResolution();
    for (const QSizeF& size : sizes)
        column->addWidget(CreateRadioButton(size));
    // A stored size the camera does not offer gives index -1, which leaves every button unchecked.
    markButton(indexOf(current));
    adjustSize();
}

int IPixRateFrame::indexOf(const QSizeF& size) const
{
    for (int n = 0; n < m_buttons.size(); ++n)
        if (sameSize(m_buttons.at(n)->property("pixrate").toSizeF(), size))
            return n;
    return -1;
}

void IPixRateFrame::markButton(int index)
{
    for (int n = 0; n < m_buttons.size(); ++n) {
        QAbstractButton* button = m_buttons.at(n);
        if (n == index) {
            // Checking one button makes Qt uncheck its auto-exclusive siblings.
            button->setChecked(true);
        } else if (button->isChecked()) {
            // An exclusive radio button cannot be unchecked by program otherwise.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
}

bool IPixRateFrame::setCurrentResolution(const QSizeF& size, bool markOnly)
{
    if (m_buttons.isEmpty())
        return false;
    const int index = indexOf(size);
    // Only a request to apply falls back to the first button. Asked for 1280 x 720 when the list
    // holds only 1920 x 1080, it marks and applies 1920 x 1080, yet returns false.
    if (index < 0 && markOnly) {
        markButton(-1);
        return false;
    }
    QAbstractButton* button = m_buttons.at(qMax(index, 0));
    markButton(qMax(index, 0));
    if (!markOnly)
        emit button->clicked(false);
    return index >= 0;
}

void IPixRateFrame::slButtonClick()
{
    // sender() is null when the slot is called directly instead of by a signal, and then nothing
    // happens.
    auto* button = qobject_cast<QRadioButton*>(sender());
    if (!button)
        return;
    showFrame(false);
    ICamera::instance()->setResolution(QVariant(button->property("pixrate").toSizeF()));
}

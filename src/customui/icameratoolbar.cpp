// The camera tool bar: logo, buttons, row layout and click forwarding.
#include "customui/icameratoolbar.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"

namespace {

QString icon(const char* name)
{
    return QStringLiteral(":/cameratoolbar/cameratoolbar/") + QLatin1String(name);
}

} // namespace

ICameraToolBar::ICameraToolBar(QObject* app, QWidget* parent)
    : IToolBarBase(app, parent)
{
    setFixedHeight(int(100 * g_scale));
    CreateUI();
}

void ICameraToolBar::setButtonEnabled(int id, bool enabled)
{
    enableButton(id, enabled);
}

void ICameraToolBar::setButtonChecked(int id, bool checked)
{
    IIToolButton* b = button(id);
    if (b && b->isCheckable())
        b->setButtonChecked(checked);
}

void ICameraToolBar::CreateUI()
{
    struct Tool
    {
        int id;
        const char* text;
        const char* normal;
        const char* click;
        bool checkable;
    };
    const Tool tools[] = {
        {CameraButton::FocusExposure, QT_TR_NOOP("Focus and Exposure"), "ccameracontrolnormal.svg", "ccameracontrolclick.svg", false},
        {CameraButton::Magnifier, QT_TR_NOOP("Magnifier"), "cmagnifiernormal.svg", "cmagnifierclick.svg", false},
        {CameraButton::Resolution, QT_TR_NOOP("Resolution"), "cpixratenormal.svg", "cpixrateclick.svg", false},
        {CameraButton::ZoomIn, QT_TR_NOOP("Zoom-in"), "caddscalenormal.svg", "caddscaleclick.svg", false},
        {CameraButton::ZoomOut, QT_TR_NOOP("Zoom-out"), "csubscalenormal.svg", "csubscaleclick.svg", false},
        {CameraButton::Rotate, QT_TR_NOOP("Rotate"), "crotatenormal.svg", "crotateclick.svg", false},
        {CameraButton::Freeze, QT_TR_NOOP("Freeze"), "cfreezenormal.svg", "cfreezeclick.svg", true},
        {CameraButton::ColorAdjusting, QT_TR_NOOP("Color-adjusting"), "cparameternormal.svg", "cparameterclick.svg", false},
        {CameraButton::SelfAdapting, QT_TR_NOOP("Self-adapting"), "cresetnormal.svg", "cresetclick.svg", false},
        {CameraButton::AutoEdging, QT_TR_NOOP("Automatic edging"), "autoedgenormal.svg", "autoedgeclick.svg", true},
        {CameraButton::Camera, QT_TR_NOOP("Camera"), "autoedgenormal.svg", "autoedgeclick.svg", false},
        {CameraButton::PictureInPicture, QT_TR_NOOP("Picture-in-picture"), "csmallcameranormal.svg", "csmallcameraclick.svg", false},
        {CameraButton::SplitScreen, QT_TR_NOOP("Split-screen"), "ccomparnormal.svg", "ccomparclick.svg", false},
    };
    QList<IIToolButton*> toolButtons;
    for (const Tool& t : tools)
        toolButtons << CreateButton(t.id, tr(t.text), icon(t.normal), icon(t.click), t.checkable, 85, 60, 8);

    IIToolButton* snap = CreateButton(CameraButton::Snap, tr("Snap"), icon("ccameranormal.svg"),
                                      icon("ccameraclick.svg"), 102, 72, 2);
    IIToolButton* drop = CreateButton(CameraButton::PhotoMode, tr("Photo-mode"), icon("cdropnoranl.svg"),
                                      icon("cdropclick.svg"), 52, 72, 3);
    IIToolButton* record = CreateButton(CameraButton::VideoRecording, tr("Video-Recording"),
                                        icon("cvediorecordnormal.svg"), icon("cvediorecordclick.svg"), true, 154, 72, 16);
    IIToolButton* ocr = CreateButton(CameraButton::Ocr, tr("OCR"), icon("cocrnormal.svg"), icon("cocrclick.svg"), false,
                                     154, 72, 18);
    // The one text that stays untranslated.
    IIToolButton* pdf = CreateButton(CameraButton::Pdf, QStringLiteral("PDF"), icon("cpdfnormal.svg"),
                                     icon("cpdfclick.svg"), false, 154, 72, 18);

    auto* snapPair = new QHBoxLayout;
    snapPair->setSpacing(0);
    snapPair->addWidget(snap);
    snapPair->addWidget(drop);

    const QList<int> hiddenIds = {CameraButton::Magnifier, CameraButton::ZoomIn,       CameraButton::ZoomOut,
                                  CameraButton::Rotate,    CameraButton::SelfAdapting, CameraButton::Camera};
    for (int id : hiddenIds)
        button(id)->hide();

    auto* logo = new QLabel(this);
    logo->setFixedSize(int(180 * g_scale), int(80 * g_scale));
    logo->setPixmap(QPixmap(QStringLiteral(":/root/root/logo.png")));

    auto* row = new QHBoxLayout;
    const int gapBefore = int(10 * g_scale);
    const int gapAfter = int(3 * g_scale);
    row->addSpacing(gapBefore);
    row->addWidget(logo);
    row->addSpacing(gapAfter);
    for (IIToolButton* b : qAsConst(toolButtons))
        row->addWidget(b);
    row->addStretch();
    row->addLayout(snapPair);
    row->addWidget(record);
    row->addWidget(ocr);
    row->addWidget(pdf);
    row->addStretch();

    // The style's spacing between the row's items, narrowed so that the row never needs more
    // than the screen's width (at 1366 pixels the items alone nearly fill it).
    int fixedWidth = gapBefore + logo->width() + gapAfter + snap->width() + drop->width() + record->width()
                     + ocr->width() + pdf->width();
    int gaps = 4; // logo to the tools, tools to the Snap pair, pair to the three wide buttons
    for (IIToolButton* b : qAsConst(toolButtons)) {
        // Not isHidden(): a button without a parent yet counts as hidden until shown.
        if (!hiddenIds.contains(b->buttonId().toInt())) {
            fixedWidth += b->width();
            ++gaps;
        }
    }
    int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (spacing < 0)
        spacing = style()->layoutSpacing(QSizePolicy::ToolButton, QSizePolicy::ToolButton, Qt::Horizontal);
    if (spacing < 0)
        spacing = 6;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        spacing = qBound(0, (screen->availableGeometry().width() - fixedWidth) / gaps, spacing);
    row->setSpacing(spacing);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    column->addLayout(row);
    column->addStretch();
}

IIToolButton* ICameraToolBar::CreateButton(const QVariant& id, const QString& text, const QString& normalIcon,
                                           const QString& clickIcon, int width, int height, int corners)
{
    auto* b = new IIToolButton(id, text, normalIcon, clickIcon, width, height, corners, 8);
    enter(id.toInt(), b);
    return b;
}

IIToolButton* ICameraToolBar::CreateButton(const QVariant& id, const QString& text, const QString& normalIcon,
                                           const QString& clickIcon, const bool& checkable, int width, int height,
                                           const int& padding)
{
    auto* b = new IIToolButton(id, text, normalIcon, clickIcon, int(10 * g_scale), checkable, width, height, padding);
    enter(id.toInt(), b);
    return b;
}

void ICameraToolBar::enter(int id, IIToolButton* button)
{
    addButton(id, button);
    connect(button, &IIToolButton::sgButtonClick, this, &IToolBarBase::sgButtonClick);
}

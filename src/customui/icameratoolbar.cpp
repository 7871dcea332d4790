// The camera tool bar: logo, buttons, row layout and click forwarding.
#include "customui/icameratoolbar.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <iterator>

#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"

namespace {

QString icon(const char* name)
{
    return QStringLiteral(":/cameratoolbar/cameratoolbar/") + QLatin1String(name);
}

// Design widths of the buttons and of the row's fixed parts.
constexpr int kToolWidth = 85;
constexpr int kSnapWidth = 102;
constexpr int kDropWidth = 52;
constexpr int kWideWidth = 154;
constexpr int kLogoWidth = 180;
constexpr int kGapBeforeLogo = 10;
constexpr int kGapAfterLogo = 3;

// How the row fits a screen of the given width with its shown tools: the spacing between its
// items, and the factor on the buttons' design widths (1 where they fit as designed).
struct RowFit
{
    int spacing = 0;
    double widthFactor = 1.0;
};

RowFit fitRow(int available, int shownTools, int styleSpacing)
{
    const auto scaled = [](double design) { return int(design * g_scale); };
    const int fixed = scaled(kGapBeforeLogo) + scaled(kLogoWidth) + scaled(kGapAfterLogo);
    const int buttons = shownTools * scaled(kToolWidth) + scaled(kSnapWidth) + scaled(kDropWidth) + 3 * scaled(kWideWidth);
    // Logo to the tools, between the tools, tools to the Snap pair, the pair to the wide buttons.
    const int gaps = shownTools + 4;
    // At least this much between two buttons, and in each of the row's two stretches, so that
    // the last button stands clear of the screen's edge.
    const int minGap = qMax(3, scaled(6));
    RowFit fit;
    fit.spacing = styleSpacing;
    if (fixed + buttons + gaps * fit.spacing + 2 * minGap <= available)
        return fit;
    fit.spacing = qMax(minGap, (available - fixed - buttons - 2 * minGap) / gaps);
    const int room = available - fixed - gaps * fit.spacing - 2 * minGap;
    if (buttons > room && buttons > 0)
        fit.widthFactor = qMax(0.5, double(room) / buttons);
    return fit;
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
    const QList<int> hiddenIds = {CameraButton::Magnifier, CameraButton::ZoomIn,       CameraButton::ZoomOut,
                                  CameraButton::Rotate,    CameraButton::SelfAdapting, CameraButton::Camera};

    // The row as designed needs about 1400 pixels at the UI scale of a 1366-pixel screen (0.962):
    // on a screen narrower than the row the spacing shrinks to a small gap, then the buttons
    // narrow (their height and icons stay), so that every button shows whole, apart from its
    // neighbours and clear of the screen's edge.
    int styleSpacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    if (styleSpacing < 0)
        styleSpacing = style()->layoutSpacing(QSizePolicy::ToolButton, QSizePolicy::ToolButton, Qt::Horizontal);
    if (styleSpacing < 0)
        styleSpacing = 6;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().width() : int(1920 * g_scale);
    const int shownTools = int(std::size(tools)) - hiddenIds.size();
    const RowFit fit = fitRow(available, shownTools, styleSpacing);
    const auto width = [&fit](int design) { return int(design * fit.widthFactor); };

    QList<IIToolButton*> toolButtons;
    for (const Tool& t : tools)
        toolButtons << CreateButton(t.id, tr(t.text), icon(t.normal), icon(t.click), t.checkable, width(kToolWidth), 60, 8);

    IIToolButton* snap = CreateButton(CameraButton::Snap, tr("Snap"), icon("ccameranormal.svg"),
                                      icon("ccameraclick.svg"), width(kSnapWidth), 72, 2);
    IIToolButton* drop = CreateButton(CameraButton::PhotoMode, tr("Photo-mode"), icon("cdropnoranl.svg"),
                                      icon("cdropclick.svg"), width(kDropWidth), 72, 3);
    IIToolButton* record = CreateButton(CameraButton::VideoRecording, tr("Video-Recording"),
                                        icon("cvediorecordnormal.svg"), icon("cvediorecordclick.svg"), true,
                                        width(kWideWidth), 72, 16);
    IIToolButton* ocr = CreateButton(CameraButton::Ocr, tr("OCR"), icon("cocrnormal.svg"), icon("cocrclick.svg"), false,
                                     width(kWideWidth), 72, 18);
    // The one text that stays untranslated.
    IIToolButton* pdf = CreateButton(CameraButton::Pdf, QStringLiteral("PDF"), icon("cpdfnormal.svg"),
                                     icon("cpdfclick.svg"), false, width(kWideWidth), 72, 18);

    auto* snapPair = new QHBoxLayout;
    snapPair->setSpacing(0);
    snapPair->addWidget(snap);
    snapPair->addWidget(drop);

    for (int id : hiddenIds)
        button(id)->hide();

    auto* logo = new QLabel(this);
    logo->setFixedSize(int(kLogoWidth * g_scale), int(80 * g_scale));
    logo->setPixmap(QPixmap(QStringLiteral(":/root/root/logo.png")));

    auto* row = new QHBoxLayout;
    const int gapBefore = int(kGapBeforeLogo * g_scale);
    const int gapAfter = int(kGapAfterLogo * g_scale);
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
    row->setSpacing(fit.spacing);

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

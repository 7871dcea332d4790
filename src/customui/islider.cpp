/*
 * Draws a slider entirely through a generated Qt style sheet, with no painting code of its own.
 * Both constructors finish by building the sheet for the normal colours; the one with a multiplier
 * stores it first, because every size is derived from it. The UI scale is read at each build, so a
 * changed scale shows only after updateStyleSheet has run again. The inverted state is not stored,
 * and each call has to pass it anew.
 */
#include "customui/islider.h"

#include <QColor>

#include "customui/uiscale.h"

ISlider::ISlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    updateStyleSheet(false);
}

ISlider::ISlider(int sizeMultiplier, Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
    , m_sizeMultiplier(sizeMultiplier)
{
    updateStyleSheet(false);
}

void ISlider::updateStyleSheet(const bool& inverted)
{
    const double k = g_scale;
    const int m = m_sizeMultiplier;
    // Each size is cut to whole pixels. At a scale of 1.25 and a multiplier of 1 the handle is 25,
    // the groove int(7.5) = 7 and the inset 12, which gives a page radius of 3, a handle margin of
    // -9 and a handle radius of 11.
    const int handle = int(20 * k * m);
    const int groove = int(6 * k * m);
    const int inset = int(10 * k * m);
    const int pageRadius = groove / 2;
    // Qt places the handle inside the groove; the negative margin lets it stand out on both sides.
    const int handleMargin = -((handle - groove) / 2);
    const int handleRadius = handle / 2 - 1;
    const QString accent = QColor(69, 198, 214).name();
    const QString radius = QString::number(pageRadius);

    QString sheet = QStringLiteral("QSlider{background-color: transparent;}");
    sheet += QStringLiteral("QSlider::groove:horizontal    {         border: none;          height: %1px;"
                            "                 margin: 0px 0;             left: %2px; right: %2px;     }")
                 .arg(groove)
                 .arg(inset);
    sheet += QStringLiteral("QSlider::groove:Vertical    {         border: none;          width: %1px;"
                            "                 margin: 0px 0;             top: %2px; bottom: %2px;     }")
                 .arg(groove)
                 .arg(inset);
    // Sub-page is the part left of a horizontal handle but above a vertical one. A vertical slider
    // normally grows upwards, so its value part is the add-page and the accent changes sides.
    if (!inverted) {
        sheet += QStringLiteral("QSlider::sub-page:horizontal        {            background: %2;"
                                "            border: none;            border-radius: %1px;        }")
                     .arg(radius, accent);
        sheet += QStringLiteral("QSlider::add-page:horizontal        {            background: gray;"
                                "            border: none;            border-radius: %1px;        }")
                     .arg(radius);
        sheet += QStringLiteral("QSlider::sub-page:Vertical            {                background: gray;"
                                "                border: none;                border-radius: %1px;"
                                "            }")
                     .arg(radius);
        sheet += QStringLiteral("QSlider::add-page:Vertical        {            background: %2;"
                                "            border: none;            border-radius: %1px;        }")
                     .arg(radius, accent);
    } else {
        sheet += QStringLiteral("QSlider::sub-page:horizontal        {            background: gray;"
                                "            border: none;            border-radius: %1px;        }")
                     .arg(radius);
        sheet += QStringLiteral("QSlider::add-page:horizontal        {            background: %2;"
                                "            border: none;            border-radius: %1px;        }")
                     .arg(radius, accent);
    }
    sheet += QStringLiteral("QSlider::handle    {        border: 0px ;         width: %1px;        height: %1px;"
                            "        margin: %2px %2px %2px %2px;        background-color:white;"
                            "         border-radius: %3px;             }")
                 .arg(QString::number(handle), QString::number(handleMargin), QString::number(handleRadius));
    // Replaces the whole previous sheet, so no rule from the other colour mode is left behind.
    setStyleSheet(sheet);
}

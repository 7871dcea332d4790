/*
 * Stores each setting first and then emits the signal, so a slot that reads the getter already
 * sees the new value. The ink and eraser setters return early when nothing changes, which also
 * stops a slot that writes the same value back from looping. The figure setters announce every
 * call. The busy flag, text item and last input are stored silently.
 */
#include "board/model/iboardstate.h"

#include <QtGlobal>

IBoardState::IBoardState(QObject* parent)
    : QObject(parent)
{
    // Queued connections and QVariant handle the enum through its metatype, so it is registered
    // before this object can emit.
    qRegisterMetaType<IBoardState::NotifyStatePropertyType>();
}

void IBoardState::setInkOpacity(int opacity)
{
    if (opacity == m_inkOpacity)
        return;
    m_inkOpacity = opacity;
    emit notifyStateChanged(InkOpacity, opacity);
}

void IBoardState::setInkColor(const QColor& color)
{
    if (color == m_inkColor)
        return;
    m_inkColor = color;
    emit notifyStateChanged(InkColor, color);
}

void IBoardState::setInkThickness(int thickness)
{
    const qreal value = thickness;
    if (value == m_inkThickness)
        return;
    m_inkThickness = value;
    // Sent as a double although the parameter is an int, so the payload matches the type of the
    // inkThickness property.
    emit notifyStateChanged(InkThickness, double(value));
}

void IBoardState::setInkTexture(const QString& path, const QString& name)
{
    if (path == m_inkTexturePath)
        return;
    m_inkTexturePath = path;
    m_inkTextureName = name;
    // Loads the image at once. If that fails the pixmap is null, yet the path and name are kept
    // and the signal still goes out.
    m_inkTexture = QPixmap(path);
    emit notifyStateChanged(InkTexture, path);
}

void IBoardState::setFigureForeground(const QColor& color)
{
    m_figureForeground = color;
    emit notifyStateChanged(FigureForeground, color);
}

void IBoardState::setFigureBackground(const QColor& color)
{
    m_figureBackground = color;
    emit notifyStateChanged(FigureBackground, color);
}

void IBoardState::setFigureThickness(int thickness)
{
    m_figureThickness = thickness;
    emit notifyStateChanged(FigureThickness, thickness);
}

void IBoardState::setPointEraserSize(const QSizeF& size)
{
    // Both sides are compared with a relative tolerance, so rounding noise is not announced, while
    // a change of one side alone is.
    if (qFuzzyCompare(size.width(), m_pointEraserSize.width())
        && qFuzzyCompare(size.height(), m_pointEraserSize.height()))
        return;
    m_pointEraserSize = size;
    emit notifyStateChanged(PointEraserSize, size);
}

void IBoardState::setBusy(bool busy)
{
    m_busy = busy;
}

void IBoardState::setCurrentTextItem(QGraphicsTextItem* item)
{
    m_currentTextItem = item;
}

void IBoardState::setLastInput(const IDeviceInput& input)
{
    m_lastInput = input;
}

/*
 * Gives the drawing tools one shared place for their settings, with a single signal for all of
 * them: the enum value says which setting it was and the QVariant carries the new value. Writes
 * through the Qt properties end in the same setters as direct calls, so they are announced alike.
 * The busy flag, the current text item and the last input have no enum value and must be read when
 * needed.
 */
#ifndef IBOARDSTATE_H
#define IBOARDSTATE_H

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QGraphicsTextItem>

#include "board/model/ideviceinput.h"


// The drawing settings that the tools read: pen, figure and eraser. Every change of a setting is
// announced with notifyStateChanged.
class IBoardState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int inkOpacity READ inkOpacity WRITE setInkOpacity)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor)
    Q_PROPERTY(double inkThickness READ inkThickness WRITE setInkThicknessValue)
    Q_PROPERTY(QColor figureForeground READ figureForeground WRITE setFigureForeground)
    Q_PROPERTY(QColor figureBackground READ figureBackground WRITE setFigureBackground)
    Q_PROPERTY(int figureThickness READ figureThickness WRITE setFigureThickness)
    Q_PROPERTY(QSizeF pointEraserSize READ pointEraserSize WRITE setPointEraserSize)

public:
    // Tells the receiver how to unpack the QVariant: int for InkOpacity and FigureThickness,
    // double for InkThickness, QColor for the three colours, QSizeF for PointEraserSize.
    // InkTexture carries the path as a QString; the name and pixmap have to be fetched with the
    // getters.
    enum NotifyStatePropertyType {
        InkOpacity = 0,
        InkColor = 1,
        InkThickness = 2,
        InkTexture = 3,
        FigureForeground = 4,
        FigureBackground = 5,
        FigureThickness = 6,
        PointEraserSize = 7
    };
    Q_ENUM(NotifyStatePropertyType)

    explicit IBoardState(QObject* parent = nullptr);

    int inkOpacity() const { return m_inkOpacity; }
    qreal inkThickness() const { return m_inkThickness; }
    int figureThickness() const { return m_figureThickness; }
    QColor inkColor() const { return m_inkColor; }
    QColor figureForeground() const { return m_figureForeground; }
    QColor figureBackground() const { return m_figureBackground; }
    QString inkTexturePath() const { return m_inkTexturePath; }
    QString inkTextureName() const { return m_inkTextureName; }
    QPixmap inkTexture() const { return m_inkTexture; }
    QSizeF pointEraserSize() const { return m_pointEraserSize; }
    bool isBusy() const { return m_busy; }
    // Refers to the stored member, so its contents change with the next setLastInput(). Copy it to
    // keep an input for longer.
    const IDeviceInput& lastInput() const { return m_lastInput; }
    // Null when no item was set or when the item has since been destroyed, so test the result
    // before use.
    QGraphicsTextItem* currentTextItem() const { return m_currentTextItem; }

    void setInkOpacity(int opacity);
    void setInkColor(const QColor& color);
    void setInkThickness(int thickness);
    void setInkTexture(const QString& path, const QString& name);
    void setFigureForeground(const QColor& color);
    void setFigureBackground(const QColor& color);
    void setFigureThickness(int thickness);
    void setPointEraserSize(const QSizeF& size);
    void setBusy(bool busy);
    void setCurrentTextItem(QGraphicsTextItem* item);
    void setLastInput(const IDeviceInput& input);

signals:
    // The enum is written with its class name because moc records the parameter type as text, and
    // that text has to match the registered type.
    void notifyStateChanged(IBoardState::NotifyStatePropertyType type, QVariant value);

private:
    // The property takes a double; the thickness is kept as a whole number.
    void setInkThicknessValue(double thickness) { setInkThickness(int(thickness)); }

    int m_inkOpacity = 255;
    // A qreal that setInkThickness() fills only with whole numbers: writing 7.9 to the property
    // stores 7.0.
    qreal m_inkThickness = 10.0;
    int m_figureThickness = 0;
    QColor m_inkColor = QColor(Qt::black);
    // Both figure colours start as invalid QColors and stay so until their setters are called.
    QColor m_figureForeground;
    QColor m_figureBackground;
    QString m_inkTexturePath;
    QString m_inkTextureName;
    QPixmap m_inkTexture;
    // A negative size is invalid in Qt, which marks the eraser size as not yet set.
    QSizeF m_pointEraserSize = QSizeF(-1, -1);
    bool m_busy = false;
    IDeviceInput m_lastInput;
    // Guarded: the text item may be destroyed while the state still names it.
    QPointer<QGraphicsTextItem> m_currentTextItem;
};

#endif // IBOARDSTATE_H

#ifndef IBOARD_H
#define IBOARD_H

#include <QGraphicsView>
#include <QSizeF>

// The annotation board: a view over the current page with the camera picture behind it.
class IBoard : public QGraphicsView
{
    Q_OBJECT
public:
    explicit IBoard(QWidget* parent = nullptr);

    // Size of the camera picture that the board shows.
    virtual void setSourceSize(qreal width, qreal height);
    virtual QSizeF sourceSize() const;

protected:
    QSizeF m_sourceSize;
};

#endif // IBOARD_H

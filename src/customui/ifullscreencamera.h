#ifndef IFULLSCREENCAMERA_H
#define IFULLSCREENCAMERA_H

// The full-screen camera window: a frameless, always-on-top tool window that keeps a picture and
// hides itself on a left double click.

#include <QImage>
#include <QLabel>

// Not used by the program; kept as the full-screen camera view. Exercised by tst_spareviews.
// Keeps the last picture given (sharing its pixels) but shows nothing of it by itself: an owner
// that wants it on the screen sets the label's content and shows the window full screen. Nothing
// in the program makes one. GUI thread only.
class IFullScreenCamera : public QLabel
{
    Q_OBJECT
public:
    explicit IFullScreenCamera(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }

public slots:
    // Keeps the picture; nothing is repainted.
    virtual void setImage(const QImage& image);
    // A copy of the given picture turned by angle degrees, with the kept picture painted over it
    // at (0, 0) (source over, antialiased).
    virtual QImage turnedImage(const QImage& image, const double& angle);

signals:
    // The user closed the window (a left double click).
    void sgShutDown();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QImage m_image;
};

#endif // IFULLSCREENCAMERA_H

// The partial-capture selector: a dimmed layer over the camera picture with a movable,
// resizable selection and a small Back / Select bar in its lower right corner.
#ifndef ICAPTUREFRAME_H
#define ICAPTUREFRAME_H

#include <QVariant>

#include "customui/ifreezonewidget.h"

class IIToolButton;

// A child of the main window laid over the picture shown at 100 %. While it shows, the title
// bar and the three tool bars take no input (the gallery does). Back hides it; Select stores
// the selection in g_freeCaptureRect (its own coordinates) and takes the picture, which the
// capture road crops to the selection. Created once, kept hidden between uses; GUI thread only.
class ICaptureFrame : public IFreeZoneWidget
{
    Q_OBJECT
public:
    ICaptureFrame(QObject* app, QWidget* parent);

    // Shows the selector at the stored selection (or the centred default) with its bar, or
    // hides it; the window's bars follow (disabled while it shows).
    void showFrame(const bool& show) override;

    // The bar, for tests and screenshots.
    QWidget* toolBar() const { return m_pToolBar; }
    IIToolButton* button(int id) const;

public slots:
    // Places the bar inside the selection's lower right corner and shows it, or hides it.
    virtual void placeToolBar(const bool& show);
    virtual void CreateUI();
    virtual IIToolButton* CreateButton(const QVariant& id, const QString& text, const QString& normalIcon,
                                       const QString& clickIcon, const int& radius, const bool& checkable,
                                       int width, int height, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    virtual void onButtonClick(bool checked, QVariant id);

    QWidget* m_pToolBar = nullptr;
    QObject* m_pApp = nullptr;
};

#endif // ICAPTUREFRAME_H

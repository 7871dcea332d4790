#ifndef IBOARD_H
#define IBOARD_H

#include <QCursor>
#include <QException>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSizeF>

#include <functional>
#include <memory>

#include "board/model/ideviceinput.h"
#include "board/model/kt_iboard_enum.h"

class ITimeMsgBox;
class IAbstractFrame;
class IBoardState;
class IElement;
class IModeBase;
class IModeManager;
class ISceneElementFrame;
class ISlide;
class BoardStrokeLayer;

// The error that the board raises for a page index outside its list.
class IBoardException : public QException
{
public:
    explicit IBoardException(const QString& text);
    void raise() const override { throw *this; }
    IBoardException* clone() const override { return new IBoardException(*this); }
    const char* what() const noexcept override { return m_text.constData(); }
    QString text() const { return QString::fromUtf8(m_text); }

private:
    QByteArray m_text;
};

// The annotation board: a view over the current page with the camera picture behind it.
//
// The board owns its board state, its mode manager and its zoom toast. It does not own the pages
// it is given; the pages it makes itself (clearBoard, deleting the last page) are its children
// and live as long as the board. A page that is destroyed elsewhere leaves the board's list.
// The background item belongs to the page it is on; an item that setBackgroundItem replaces is
// taken off its page and handed back to the caller.
//
// The implementation is split by part: iboard.cpp (construction, tools, frames, item tests),
// iboardpages.cpp, iboardview.cpp, iboardrender.cpp and iboardinput.cpp.
class IBoard : public QGraphicsView
{
    Q_OBJECT
public:
    // Makes the element frame on first use when the main window has given none.
    using ElementFrameFactory = std::function<IAbstractFrame*(IBoard* board)>;

    // Construction and start state, tools, frames and item tests (iboard.cpp).
    explicit IBoard(QWidget* parent = nullptr);
    IBoard(void* context, QWidget* parent);
    ~IBoard() override;
    // Makes the board state with its start values, the mode manager with every tool and the
    // zoom toast.
    virtual void init();

    void setContext(void* context);
    void* context() const { return m_context; }

    // Gives a board state the values that a new board starts with.
    static void applyStartState(IBoardState* state);

    // Tools.
    void setMode(KT_IBOARD_ENUM::ModeType type);
    void setMode(IModeBase* mode);
    void setModeSilently(KT_IBOARD_ENUM::ModeType type);
    IModeBase* currentMode() const;
    KT_IBOARD_ENUM::ModeType currentModeType() const;
    IModeManager* modeManager() const { return m_modeManager; }
    IBoardState* boardState() const { return m_boardState; }
    void setViewCursor(const QCursor& cursor);
    // Leaves the cursor unchanged when the picture does not load.
    void setViewCursor(const QString& pixmapPath);

    // Frames.
    void setElementFrame(IAbstractFrame* frame);
    // The element frame; made through the factory (and hidden) when none was given.
    IAbstractFrame* elementFrame();
    static void setElementFrameFactory(const ElementFrameFactory& factory);
    // The current page's text frame.
    ISceneElementFrame* textFrame();
    // Text items go to the text frame, other items to the element frame.
    void attachItemToFrame(QGraphicsItem* item, bool selected);
    void attachItemsToFrame(const QList<QGraphicsItem*>& items, bool selected);
    // Hides both frames, hands their items back to the page and ends text editing.
    void hideFrames();

    // Item tests.
    static bool isElementItem(QGraphicsItem* item);
    static bool isElementLocked(IElement* element);
    bool isItemExcluded(QGraphicsItem* item) const;

    // Pages: adding, deleting and switching pages, the current page, clearing (iboardpages.cpp).
    void insertSlide(ISlide* slide, int index, bool makeCurrent);
    void appendSlide(ISlide* slide, bool makeCurrent);
    void showScene(ISlide* slide);
    ISlide* currentSlide() const { return m_currentSlide; }
    const QList<ISlide*>& slides() const { return m_slides; }
    ISlide* slideAt(int index) const;
    ISlide* slideById(const QString& id) const;
    // Index of the first page with the same id.
    int indexOfSlide(ISlide* slide) const;
    // List position of that very page.
    int slideIndex(ISlide* slide) const;
    bool isValidSlideIndex(int index) const;
    // Throws IBoardException("slide not exist") for a page the board does not hold.
    void setCurrentSlide(int index);
    void setCurrentSlide(ISlide* slide);
    void nextSlide();
    void previousSlide();
    // Takes the page out of the list; the board always keeps at least one page.
    void deleteSlide(int index);
    void deleteSlide(ISlide* slide);
    // Shows a new, empty page and takes every other page out of the list.
    void clearBoard();

    // View transform: zoom, rotation, scroll, fitting, margins, mapping (iboardview.cpp).
    // Centres the picture in the area that the main window's bars leave free.
    void centerOnBackground();
    void rotateView(qreal degrees);
    void panView(qreal dx, qreal dy);
    qreal currentScale() const;
    // Scales the view by factor, keeping the scale within 0.05..10, and shows the zoom as a percentage
    // in the program's language ("58%", "%58").
    void zoomView(qreal factor);
    // Back to scale 1 without the toast, and a zoom toast still shown goes (asked for by the
    // overlays laid over the picture).
    void zoomToOriginal();
    void resetView();
    int rotationAngle() const { return m_rotationAngle; }
    // Enters or leaves the fit of the picture to the whole screen; emits sgIsFullScreen.
    void toggleFullScreen();
    bool isFullScreenFit() const { return m_fullScreen; }
    void setDisplaySize(const QSizeF& size);
    QSizeF displaySize() const { return m_displaySize; }
    virtual void setSourceSize(qreal width, qreal height);
    void setSourceSize(const QSizeF& size);
    virtual QSizeF sourceSize() const;
    void setViewMargins(int m0, int m1, int m2, int m3, int m4);
    QList<int> viewMargins() const;
    // The part of the view that the window's bars leave open, in view pixels: the view inside
    // its parent, less the gallery, side bar, title bar and camera bar margins (m1 to m4 of
    // setViewMargins) while the bars show; all of it in the full-screen fit.
    QRect openArea() const;
    // The part of the picture that shows in the open area less `inset` view pixels along each of
    // its edges, in scene coordinates (the bounding rectangle of that part when the view is
    // turned); empty without a picture.
    QRectF openPictureRect(int inset = 0) const;
    // The view point of openPictureRect(inset) nearest to a view point, whole pixels on the
    // picture; the point itself when nothing of the picture shows.
    QPoint nearestOpenPicturePoint(const QPoint& viewPos, int inset = 0) const;
    // Where a note typed with the text tool is kept (ITextElement::setKeptInside): the open
    // picture less the reach of the text frame's handles at the current scale.
    QRectF keptTextArea();
    // The note being edited in the current page's text frame, if it is kept inside an area,
    // takes keptTextArea as it is now, so that the line being typed shows; the frame and its
    // format bar follow. Every change of the view calls it (zoom, turn, pan, full screen, the
    // view's or its window's size, the margins), and so does the start of an edit.
    void keepEditedTextInView();
    // The free part of the screen (global coordinates) at whose top the zoom toast stands: what
    // the area function gives (the main window's, which knows the panes over the board), else
    // the open area.
    void setZoomToastArea(const std::function<QRect()>& area);
    QRect zoomToastArea() const;
    // mapToScene of the view point cut to whole pixels.
    QPointF mapToSceneTruncated(const QPointF& viewPos) const;
    // mapToScene and mapToGlobal of the view point rounded to whole pixels.
    QPointF mapToSceneRounded(const QPointF& viewPos) const;
    QPoint mapToGlobalRounded(const QPointF& viewPos) const;
    // The topmost item of the current page under the view point.
    QGraphicsItem* itemAtViewPos(const QPointF& viewPos) const;

    // Rendering: the background and camera picture, the board as a picture (iboardrender.cpp).
    virtual void setBackgroundItem(QGraphicsItem* item);
    virtual QGraphicsItem* backgroundItem() const;
    // The background item's position with the size of its bounding rectangle.
    virtual QRectF backgroundRect() const;
    // The picture's rectangle on the screen (global coordinates).
    virtual QRectF backgroundScreenRect() const;
    // Camera picture: every live frame goes to the background item; the view is centred on the
    // picture again only when the picture's size changes.
    void setBackgroundImage(const QImage& image);
    QSizeF backgroundImageSize() const { return m_backgroundImageSize; }
    // The background item stops sharing pixel memory with the camera.
    void detachBackgroundImage();
    // The page's elements over the picture area, scaled by (sx, sy), on a transparent image; no
    // camera picture, no frames, no selection marks.
    virtual QImage renderBoardImage(qreal sx, qreal sy);
    // Whether any element of the page would show over the picture area (else the rendered
    // annotations are all transparent).
    bool hasDrawingOverPicture() const;
    // Whether the finished path elements are painted from one kept layer (on by default) or one
    // by one; switching drops the layer.
    void setStrokeLayerEnabled(bool enabled);
    bool isStrokeLayerEnabled() const { return m_strokeLayerEnabled; }

signals:
    // Tools.
    void sgBeforeModeChanged();
    void sgAfterModeChanged();
    // Pages.
    void sgBeforeSlideChanged();
    void sgAfterSlideChanged();
    void sgBeforeBoardClear();
    void sgAfterBoardClear();
    void sgBeforeSlideInsert(int currentIndex, int index);
    void sgAfterSlideInsert(int currentIndex, int index);
    void sgBeforeSlideDelete(ISlide* slide);
    void sgAfterSlideDelete(ISlide* slide);
    // View transform.
    void sgIsFullScreen(bool fullScreen);
    // Input.
    void sgClickOnBoard();
    void sgDropEvent(QDropEvent* event);

protected:
    // View transform (iboardview.cpp).
    // Shows the zoom text ("N%") in the board's own toast for one second, centred across the
    // top of zoomToastArea, clear of the picture's middle and of what lies over it; then it fades
    // out.
    virtual void showZoomText(const QString& text);

    // Rendering (iboardrender.cpp): the finished path elements come from the stroke layer.
    void paintEvent(QPaintEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                   const QStyleOptionGraphicsItem options[]) override;

    // Input: mouse, wheel, gesture and drag-and-drop events (iboardinput.cpp).
    bool event(QEvent* event) override;
    // The window's size decides the open area: a resize of the parent is a change of the view.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // State shared by every part.
    IBoardState* m_boardState = nullptr;
    QList<ISlide*> m_slides;
    ISlide* m_currentSlide = nullptr;
    IModeManager* m_modeManager = nullptr;
    void* m_context = nullptr;
    QSizeF m_sourceSize = QSizeF(1920, 1080);

private:
    // Frames.
    IAbstractFrame* m_elementFrame = nullptr;

    // Pages: a page destroyed elsewhere leaves the list through these connections.
    void watchSlide(ISlide* slide);
    void forgetSlide(ISlide* slide);
    ISlide* makeSlide();
    QHash<ISlide*, QMetaObject::Connection> m_watchedSlides;

    // View transform.
    void showZoomPercent();
    // zoomView without the toast.
    void scaleView(qreal factor);
    std::function<QRect()> m_zoomToastArea;
    int m_rotationAngle = 0;
    ITimeMsgBox* m_toast = nullptr;
    int m_margins[5] = {0, 0, 0, 0, 0};
    QSizeF m_displaySize;
    bool m_fullScreen = false;
    qreal m_savedScale = 1.0;
    qreal m_savedAngle = 0.0;
    qreal m_savedBackgroundX = 0.0;
    qreal m_savedBackgroundY = 0.0;

    // Rendering.
    void renderElements(QPainter* painter, const QRectF& target, const QRectF& source);
    // The viewport pixels the background item paints fully opaque in this paint (logical
    // coordinates); empty when that is not certain.
    QRect pictureCoveredRect() const;
    QGraphicsItem* m_backgroundItem = nullptr;
    ISlide* m_backgroundSlide = nullptr;
    QSizeF m_backgroundImageSize = QSizeF(0, 0);
    std::unique_ptr<BoardStrokeLayer> m_strokeLayer;
    QRegion m_paintRegion;  // the region of the paint event being handled
    bool m_inPaintEvent = false;
    bool m_strokeLayerEnabled = true;

    // Input.
    // The press steps shared by a press and the second press of a double click.
    void handlePress(QMouseEvent* event, bool doubleClick);
    // Hands the tool the release of a stroke whose button is no longer down.
    void endLostPress();
    bool isOnPicture(const QPoint& viewPos) const;
    static QPoint roundedPos(const QMouseEvent* event);
    bool m_pressOnText = false;
    bool m_dragArmed = false;
    QPoint m_lastDragPoint;
    bool m_inputOnPicture = false;
    IDeviceInput m_lastRecord;
    bool m_pinchDone = false;
    // Vertical wheel movement not yet turned into a zoom step (120 units a step).
    int m_wheelRemainder = 0;
};

#endif // IBOARD_H

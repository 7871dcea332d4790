#ifndef IBOARD_H
#define IBOARD_H

#include <QCursor>
#include <QGraphicsView>
#include <QList>
#include <QSizeF>

#include "kt_iboard_enum.h"

class IBoardState;
class IModeBase;
class IModeManager;
class ISlide;

// The annotation board: a view over the current page with the camera picture behind it.
// The board owns its board state and its mode manager; it does not own its pages.
class IBoard : public QGraphicsView
{
    Q_OBJECT
public:
    explicit IBoard(QWidget* parent = nullptr);
    IBoard(void* context, QWidget* parent);
    ~IBoard() override;

    // Makes the board state with its start values and the mode manager with every tool.
    virtual void init();
    void setContext(void* context);
    void* context() const { return m_context; }

    // Gives a board state the values that a new board starts with.
    static void applyStartState(IBoardState* state);

    // Pages.
    void insertSlide(ISlide* slide, int index, bool makeCurrent);
    void appendSlide(ISlide* slide, bool makeCurrent);
    void showScene(ISlide* slide);
    ISlide* currentSlide() const { return m_currentSlide; }
    const QList<ISlide*>& slides() const { return m_slides; }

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

    // Size of the camera picture that the board shows.
    virtual void setSourceSize(qreal width, qreal height);
    void setSourceSize(const QSizeF& size);
    virtual QSizeF sourceSize() const;

signals:
    void sgBeforeSlideChanged();
    void sgAfterSlideChanged();
    void sgBeforeModeChanged();
    void sgAfterModeChanged();
    void sgBeforeSlideInsert(int currentIndex, int index);
    void sgAfterSlideInsert(int currentIndex, int index);

protected:
    IBoardState* m_boardState = nullptr;
    QList<ISlide*> m_slides;
    ISlide* m_currentSlide = nullptr;
    IModeManager* m_modeManager = nullptr;
    void* m_context = nullptr;
    QSizeF m_sourceSize = QSizeF(1920, 1080);
};

#endif // IBOARD_H

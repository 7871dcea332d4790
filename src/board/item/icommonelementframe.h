#ifndef ICOMMONELEMENTFRAME_H
#define ICOMMONELEMENTFRAME_H

#include <QList>
#include <QPixmap>
#include <QString>

#include "board/item/ielementframe.h"

class IElement;

// The element frame that the board shows: picture icons on the rotation and corner handles, a
// padlock on a locked frame, and room around the frame for them. Reports the held elements
// when the user unlocks them.
class ICommonElementFrame : public IElementFrame
{
    Q_OBJECT
public:
    explicit ICommonElementFrame(QWidget* parent);
    ~ICommonElementFrame() override;

    void setFrameSize(qreal width, qreal height) override;
    void paintHandles(QPainter* painter) override;
    // false hides the frame; true does nothing (only showOnItems shows it).
    void setFrameVisible(bool visible) override;
    // With notify, and a parent widget, every held item is reported as changed.
    void lockItems(bool notify) override;
    void unlockItems(bool notify) override;
    FrameHandle hitTestHandle(const QPoint& pos) override;

    // The icon drawn for a handle (empty when its picture did not load).
    QPixmap handleIcon(FrameHandle handle) const { return m_icons[handle]; }

signals:
    void sgItemPropertyChanged(IElement* elem);
    void sgSetBackgroundImage(IElement* elem);
    void sgAttachSoundFile(IElement* elem, QString sourceFile, bool* bOk);
    void sgCancelSoundFile(IElement* elem);
    void sggotoPage(int);
    void sgResourceChange();
    void sgUnGroupItem(QString strSlideID, QString strGroupID, QList<QGraphicsItem*> lsElemets);
    void deleteVotrelQuestionOption(int);
    void deleteVotrelQuestionOptions(QList<int>);
    void deleteVotrelQuestion();

private:
    void notifyItems();

    // Indexed by FrameHandle.
    QPixmap m_icons[11];
};

#endif // ICOMMONELEMENTFRAME_H

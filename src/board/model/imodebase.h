#ifndef IMODEBASE_H
#define IMODEBASE_H

#include <QCursor>
#include <QObject>
#include <QString>

class QGraphicsView;
class IBoardState;
class IDeviceArgs;
class IDeviceInput;

// Emits a mode's input notifications. The IDeviceArgs pointer is valid only during the emission.
class IModeEventHandle : public QObject
{
    Q_OBJECT
public:
    explicit IModeEventHandle(QObject* parent = nullptr);

signals:
    void devicePress(IDeviceArgs* dev);
    void deviceMove(IDeviceArgs* dev);
    void deviceRelease(IDeviceArgs* dev);
};

// Interface of the board tools. The mode manager owns the tools and destroys them; nothing else
// deletes a tool, so the destructor is protected.
class IModeBase
{
public:
    IModeBase();
    explicit IModeBase(QGraphicsView* view);

    // The board state of the board view this mode works on (null when the view is no board).
    virtual IBoardState* boardState();
    virtual void setView(QGraphicsView* view);
    virtual void devicePress(IDeviceInput* input) = 0;
    virtual void deviceMove(IDeviceInput* input) = 0;
    virtual void deviceRelease(IDeviceInput* input) = 0;
    virtual QCursor cursor() const;
    virtual void setCursor(const QCursor& cursor) = 0;
    virtual void setCursorFromFile(const QString& path, int width, int height) = 0;
    virtual void activate();
    virtual void deactivate();

    QGraphicsView* view() const { return m_view; }
    // The mode manager hands input only to an enabled mode.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    IModeEventHandle* eventHandle() const { return m_eventHandle; }
    // Replaces the event handle by a new one unless keep is true.
    void recreateEventHandle(bool keep);

protected:
    virtual ~IModeBase();

    QGraphicsView* m_view = nullptr;
    bool m_enabled = true;
    QCursor m_cursor = QCursor(Qt::ArrowCursor);
    QString m_name = QStringLiteral("_unknonw_");
    bool m_spareFlag = false;
    IModeEventHandle* m_eventHandle = nullptr;

private:
    Q_DISABLE_COPY(IModeBase)
};

#endif // IMODEBASE_H

/*
 * Holds what the tools share: the view, the cursor and an owned event handle that lives as long as
 * the tool unless it is replaced.
 */
#include "board/model/imodebase.h"

#include "board/iboard.h"

IModeEventHandle::IModeEventHandle(QObject* parent)
    : QObject(parent)
{
}

IModeBase::IModeBase()
    : m_eventHandle(new IModeEventHandle)
{
}

IModeBase::IModeBase(QGraphicsView* view)
    : m_view(view)
    , m_eventHandle(new IModeEventHandle)
{
}

IModeBase::~IModeBase()
{
    delete m_eventHandle;
}

IBoardState* IModeBase::boardState()
{
    IBoard* board = qobject_cast<IBoard*>(m_view);
    return board ? board->boardState() : nullptr;
}

void IModeBase::setView(QGraphicsView* view)
{
    m_view = view;
}

QCursor IModeBase::cursor() const
{
    return m_cursor;
}

void IModeBase::activate()
{
}

void IModeBase::deactivate()
{
}

void IModeBase::recreateEventHandle(bool keep)
{
    if (keep || !m_eventHandle)
        return;
    // Connections to the old handle end with it, so listeners must connect again to the new one.
    delete m_eventHandle;
    m_eventHandle = new IModeEventHandle;
}

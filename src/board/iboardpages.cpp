// The board's pages: adding, deleting and switching slides, the current slide, clearing the board,
// and forgetting a slide that is destroyed elsewhere.

#include "board/iboard.h"

#include "board/islide.h"

// Keeps the ordered page list and the shown page in step. Pages enter through insertSlide, which
// also ties each one's destroyed signal to forgetSlide, once per page however often it is listed.
// Switching by index, by pointer or by step ends in showScene, which sets the scene and
// m_currentSlide between its two signals. Deletion moves the view off the current page before the
// list shrinks.
void IBoard::watchSlide(ISlide* slide)
{
    if (m_watchedSlides.contains(slide))
        return;
    m_watchedSlides.insert(slide, connect(slide, &QObject::destroyed, this,
                                          [this, slide] { forgetSlide(slide); }));
}

// The page is being destroyed: nothing may point at it, or at the items it held, any more.
void IBoard::forgetSlide(ISlide* slide)
{
    m_watchedSlides.remove(slide);
    m_slides.removeAll(slide);
    if (m_currentSlide == slide)
        m_currentSlide = nullptr;
    if (m_backgroundSlide == slide) {
        m_backgroundSlide = nullptr;
        m_backgroundItem = nullptr;
    }
}

ISlide* IBoard::makeSlide()
{
    return new ISlide(this);
}

// The index is clamped: with 3 pages, 9 becomes 3 and appends. Both signals carry the current
// page's position from before the insertion, or -1 if it is not listed.
void IBoard::insertSlide(ISlide* slide, int index, bool makeCurrent)
{
    if (!slide)
        return;
    index = qBound(0, index, m_slides.size());
    const int current = m_slides.indexOf(m_currentSlide);
    emit sgBeforeSlideInsert(current, index);
    m_slides.insert(index, slide);
    watchSlide(slide);
    if (makeCurrent)
        showScene(slide);
    emit sgAfterSlideInsert(current, index);
}

void IBoard::appendSlide(ISlide* slide, bool makeCurrent)
{
    insertSlide(slide, m_slides.size(), makeCurrent);
}

void IBoard::showScene(ISlide* slide)
{
    if (!slide)
        return;
    emit sgBeforeSlideChanged();
    setScene(slide);
    centerOn(slide->sceneRect().center());
    m_currentSlide = slide;
    emit sgAfterSlideChanged();
}

ISlide* IBoard::slideAt(int index) const
{
    return isValidSlideIndex(index) ? m_slides.at(index) : nullptr;
}

ISlide* IBoard::slideById(const QString& id) const
{
    for (ISlide* slide : m_slides) {
        if (slide->id() == id)
            return slide;
    }
    return nullptr;
}

// Matches by id, so another object with the same id is found too; slideIndex compares pointers
// instead.
int IBoard::indexOfSlide(ISlide* slide) const
{
    if (!slide)
        return -1;
    for (int i = 0; i < m_slides.size(); ++i) {
        if (m_slides.at(i)->id() == slide->id())
            return i;
    }
    return -1;
}

int IBoard::slideIndex(ISlide* slide) const
{
    return m_slides.indexOf(slide);
}

bool IBoard::isValidSlideIndex(int index) const
{
    return index >= 0 && index < m_slides.size();
}

void IBoard::setCurrentSlide(int index)
{
    if (!isValidSlideIndex(index))
        throw IBoardException(QStringLiteral("slide not exist"));
    if (m_currentSlide)
        m_currentSlide->clearSelection();
    showScene(m_slides.at(index));
}

// A page not on the board gives index -1, so the overload above throws IBoardException.
void IBoard::setCurrentSlide(ISlide* slide)
{
    setCurrentSlide(slideIndex(slide));
}

void IBoard::nextSlide()
{
    // Without a current page this is -1, so the step goes to page 0, or nowhere on an empty board.
    const int index = slideIndex(m_currentSlide);
    if (index < m_slides.size() - 1)
        setCurrentSlide(index + 1);
}

void IBoard::previousSlide()
{
    const int index = slideIndex(m_currentSlide);
    if (index > 0)
        setCurrentSlide(index - 1);
}

void IBoard::deleteSlide(int index)
{
    if (m_currentSlide && index == slideIndex(m_currentSlide)) {
        if (index == m_slides.size() - 1) {
            if (m_slides.size() > 1) {
                previousSlide();
            } else {
                // The replacement goes behind the only page, so index still names the page to
                // delete.
                insertSlide(makeSlide(), m_slides.size(), true);
            }
        } else {
            nextSlide();
        }
    }
    ISlide* slide = slideAt(index);
    // An index out of range still sends both delete signals, with a null page.
    emit sgBeforeSlideDelete(slide);
    if (isValidSlideIndex(index)) {
        m_slides.removeAt(index);
        // The destroyed connection has to last until the page's final entry is gone. The page
        // itself is not destroyed here.
        if (!m_slides.contains(slide)) {
            disconnect(m_watchedSlides.take(slide));
        }
    }
    emit sgAfterSlideDelete(slide);
}

void IBoard::deleteSlide(ISlide* slide)
{
    const int index = slide ? slideIndex(slide) : -1;
    Q_ASSERT_X(index >= 0, "IBoard::deleteSlide", "page not on the board");
    if (index < 0)
        return;
    deleteSlide(indexOfSlide(slide));
}

void IBoard::clearBoard()
{
    emit sgBeforeBoardClear();
    ISlide* fresh = makeSlide();
    if (m_currentSlide)
        m_currentSlide->clearSelection();
    // Showing the fresh page first means the deletions below do not hit the current one: from a,
    // b, fresh, index 0 goes twice.
    insertSlide(fresh, m_slides.size(), true);
    while (m_slides.size() > 1) {
        const int other = m_slides.first() == fresh ? 1 : 0;
        deleteSlide(other);
    }
    emit sgAfterBoardClear();
}

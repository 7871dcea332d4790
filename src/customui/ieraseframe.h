// The eraser size pop-up of the board tool bar.
#ifndef IERASEFRAME_H
#define IERASEFRAME_H

#include "customui/boardbarpopup.h"

class ICustomSlider;

// A narrow vertical slider for the eraser size (20 to 200) beside the Eraser button (board bar
// id 7). The size follows the slider at once but is stored, and so reaches the board's eraser,
// only when the pop-up is hidden (every showFrame(false), open or not). The slider is a Qt child.
class IEraseFrame : public BoardBarPopup
{
    Q_OBJECT
public:
    IEraseFrame(QObject* app, QWidget* parent);

    // Moves the slider (a size outside 20 to 200 is brought into it); the size and tooltip
    // follow, also when the slider stood there already. Nothing is stored.
    virtual void setCurrentEraseSize(const int& size);
    virtual int currentEraseSize();
    virtual void CreateUI();

    ICustomSlider* slider() const { return m_pSlider; }

public slots:
    void slChangeValue(int value);

protected:
    void stepOnShowing() override;
    void stepOnHiding() override;

    ICustomSlider* m_pSlider = nullptr;
    int m_currentEraseSize = 20;
};

#endif // IERASEFRAME_H

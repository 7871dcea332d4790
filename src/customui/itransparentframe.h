// The pen transparency pop-up of the board tool bar.
#ifndef ITRANSPARENTFRAME_H
#define ITRANSPARENTFRAME_H

#include "customui/boardbarpopup.h"

class ICustomSlider;
class QLabel;

// A horizontal slider for the pen opacity (0 transparent to 255 opaque) above a swatch of the
// stored pen colour at that opacity, beside the Transparency button (board bar id 4). The value
// follows the slider at once but is stored, and so reaches the board's pen, only when the pop-up
// is hidden (every showFrame(false), open or not). The slider and the swatch are Qt children.
class ITransparentFrame : public BoardBarPopup
{
    Q_OBJECT
public:
    ITransparentFrame(QObject* app, QWidget* parent);

    // Moves the slider; the value, tooltip and swatch follow as for a user's move, also when
    // the slider stood there already. Nothing is stored.
    virtual void setCurrentTransparent(const int& value);
    virtual int currentTransparent();
    virtual void CreateUI();

    ICustomSlider* slider() const { return m_pSlider; }
    QLabel* swatch() const { return m_pSwatch; }

public slots:
    void slChangeValue(int value);

protected:
    void stepOnShowing() override;
    void stepOnHiding() override;

    ICustomSlider* m_pSlider = nullptr;
    QLabel* m_pSwatch = nullptr;
    int m_currentTransparent = 255;
};

#endif // ITRANSPARENTFRAME_H

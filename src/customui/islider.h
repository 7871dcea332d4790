#ifndef ISLIDER_H
#define ISLIDER_H

#include <QSlider>

// QSlider drawn from a generated style sheet: thin groove, accent value part, grey rest and a
// round white handle, sized by the UI scale times a size multiplier.
class ISlider : public QSlider
{
    Q_OBJECT
public:
    explicit ISlider(Qt::Orientation orientation, QWidget* parent = nullptr);
    ISlider(int sizeMultiplier, Qt::Orientation orientation, QWidget* parent = nullptr);

    // Rebuilds the style sheet; inverted swaps the accent and grey parts of a horizontal slider.
    virtual void updateStyleSheet(const bool& inverted);

protected:
    int m_sizeMultiplier = 1;
};

#endif // ISLIDER_H

#ifndef ICUSTOMSLIDER_H
#define ICUSTOMSLIDER_H

#include <QWidget>

class ISlider;
class QCheckBox;
class QLineEdit;
class QIntValidator;

// A slider with a numeric value box and an optional check box. The slider and the box follow
// each other without feedback; value changes are reported as sgValueChanged, check-box changes
// as sgStateChanged. A checked check box disables the slider and the box.
class ICustomSlider : public QWidget
{
    Q_OBJECT
public:
    // orientation: 1 horizontal, 2 vertical (the values of Qt::Orientation).
    ICustomSlider(int orientation, int sizeFactor, QWidget* parent = nullptr);
    ICustomSlider(const bool& withCheckBox, int orientation, int sizeFactor, QWidget* parent = nullptr);

    virtual int minimum();
    virtual int maximum();
    virtual void setMinimum(const int& minimum);
    virtual void setMaximum(const int& maximum);
    virtual int value();
    // Moves the slider and sets the check box; with report false the move itself is not
    // reported.
    virtual void setSliderValue(const int& value, const bool& checked, const bool& report);
    virtual void setRange(const int& minimum, const int& maximum);
    virtual void setSingleStep(const int& step);
    virtual void createUI();

signals:
    void sgValueChanged(int value);
    void sgStateChanged(int state);

protected:
    bool m_report = true;
    bool m_hasCheckBox = false;
    QCheckBox* m_checkBox = nullptr;
    ISlider* m_slider = nullptr;
    QLineEdit* m_valueBox = nullptr;
    bool m_textGuard = true;
    bool m_sliderGuard = true;
    int m_orientation = 1;
    int m_sizeFactor = 1;

private:
    void onSliderValueChanged(int value);
    void onTextChanged(const QString& text);
    void onStateChanged(int state);
    void updateValidator();

    QIntValidator* m_validator = nullptr;
};

#endif // ICUSTOMSLIDER_H

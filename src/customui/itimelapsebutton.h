// The buttons of the time-lapse bar: icon buttons in three looks and the labelled interval
// button with its "sec" line.
#ifndef ITIMELAPSEBUTTON_H
#define ITIMELAPSEBUTTON_H

#include <QString>
#include <QToolButton>
#include <QVariant>

#include "customui/itimelapseframe.h"

class QLabel;

// Gradient backgrounds of the time-lapse bar's buttons: the normal one (A) and the hover one of
// the labelled buttons (B).
extern const QString kTimelapseGradientA;
extern const QString kTimelapseGradientB;

// Fills the widget with the time-lapse bar's dark grey at the given opacity, corners rounded.
void paintTimelapsePanel(QWidget* widget, int alpha);

// One button of the time-lapse bar. The icon kinds show the icon resource held as text, the
// seconds label shows the text in a large label above "sec". The state (an OperateType of the
// start and pause buttons) picks their icon. A click is reported with the toggle state and the
// id. A disabled button shows dimmed, its labels grey. GUI thread only; owns its labels as Qt
// children.
class ITimelapseButton : public QToolButton
{
    Q_OBJECT
public:
    // The looks of a button.
    enum Kind {
        FramedIcon = 1,    // the icon in a black frame, 5 units larger
        PlainIcon = 2,     // the icon on the bar's gradient
        TabIcon = 3,       // the icon on a dark tab rounded at the top
        SecondsLabel = 4,  // the text in a large label above "sec"
    };

    ITimelapseButton(const QVariant& id, const QString& text, Kind kind, int width, int height,
                     QWidget* parent = nullptr);

    // OperateStart to OperateResume replace the icon and the tooltip and apply the look again;
    // any other value is only stored.
    virtual void setState(OperateType state);
    virtual OperateType state();
    // The icon resource (icon kinds) or the label text (seconds label).
    virtual void setText(const QString& text);
    virtual QString text();

    QVariant id() const { return m_id; }
    Kind kind() const { return m_kind; }

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    // The style sheet of the kind; for kind 4 the text shown in its label.
    void applyLook();
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    Kind m_kind = FramedIcon;
    int m_width = 0;
    int m_height = 0;
    QString m_text;
    QVariant m_id;
    QLabel* m_pTextLabel = nullptr;
    OperateType m_state = OperateStart;
};

#endif // ITIMELAPSEBUTTON_H

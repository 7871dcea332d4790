// The buttons of the time-lapse bar: icon buttons in three looks and the labelled interval
// button with its "sec" line.
#ifndef ITIMELAPSEBUTTON_H
#define ITIMELAPSEBUTTON_H

#include <QString>
#include <QToolButton>
#include <QVariant>

class QLabel;

// Gradient backgrounds of the time-lapse bar's buttons: the normal one (A) and the hover one of
// the labelled buttons (B).
extern const QString kTimelapseGradientA;
extern const QString kTimelapseGradientB;

// Fills the widget with the time-lapse bar's dark grey at the given opacity, corners rounded.
void paintTimelapsePanel(QWidget* widget, int alpha);

// One button of the time-lapse bar. Kind 1 to 3 show the icon resource held as text, kind 4
// shows the text in a large label above "sec". The state (OperateStart, OperateStop,
// OperatePause or OperateResume of itimelapseframe.h) picks the icon of the start and pause
// buttons. A click is reported with the toggle state and the id. A disabled button shows dimmed,
// its labels grey. GUI thread only; owns its labels as Qt children.
class ITimelapseButton : public QToolButton
{
    Q_OBJECT
public:
    ITimelapseButton(const QVariant& id, const QString& text, int kind, int width, int height,
                     QWidget* parent = nullptr);

    // A button state (OperateStart to OperateResume) replaces the icon and applies the look
    // again; any value is stored.
    virtual void setState(int state);
    virtual int state();
    // The icon resource (kinds 1 to 3) or the label text (kind 4).
    virtual void setText(const QString& text);
    virtual QString text();

    QVariant id() const { return m_id; }
    int kind() const { return m_kind; }

signals:
    void sgButtonClick(bool checked, QVariant id);

protected:
    // The style sheet of the kind; for kind 4 the text shown in its label.
    void applyLook();
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    int m_kind = 1;
    int m_width = 0;
    int m_height = 0;
    QString m_text;
    QVariant m_id;
    QLabel* m_pTextLabel = nullptr;
    int m_state = 1;            // OperateStart
};

#endif // ITIMELAPSEBUTTON_H

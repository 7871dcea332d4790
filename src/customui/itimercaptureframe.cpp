// The timed-capture dialog: its fields and buttons, the run's timer and its ticks.
#include "customui/itimercaptureframe.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "customui/iitoolbutton.h"
#include "customui/itimercapturecontrolframe.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "mainframe.h"

namespace {

MainFrame* mainFrameOf(QObject* app)
{
    auto* application = qobject_cast<IApplication*>(app);
    return application ? application->mainFrame() : nullptr;
}

const char* const kLabelStyle = "color:white;background-color:transparent;";

} // namespace

ITimerCaptureFrame::ITimerCaptureFrame(QObject* app, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
{
    CreateUI();
    setGradientBackground(true);
}

void ITimerCaptureFrame::CreateUI()
{
    // With at most two characters the pattern matches 10 to 99. A single digit counts as
    // unfinished input, which the field keeps, and confirm() tests for empty text alone, so 5 is
    // taken as well; a leading 0 is refused as it is typed.
    auto* validator = new QRegExpValidator(QRegExp(QStringLiteral("^[1-9]+[0-9]+$")), this);
    auto makeField = [&](const QString& name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setFont(scaledFont(10, QFont::Normal));
        field->setStyleSheet(QStringLiteral("border:none;border-radius:%1px;").arg(6 * g_scale));
        field->setMaxLength(2);
        field->setValidator(validator);
        field->setPlaceholderText(tr("Please input integer greater than 0."));
        // Wide enough for the hint in every language, which is elided otherwise.
        const int hint = QFontMetrics(field->font()).horizontalAdvance(field->placeholderText()) + int(2 * 8 * g_scale);
        field->setFixedSize(qMax(int(230 * g_scale), hint), int(35 * g_scale));
        return field;
    };
    m_pIntervalEdit = makeField(QStringLiteral("interval"));
    // Once a run begins this field is its counter: slTimerout() lowers the number in it, and
    // showFrame() reads it to see whether pages are left.
    m_pPagesEdit = makeField(QStringLiteral("pages"));

    auto makeLabel = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setStyleSheet(QString::fromLatin1(kLabelStyle));
        label->setFont(scaledFont(12, QFont::Bold));
        return label;
    };
    // The two names share one width, so that the fields line up: the design's, or the longer
    // name's in a language that needs more.
    QLabel* intervalName = makeLabel(tr("Interval Time"));
    QLabel* pagesName = makeLabel(tr("Capture Pages"));
    const QFontMetrics names(intervalName->font());
    const int nameWidth = qMax(int(150 * g_scale), qMax(names.horizontalAdvance(intervalName->text()),
                                                        names.horizontalAdvance(pagesName->text())));
    intervalName->setFixedWidth(nameWidth);
    pagesName->setFixedWidth(nameWidth);

    m_pConfirmButton = new IIToolButton(QVariant(ConfirmButton), tr("Confirm"), 100, 40, 1, false, nullptr);
    m_pCancelButton = new IIToolButton(QVariant(CancelButton), tr("Cancel"), 100, 40, 1, false, nullptr);

    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(intervalName);
    intervalRow->addWidget(m_pIntervalEdit);
    //: The unit of the interval: seconds.
    intervalRow->addWidget(makeLabel(tr("S")));
    auto* pagesRow = new QHBoxLayout;
    pagesRow->addWidget(pagesName);
    pagesRow->addWidget(m_pPagesEdit);
    //: The unit of the count: pages.
    pagesRow->addWidget(makeLabel(tr("P")));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_pConfirmButton);
    buttonRow->addWidget(m_pCancelButton);
    buttonRow->addStretch();

    auto* column = new QVBoxLayout(this);
    const int gap = int(20 * g_scale);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    column->addLayout(intervalRow);
    column->addLayout(pagesRow);
    column->addSpacing(gap);
    // Adding the rows to the dialog's own layout makes the buttons, created without a parent,
    // children of the dialog.
    column->addLayout(buttonRow);
    adjustSize();

    m_pTimer = new QTimer(this);
    // Connected by name at run time: slTimerout must stay a slot of this name, or the ticks go
    // nowhere although the code still compiles.
    connect(m_pTimer, SIGNAL(timeout()), this, SLOT(slTimerout()));
    connect(m_pCancelButton, &QAbstractButton::clicked, this, [this] { showFrame(false); }, Qt::DirectConnection);
    connect(m_pConfirmButton, &QAbstractButton::clicked, this, [this] { confirm(); }, Qt::DirectConnection);

    // The bar is a child of the dialog's parent, not of the dialog, so it can stay on screen after
    // the dialog closes.
    m_pProgressBar = new ITimerCaptureControlFrame(m_pApp, parentWidget());
    m_pProgressBar->hide();
}

// Opening depends on both the pages field and the bar: after the last shot the field holds 0 while
// the bar may still wait for pictures to be written. Closing clears the fields, as a number left
// in pages would block the next opening.
void ITimerCaptureFrame::showFrame(const bool& show)
{
    if (!show) {
        m_pIntervalEdit->clear();
        m_pPagesEdit->clear();
        accept();
        return;
    }
    // A run going on or halted keeps its pages: Snap opens no second dialog.
    if (m_pPagesEdit->text().toInt() > 0 || isRunning())
        return;
    m_pIntervalEdit->clear();
    m_pPagesEdit->clear();
    if (QWidget* window = parentWidget())
        move(window->pos() + QPoint((window->width() - width()) / 2, (window->height() - height()) / 2));
    exec();
}

void ITimerCaptureFrame::confirm()
{
    if (m_pIntervalEdit->text().isEmpty() || m_pPagesEdit->text().isEmpty())
        return;
    // Closes the dialog but leaves its fields filled: both are read below, and the pages field is
    // counted down during the run.
    accept();
    const int seconds = m_pIntervalEdit->text().toInt();
    const int pages = m_pPagesEdit->text().toInt();
    qDebug().noquote() << QStringLiteral("timed capture: %1 pages every %2 s").arg(pages).arg(seconds);
    // The first picture comes after one whole interval: 3 pages every 10 s are due at 10, 20 and
    // 30 s, and the tick at 40 s ends the run if no shot is pending.
    m_pTimer->setInterval(seconds * 1000);
    m_pTimer->start();
    m_pProgressBar->showProgress(true, pages);
}

// Goes by the bar, not the timer, so a halted run and one whose bar is aside still count as
// running.
bool ITimerCaptureFrame::isRunning()
{
    return m_pProgressBar->isShown();
}

void ITimerCaptureFrame::startTimer()
{
    m_pTimer->start();
}

// The pages field keeps its number, so startTimer() goes on with the pages left.
void ITimerCaptureFrame::stopTimer()
{
    m_pTimer->stop();
}

void ITimerCaptureFrame::stopCapture()
{
    m_pTimer->stop();
    // Text set from code is not held to the validator, so 0 is possible here; it lets showFrame()
    // open the dialog again.
    m_pPagesEdit->setText(QStringLiteral("0"));
    m_pProgressBar->showProgress(false, 0);
}

void ITimerCaptureFrame::pictureSaved()
{
    // A picture written after stopCapture() finds the bar no longer shown and is not counted.
    if (m_pProgressBar->isShown())
        m_pProgressBar->addCount();
}

void ITimerCaptureFrame::slTimerout()
{
    const int n = m_pPagesEdit->text().toInt();
    MainFrame* frame = mainFrameOf(m_pApp);
    // The bar stays until the run's last pictures are written and counted.
    if (n <= 0 && frame && frame->TimedShotsPending())
        return;
    // Reached at 0 when no shot is pending or there is no main window. While shots are pending the
    // timer keeps running, and the next tick asks again.
    if (n <= 0) {
        m_pProgressBar->showProgress(false, 0);
        m_pTimer->stop();
        qDebug().noquote() << "timed capture: run over";
        return;
    }
    // Lowered even without a main window, so the run still comes to its end: 3 becomes 2, 1, 0,
    // and a later tick that finds 0 closes it.
    m_pPagesEdit->setText(QString::number(n - 1));
    if (frame)
        frame->TakeTimedShot();
}

// The recording's result box: the path, and opening the file or the video folder.
#include "customui/ivideorecordmsgbox.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "customui/desktopopener.h"
#include "customui/iitoolbutton.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

// Shows a finished recording's path and hands the file or the folder to the desktop. The widgets
// are built once; each showFrame call then stores the path, fills the labels, lets fitToText
// measure them and enters the modal loop unless the box is already visible. The button handlers
// run while the box is open and close it before they launch anything. m_path links the two halves:
// showFrame writes it and the Open file handler reads it, whatever the label displays.
IVideoRecordMsgBox::IVideoRecordMsgBox(QWidget* parent)
    : ICustomWidget(tr("Screen recording"), true, parent)
{
    CreateUI();
    setMovable(true);
    setGradientBackground(true);
}

namespace {

// The narrowest the texts are laid out, before scaling.
constexpr int kMinTextWidth = 400;
// Goes into the displayed text only. m_path keeps the plain string, so the file that is opened is
// not affected.
const QChar kBreak(0x200B);

} // namespace

void IVideoRecordMsgBox::CreateUI()
{
    m_noteLabel = new QLabel(this);
    m_noteLabel->setStyleSheet("color:white;background-color:transparent;");
    m_noteLabel->setFont(scaledFont(12, QFont::Normal));
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setTextFormat(Qt::PlainText);
    // An explicit hide makes isHidden() true, so fitToText leaves the note out until showFrame is
    // given one.
    m_noteLabel->hide();

    m_pathLabel = new QLabel(this);
    m_pathLabel->setStyleSheet("color:white;background-color:transparent;");
    m_pathLabel->setFont(scaledFont(12, QFont::Bold));
    m_pathLabel->setWordWrap(true);
    // Plain text keeps a path with characters such as < or & from being read as markup.
    m_pathLabel->setTextFormat(Qt::PlainText);
    m_pathLabel->setMinimumWidth(int(kMinTextWidth * g_scaleX));
    m_pathLabel->setMinimumHeight(int(60 * g_scaleX));
    m_pathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_openFile = new IIToolButton(QVariant(0), tr("Open file"), 150, 35, 1, false, this);
    m_openFolder = new IIToolButton(QVariant(0), tr("Open directory"), 150, 35, 1, false, this);
    m_close = new IIToolButton(QVariant(0), tr("Close"), 150, 35, 1, false, this);
    // At the right, as in every box, however wide the texts make it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_openFile);
    row->addWidget(m_openFolder);
    row->addWidget(m_close);

    auto* column = new QVBoxLayout(this);
    const int side = int(20 * g_scale);
    column->setContentsMargins(side, int(20 * g_scale + 30 * g_scaleY), side, side);
    column->addWidget(m_noteLabel);
    column->addWidget(m_pathLabel);
    column->addSpacing(int(20 * g_scale));
    column->addLayout(row);
    adjustSize();

    connect(m_close, &IIToolButton::sgButtonClick, this, [this] { close(); });
    connect(m_openFile, &IIToolButton::sgButtonClick, this, [this] {
        accept();
        // Only the recording this box was shown for, and only once it is a file.
        if (m_path.isEmpty() || QFileInfo(m_path).isDir())
            qDebug().noquote() << "recording file not found:" << m_path;
        else
            DesktopOpener::open(m_path, parentWidget());
    });
    // The folder is read from the configuration at the moment of the click, not derived from
    // m_path.
    connect(m_openFolder, &IIToolButton::sgButtonClick, this, [this] {
        accept();
        DesktopOpener::open(IConfigureService::instance()->videoPath(), parentWidget());
    });
}

void IVideoRecordMsgBox::showFrame(bool show, const QString& path, const QString& note)
{
    if (!show) {
        accept();
        return;
    }
    m_path = path;
    m_noteLabel->setText(note);
    // An empty note hides the label again, so a note from an earlier showing neither appears nor
    // counts in the width.
    m_noteLabel->setVisible(!note.isEmpty());
    m_pathLabel->setText(breakAnywhere(QDir::toNativeSeparators(path)));
    // Needs the new texts and the note's visibility in place, since it measures both labels.
    fitToText();
    // A box already open shows the newer file; a second modal run would nest.
    if (isVisible())
        return;
    exec();
}

// For "a/b" the result has five characters: the three letters with a break after the first and the
// second. None follows the last, so n letters need at most 2n - 1 places, which the reserve
// covers. Empty text stays empty.
QString IVideoRecordMsgBox::breakAnywhere(const QString& text)
{
    QString broken;
    broken.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        broken += text.at(i);
        // Not inside a letter written with two code units.
        if (i + 1 < text.size() && !text.at(i).isHighSurrogate())
            broken += kBreak;
    }
    return broken;
}

void IVideoRecordMsgBox::fitToText()
{
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins margins = layout()->contentsMargins();
    const int minWidth = int(kMinTextWidth * g_scaleX);
    // qMax keeps the upper limit from falling below the lower one, as qBound requires. At scale 1
    // with side margins of 20, a 1920 wide area gives 1280 - 40 = 1240, while a 500 wide one gives
    // 293, raised to 400.
    const int maxWidth = qMax(minWidth, room.width() * 2 / 3 - margins.left() - margins.right());
    int natural = 0;
    for (const QLabel* label : {m_noteLabel, m_pathLabel}) {
        // isHidden() rather than !isVisible(): before the box is shown, its labels are not visible
        // even when they are meant to appear.
        if (label->isHidden())
            continue;
        const QFontMetrics metrics(label->font());
        // text() returns a copy, so removing the breaks leaves the label alone. Lines are measured
        // one by one because a note may hold line breaks.
        for (const QString& line : label->text().remove(kBreak).split(QLatin1Char('\n')))
            natural = qMax(natural, metrics.horizontalAdvance(line) + 1);
    }
    const int textWidth = qBound(minWidth, natural, maxWidth);
    for (QLabel* label : {m_noteLabel, m_pathLabel})
        label->setFixedWidth(textWidth);
    // Makes the layout take in the new label widths before its hints are read.
    layout()->activate();
    const int boxWidth = qMin(layout()->totalSizeHint().width(), room.width());
    // Wrapped labels grow taller as they get narrower, so the height can only be asked for once
    // the width is settled.
    const int boxHeight = qMin(layout()->totalHeightForWidth(boxWidth), room.height());
    resize(boxWidth, boxHeight);
    // Over the middle of the window it belongs to, whole on the screen.
    QRect box(QPoint(), size());
    box.moveCenter(anchor ? anchor->frameGeometry().center() : room.center());
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919 a 600 wide box
    // may start at 1320 at most and then ends at 1919.
    box.moveLeft(qBound(room.left(), box.left(), room.right() - box.width() + 1));
    box.moveTop(qBound(room.top(), box.top(), room.bottom() - box.height() + 1));
    move(box.topLeft());
}

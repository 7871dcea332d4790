// The debug log window.
#include "customui/idebugframe.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTextEdit>
#include <QTime>

#include "customui/iitoolbutton.h"
#include "platform/quitreaper.h"
#include "customui/scaledfont.h"

IDebugFrame* IDebugFrame::instance()
{
    // The QPointer turns null when the window is deleted, so a later call builds a new window
    // instead of returning a dangling pointer.
    static QPointer<IDebugFrame> shared;
    if (!shared) {
        shared = new IDebugFrame;
        deleteOnQuit(shared);
    }
    return shared;
}

IDebugFrame::IDebugFrame()
    : ICustomWidget(tr("Corvan 专属调试框 --- XMPP"), true, nullptr)
{
    // The base constructor has already made the window translucent, a tool window and not movable;
    // these calls must follow it to take effect.
    setAttribute(Qt::WA_TranslucentBackground, false);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setMovable(true);
    CreateUI();
}

void IDebugFrame::CreateUI()
{
    setFixedSize(800, 600);

    m_pTextEdit = new QTextEdit(this);
    m_pTextEdit->setFont(scaledFont(10, 50));
    // The transparent background lets the dark fill painted by ICustomWidget show behind the white
    // text.
    m_pTextEdit->setStyleSheet(QStringLiteral("background: transparent ; color: white; border: none;"));

    auto* clear = new IIToolButton(QVariant(0), tr("清空"), 30, 30, 1, false, this);
    auto* exportButton = new IIToolButton(QVariant(0), tr("导出"), 30, 30, 1, false, this);
    auto* close = new IIToolButton(QVariant(0), tr("关闭"), 30, 30, 1, false, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addWidget(exportButton);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    // The larger top margin leaves room for the title band, which is painted and takes no part in
    // the layout.
    layout->setContentsMargins(10, 40, 10, 15);
    layout->addWidget(m_pTextEdit);
    layout->addLayout(buttons);
    adjustSize();

    connect(clear, &IIToolButton::sgButtonClick, this, [this] { m_pTextEdit->clear(); }, Qt::DirectConnection);
    connect(close, &IIToolButton::sgButtonClick, this, [this] { this->close(); }, Qt::DirectConnection);
    // Export has no action yet.
}

void IDebugFrame::appendText(const QString& text)
{
    // The time is taken when the line is appended, to the millisecond: "09:05:07 042  text".
    m_pTextEdit->append(QTime::currentTime().toString(QStringLiteral("hh:mm:ss zzz  ")) + text);
}

void IDebugFrame::appendNumber(const int& value)
{
    // Goes through appendText, so numbers get the time stamp too.
    appendText(QString::number(value));
}

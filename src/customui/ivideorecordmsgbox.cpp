// The recording's result box: the path, and opening the file or the video folder.
#include "customui/ivideorecordmsgbox.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "customui/desktopopener.h"
#include "customui/iitoolbutton.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

IVideoRecordMsgBox::IVideoRecordMsgBox(QWidget* parent)
    : ICustomWidget(tr("Screen recording"), true, parent)
{
    CreateUI();
    setMovable(true);
    setGradientBackground(true);
}

void IVideoRecordMsgBox::CreateUI()
{
    m_pathLabel = new QLabel(this);
    m_pathLabel->setStyleSheet("color:white;background-color:transparent;");
    m_pathLabel->setFont(scaledFont(12, QFont::Bold));
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setMinimumWidth(int(400 * g_scaleX));
    m_pathLabel->setMinimumHeight(int(60 * g_scaleX));
    m_pathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_openFile = new IIToolButton(QVariant(0), tr("Open file"), 150, 35, 1, false, this);
    m_openFolder = new IIToolButton(QVariant(0), tr("Open directory"), 150, 35, 1, false, this);
    m_close = new IIToolButton(QVariant(0), tr("Close"), 150, 35, 1, false, this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_openFile);
    row->addWidget(m_openFolder);
    row->addWidget(m_close);

    auto* column = new QVBoxLayout(this);
    const int side = int(20 * g_scale);
    column->setContentsMargins(side, int(20 * g_scale + 30 * g_scaleY), side, side);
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
    connect(m_openFolder, &IIToolButton::sgButtonClick, this, [this] {
        accept();
        DesktopOpener::open(IConfigureService::instance()->videoPath(), parentWidget());
    });
}

void IVideoRecordMsgBox::showFrame(bool show, const QString& path)
{
    if (!show) {
        accept();
        return;
    }
    m_path = path;
    m_pathLabel->setText(path);
    // A box already open shows the newer file; a second modal run would nest.
    if (isVisible())
        return;
    exec();
}

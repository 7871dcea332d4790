// One gallery entry: number, rounded picture and selection mark.
#include "customui/iimglistitem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "platform/picturefile.h"

namespace {

int scaled(int design)
{
    // The fraction is cut off: at a scale of 1.25, 145 becomes 181, not 181.25.
    return int(design * g_scale);
}

QPixmap readWhole(const QString& path)
{
    // A file that cannot be read is expected to give a null image, hence a null pixmap, which
    // drawPicture shows as an empty frame.
    return QPixmap::fromImage(readPictureFile(path).image);
}

} // namespace

IImgListItem::IImgListItem(const QString& path, const int& number, QWidget* parent)
    : QWidget(parent)
    , m_number(number)
    , m_filePath(path)
    , m_picture(readWhole(path))
{
    // The size has to be set before CreateUI, which places the selection mark by height(). It
    // matches the size hint the gallery list gives its rows.
    setFixedSize(scaled(180), scaled(110));
    m_selected = false;
    CreateUI();
}

IImgListItem::IImgListItem(const QImage& picture, const QString& path, const int& number, QWidget* parent)
    : QWidget(parent)
    , m_number(number)
    , m_filePath(path)
    , m_picture(QPixmap::fromImage(picture))
{
    setFixedSize(scaled(180), scaled(110));
    m_selected = false;
    CreateUI();
}

void IImgListItem::CreateUI()
{
    const int m = int(6 * g_scale);
    setAttribute(Qt::WA_TranslucentBackground, true);

    m_pNumberLabel = new QLabel(QString::number(m_number), this);
    m_pNumberLabel->setFont(scaledFont(10, 75));
    m_pNumberLabel->setStyleSheet(QStringLiteral("border:none;color:white;background-color:transparent;"));
    m_pNumberLabel->setFixedWidth(scaled(24));
    m_pNumberLabel->setAlignment(Qt::AlignCenter);

    m_pPictureLabel = new QLabel(this);
    m_pPictureLabel->setMargin(m / 2);
    m_pPictureLabel->setFixedSize(scaled(145), scaled(100));
    m_pPictureLabel->setStyleSheet(QStringLiteral("border-radius:%1px;background-color:white;").arg(m));
    // Needs the picture label created above, as it writes straight into it.
    drawPicture();

    m_pSelectLabel = new QLabel(this);
    m_pSelectLabel->setAttribute(Qt::WA_TranslucentBackground, true);
    m_pSelectLabel->setFixedSize(scaled(20), scaled(20));
    m_pSelectLabel->setPixmap(QIcon(QStringLiteral(":/root/root/rselect.svg")).pixmap(m_pSelectLabel->size()));
    // The mark is not in the layout, so it is placed by hand: at scale 1 its top is at 110 - 32 =
    // 78. It is raised at the end to lie over the picture.
    m_pSelectLabel->move(scaled(40), int(height() - 32 * g_scale));
    m_pSelectLabel->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pNumberLabel);
    layout->addWidget(m_pPictureLabel);
    m_pSelectLabel->raise();
}

void IImgListItem::drawPicture()
{
    const int m = int(6 * g_scale);
    if (m_picture.isNull()) {
        m_pPictureLabel->clear();
        return;
    }
    // The label's margin of m / 2 on each side is left free: at scale 1 the picture is 139 x 94
    // inside 145 x 100. It is stretched to that size without keeping its proportions.
    const QSize size(scaled(145) - m, scaled(100) - m);
    m_pPictureLabel->setPixmap(
        roundedPixmap(m_picture, m).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QPixmap IImgListItem::roundedPixmap(const QPixmap& picture, int radius)
{
    const int labelWidth = scaled(145);
    // Corners are cut at full size and shrink with the picture later, so the radius is enlarged
    // first: a width of 1450 gives 6 * 10 = 60 at scale 1. The division is whole, so a picture
    // narrower than the label gets radius 0.
    const int r = labelWidth > 0 ? radius * (picture.width() / labelWidth) : 0;
    QPixmap rounded(picture.size());
    // A new pixmap has undefined content, and the corners outside the clip are never painted, so
    // they must be made transparent here.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), r, r, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    painter.drawPixmap(rounded.rect(), picture);
    return rounded;
}

void IImgListItem::setSelected(const bool& selected)
{
    m_selected = selected;
    m_pSelectLabel->setVisible(selected);
}

bool IImgListItem::isSelected()
{
    return m_selected;
}

void IImgListItem::setNumber(const int& number)
{
    m_number = number;
    m_pNumberLabel->setText(QString::number(number));
}

int IImgListItem::number()
{
    return m_number;
}

void IImgListItem::setFilePath(const QString& path)
{
    m_filePath = path;
    drawPicture();
}

QString IImgListItem::filePath()
{
    return m_filePath;
}

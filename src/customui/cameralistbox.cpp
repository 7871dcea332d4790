// The camera list box: its view, style and size.
#include "customui/cameralistbox.h"

#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include "customui/uiscale.h"

namespace {

// The bars' colours: the list's own grey, the lighter grey of a button under the pointer, the
// darker one and the orange of a checked button.
const QColor kPlain(50, 50, 50);
const QColor kHovered(80, 80, 80);
const QColor kCurrent(30, 30, 30);
const QColor kMark(235, 120, 7);

// Draws each camera of the open list: the box's current camera in orange on the checked grey
// with an orange bar at its left, the one under the pointer (or the keys) on the lighter grey.
class CameraListDelegate : public QStyledItemDelegate
{
public:
    explicit CameraListDelegate(QComboBox* box)
        : QStyledItemDelegate(box)
        , m_box(box)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool current = m_box && index.row() == m_box->currentIndex();
        const bool hovered = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        painter->save();
        painter->fillRect(option.rect, hovered ? kHovered : current ? kCurrent : kPlain);
        const int mark = qMax(2, int(4 * g_scale));
        if (current)
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), mark, option.rect.height()), kMark);
        QFont font = option.font;
        font.setBold(current);
        painter->setFont(font);
        painter->setPen(current ? kMark : QColor(Qt::white));
        const QRect textRect = option.rect.adjusted(mark + int(6 * g_scale), 0, -int(4 * g_scale), 0);
        const QString text = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), int(25 * g_scale));
    }

private:
    QPointer<QComboBox> m_box;
};

} // namespace

QComboBox* createCameraListBox(const QFont& font, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    auto* view = new QListView;
    view->setFont(font);
    box->setView(view);
    box->setFont(font);
    const double s = g_scale;
    box->setStyleSheet(QString("QComboBox {"
                               " color: white;"
                               " background-color: rgb(50,50,50);"
                               " border: %1px solid black;"
                               " border-radius: %3px;"
                               " padding: %1px %2px %1px %2px;"
                               " height: %5px;"
                               "}"
                               "QComboBox QAbstractItemView { border: none; background-color: rgb(50,50,50);"
                               " outline: none; }"
                               "QComboBox::drop-down {"
                               " subcontrol-origin: padding;"
                               " subcontrol-position: top right;"
                               " width: %4px;"
                               " border-left-width: %1px;"
                               " border-left-color: darkgray;"
                               " border-left-style: solid;"
                               " border-top-right-radius: %3px;"
                               " border-bottom-right-radius: %3px;"
                               "}"
                               "QComboBox::down-arrow {"
                               " width: %6px;"
                               " height: %6px;"
                               " image: url(:/ui/ui/downArrow.svg);"
                               "}")
                           .arg(1 * s)
                           .arg(2 * s)
                           .arg(3 * s)
                           .arg(30 * s)
                           .arg(25 * s)
                           .arg(20 * s));
    // After the style sheet, which would otherwise bring back the box's own delegate.
    box->setItemDelegate(new CameraListDelegate(box));
    box->setFixedSize(int(160 * s), int(28 * s));
    box->hide();
    return box;
}

// The camera list box's open list: the current camera marked, the item under the pointer
// lighter, the others plain, as its delegate paints them and as the open list shows them.
#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QtTest>

#include <memory>

#include "customui/cameralistbox.h"
#include "customui/uiscale.h"

namespace {

const QColor kOrange(235, 120, 7);

bool isOrange(const QColor& c)
{
    return qAbs(c.red() - kOrange.red()) < 30 && qAbs(c.green() - kOrange.green()) < 30
           && qAbs(c.blue() - kOrange.blue()) < 30;
}

int orangePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isOrange(image.pixelColor(x, y));
    return count;
}

} // namespace

class TestCameraListBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QComboBox> m_box;

    // One item of the list as its delegate paints it, 160 x 25.
    QImage paintItem(int row, QStyle::State state)
    {
        QImage image(160, 25, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(m_box->view());
        option.rect = image.rect();
        option.state = state | QStyle::State_Enabled;
        option.font = m_box->font();
        m_box->itemDelegate()->paint(&painter, option, m_box->model()->index(row, 0));
        return image;
    }

private slots:
    void init()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        m_box.reset(createCameraListBox(QFont(), nullptr));
        m_box->addItems({"Desk Visualizer", "Second camera", "Network camera"});
        m_box->setCurrentIndex(1);
    }

    void cleanup() { m_box.reset(); }

    void itemLook_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("marked");
        QTest::newRow("plain") << 0 << int(QStyle::State_None) << QColor(50, 50, 50) << false;
        QTest::newRow("keyboard focus only") << 0 << int(QStyle::State_HasFocus) << QColor(50, 50, 50) << false;
        QTest::newRow("under the pointer") << 0 << int(QStyle::State_MouseOver) << QColor(80, 80, 80) << false;
        QTest::newRow("followed by the list") << 2 << int(QStyle::State_Selected) << QColor(80, 80, 80) << false;
        QTest::newRow("current") << 1 << int(QStyle::State_None) << QColor(30, 30, 30) << true;
        QTest::newRow("current under the pointer") << 1 << int(QStyle::State_Selected | QStyle::State_MouseOver)
                                                   << QColor(80, 80, 80) << true;
    }

    // The background at the item's right end, where no text is, and the orange mark: a bar at
    // the left edge and orange letters.
    void itemLook()
    {
        QFETCH(int, row);
        QFETCH(int, state);
        QFETCH(QColor, background);
        QFETCH(bool, marked);
        const QImage item = paintItem(row, QStyle::State(state));
        QCOMPARE(item.pixelColor(item.width() - 2, item.height() / 2), background);
        QCOMPARE(item.pixelColor(1, item.height() / 2) == kOrange, marked);
        // Beyond the bar: the letters.
        const int letters = orangePixels(item.copy(8, 0, item.width() - 8, item.height()));
        QVERIFY2((letters > 10) == marked, qPrintable(QString::number(letters)));
        // White letters on an unmarked item.
        if (!marked) {
            int white = 0;
            for (int x = 8; x < item.width(); ++x)
                for (int y = 0; y < item.height(); ++y)
                    white += item.pixelColor(x, y).lightness() > 200;
            QVERIFY(white > 10);
        }
    }

    // The open list paints with that delegate: the box's style sheet does not replace it, and
    // the current row shows the mark.
    void openListMarksTheCurrent()
    {
        m_box->show();
        m_box->showPopup();
        QAbstractItemView* list = m_box->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->itemDelegate(), m_box->itemDelegate());
        const QImage shown = list->viewport()->grab().toImage();
        const QRect current = list->visualRect(m_box->model()->index(1, 0));
        const QRect other = list->visualRect(m_box->model()->index(2, 0));
        QVERIFY(orangePixels(shown.copy(current)) > 10);
        QCOMPARE(orangePixels(shown.copy(other)), 0);
        m_box->hidePopup();
    }
};

QTEST_MAIN(TestCameraListBox)
#include "tst_cameralistbox.moc"

// The picture pane: the cumulative zoom and its limits, the zoomed picture painted from the
// fitted one (no blur that builds up), the whole pane dragged, the box without a selection.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

#include "customui/imsgbox.h"
#include "customui/ipicturecompareframe.h"
#include "customui/uiscale.h"

void lumadeskInitResources();

namespace {

const QColor kGrey(105, 105, 105);

// Fine one-pixel lines: any resampling of a resampled picture blurs them visibly.
QImage finePicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, (x / 2 + y / 3) % 2 ? QColor(250, 250, 250) : QColor(20, 40, 200));
    return image;
}

void wheel(QWidget* target, int steps, int angleY)
{
    const QPoint at(target->width() / 2, target->height() / 2);
    for (int i = 0; i < steps; ++i) {
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, angleY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
}

void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The largest difference of one colour channel between two pictures of one size, outside `skip`.
int largestDifference(const QImage& a, const QImage& b, const QRect& skip)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (skip.contains(x, y))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = qMax(largest, qMax(qAbs(qRed(p) - qRed(q)),
                                         qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)))));
        }
    return largest;
}

} // namespace

class TestPicturePane : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<IPictureCompareFrame> m_pane;
    QStringList m_selected;

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        g_scale = g_scaleX = g_scaleY = 1.0;
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath("fine.png");
        QVERIFY(finePicture(QSize(800, 600)).save(m_file, "PNG"));
    }

    void init()
    {
        // The owner's size gives a pane of (400, 560) at scale 1; the picture fits to 400 x 300.
        m_owner.reset(new QWidget);
        m_owner->resize(1060, 700);
        m_pane.reset(new IPictureCompareFrame(nullptr, m_owner.get()));
        m_selected = QStringList{m_dir.filePath("other.png"), m_file};
        m_pane->setPictureSource([this] { return m_selected; });
        m_pane->showFrame(true);
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    }

    void cleanup()
    {
        m_pane.reset();
        m_owner.reset();
    }

    void opensFitted()
    {
        QVERIFY(m_pane->windowFlags().testFlag(Qt::Tool));
        QVERIFY(m_pane->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(m_pane->size(), QSize(400, 560));
        QCOMPARE(m_pane->pos(), QPoint(200, 40));
        QCOMPARE(m_pane->zoomFactor(), 1.0);
        QCOMPARE(m_pane->picture().size(), QSize(400, 300));
        QCOMPARE(m_pane->pictureRect(), QRectF(0, 130, 400, 300));
        QCOMPARE(m_pane->closeButton()->geometry(), QRect(400 - 62 - 20, 20, 62, 62));
        const QImage shown = m_pane->grab().toImage();
        QCOMPARE(shown.pixelColor(200, 60), kGrey);
        QCOMPARE(shown.pixelColor(200, 500), kGrey);
        QVERIFY(shown.pixelColor(200, 280) != kGrey);
        // For a look by eye.
        if (!qEnvironmentVariableIsEmpty("LUMADESK_SHOT_DIR"))
            QVERIFY(m_pane.get()->grab().save(QDir(qEnvironmentVariable("LUMADESK_SHOT_DIR")).filePath("picturepane.png")));
        QTest::mouseClick(m_pane->closeButton(), Qt::LeftButton);
        QVERIFY(!m_pane->isVisible());
    }

    // The factor multiplies up from 1.0 and is held within 0.1 to 7.
    void wheelZoomLimits_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("20 up") << 120 << 20 << std::pow(1.1, 20);
        QTest::newRow("21 up reach 7") << 120 << 21 << 7.0;
        QTest::newRow("30 up stay at 7") << 120 << 30 << 7.0;
        QTest::newRow("21 down") << -120 << 21 << std::pow(0.9, 21);
        QTest::newRow("22 down reach 0.1") << -120 << 22 << 0.1;
        QTest::newRow("30 down stay at 0.1") << -120 << 30 << 0.1;
        QTest::newRow("no vertical movement zooms out") << 0 << 1 << 0.9;
    }

    void wheelZoomLimits()
    {
        QFETCH(int, angle);
        QFETCH(int, steps);
        QFETCH(qreal, zoom);
        wheel(m_pane.get(), steps, angle);
        QCOMPARE(m_pane->zoomFactor(), zoom);
        QCOMPARE(m_pane->pictureRect().size(), QSizeF(400 * zoom, 300 * zoom));
        // Still the fitted picture: the zoomed one is only painted.
        QCOMPARE(m_pane->picture().size(), QSize(400, 300));
    }

    // Ten steps down and ten back up show the fitted picture scaled once by the final factor:
    // as sharp as that, not a picture scaled twenty times over.
    void zoomLosesNoSharpness()
    {
        wheel(m_pane.get(), 10, -120);
        wheel(m_pane.get(), 10, 120);
        const qreal zoom = m_pane->zoomFactor();
        QVERIFY(qAbs(zoom - std::pow(0.9, 10) * std::pow(1.1, 10)) < 1e-9);

        const QPixmap fitted =
            QPixmap(m_file).scaled(QSize(400, 560), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage expected(m_pane->size(), QImage::Format_RGB32);
        expected.fill(kGrey);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QSizeF shown = QSizeF(fitted.size()) * zoom;
            painter.drawPixmap(QRectF(QPointF((400 - shown.width()) / 2, (560 - shown.height()) / 2), shown), fitted,
                               QRectF(fitted.rect()));
        }
        const QImage shown = m_pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), expected.size());
        const QRect closeButton = m_pane->closeButton()->geometry();
        QVERIFY2(largestDifference(shown, expected, closeButton) <= 2,
                 qPrintable(QString::number(largestDifference(shown, expected, closeButton))));

        // What building a picture at each step would have shown instead: clearly apart.
        QPixmap stepped = fitted;
        qreal factor = 1.0;
        for (int i = 0; i < 20; ++i) {
            factor *= i < 10 ? 0.9 : 1.1;
            stepped = stepped.scaled(QSize(qRound(400 * factor), qRound(300 * factor)), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        }
        QImage blurred(m_pane->size(), QImage::Format_RGB32);
        blurred.fill(kGrey);
        {
            QPainter painter(&blurred);
            painter.drawPixmap((400 - stepped.width()) / 2, (560 - stepped.height()) / 2, stepped);
        }
        QVERIFY(largestDifference(shown, blurred, closeButton) > 40);
    }

    // A press anywhere, on the picture too, drags the whole pane; the picture stays in it.
    void dragMovesWholePane_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::newRow("on the picture") << QPoint(200, 280);
        QTest::newRow("beside the picture") << QPoint(200, 50);
    }

    void dragMovesWholePane()
    {
        QFETCH(QPoint, start);
        const QPoint before = m_pane->pos();
        const QRectF picture = m_pane->pictureRect();
        const QPoint global = m_pane->mapToGlobal(start);
        mouse(m_pane.get(), QEvent::MouseButtonPress, global, Qt::LeftButton);
        mouse(m_pane.get(), QEvent::MouseMove, global + QPoint(10, 5), Qt::LeftButton);
        mouse(m_pane.get(), QEvent::MouseMove, global + QPoint(30, 20), Qt::LeftButton);
        mouse(m_pane.get(), QEvent::MouseButtonRelease, global + QPoint(30, 20), Qt::NoButton);
        QCOMPARE(m_pane->pos(), before + QPoint(30, 20));
        QCOMPARE(m_pane->pictureRect(), picture);
        mouse(m_pane.get(), QEvent::MouseMove, global + QPoint(80, 80), Qt::NoButton);
        QCOMPARE(m_pane->pos(), before + QPoint(30, 20));
    }

    // Opening again starts from the fitted picture; with nothing selected the box says so and
    // the pane stays hidden.
    void reopenAndNoSelection()
    {
        wheel(m_pane.get(), 5, 120);
        m_pane->showFrame(false);
        QVERIFY(!m_pane->isVisible());
        m_pane->showFrame(true);
        QCOMPARE(m_pane->zoomFactor(), 1.0);
        m_pane->showFrame(false);

        m_selected.clear();
        QString seen;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            seen = box->text();
            box->onOK();
        });
        answer.start();
        m_pane->showFrame(true);
        QCOMPARE(seen, QStringLiteral("Please select a picture first"));
        QVERIFY(!m_pane->isVisible());
    }
};

QTEST_MAIN(TestPicturePane)
#include "tst_picturepane.moc"

// The split-screen view: zoom limits of the wheel, the point that stays put while zooming, drags
// that pan or move the window, a fresh fit at each opening, the box without a selection or a
// readable picture, and the scene learning the picture item's new size.
#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

#include "customui/desktopopener.h"
#include "customui/imageview.h"
#include "customui/imsgbox.h"
#include "customui/uiscale.h"
#include "testlanguage.h"

void lumadeskInitResources();

namespace {

// A picture with a distinct colour in each quarter.
QString writePicture(const QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    painter.end();
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

void wheel(ImageView& view, const QPoint& at, const QPoint& angle)
{
    QWidget* target = view.viewport();
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// A mouse event at a global point, delivered to the widget under the pointer's position there.
void mouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent event(type, QPointF(local), QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

bool near(const QPointF& a, const QPointF& b, qreal tolerance = 1.0)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

QString text(const QPointF& p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

class TestImageView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_landscape;
    QString m_wide;
    // The main window's stand-in: its size gives the view (400, 560) at scale 1.
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<ImageView> m_view;
    QStringList m_selected;

    // The view at (400, 560) with a 400 x 300 picture fitted into it: the picture spans the
    // whole width, from y 130 to 430.
    static QPoint overPicture() { return QPoint(100, 200); }
    static QPoint besidePicture() { return QPoint(300, 60); }

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        g_scale = g_scaleX = g_scaleY = 1.0;
        QVERIFY(m_dir.isValid());
        m_landscape = writePicture(m_dir, "landscape.png", QSize(400, 300));
        m_wide = writePicture(m_dir, "wide.png", QSize(1600, 400));
    }

    void init()
    {
        m_owner.reset(new QWidget);
        m_owner->resize(1060, 700);
        m_view.reset(new ImageView(nullptr, m_owner.get()));
        m_selected = QStringList{m_wide, m_landscape};
        m_view->setPictureSource([this] { return m_selected; });
        m_view->showFrame(true);
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    void cleanup()
    {
        m_view.reset();
        m_owner.reset();
    }

    // Opening: sized from the owner, at (200, 40) of the screen, the last selected picture fitted
    // and centred, the close button at the top right; the close button only hides.
    void opensWithLastSelectedPictureFitted()
    {
        QCOMPARE(m_view->size(), QSize(400, 560));
        QCOMPARE(m_view->pos(), QPoint(200, 40));
        QCOMPARE(m_view->imageItem()->image().size(), QSize(400, 300));
        QCOMPARE(m_view->imageItem()->boundingRect(), QRectF(0, 0, 400, 300));
        QCOMPARE(m_view->currentScale(), 1.0);
        QVERIFY(near(m_view->mapFromScene(QPointF(200, 150)), QPointF(200, 280)));
        QCOMPARE(m_view->closeButton()->geometry(), QRect(400 - 62 - 20, 20, 62, 62));

        const QImage shown = m_view->grab().toImage();
        QCOMPARE(shown.pixelColor(100, 200), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(300, 400), QColor(Qt::yellow));
        QCOMPARE(shown.pixelColor(200, 60), QColor(105, 105, 105));

        QTest::mouseClick(m_view->closeButton(), Qt::LeftButton);
        QVERIFY(!m_view->isVisible());
        QVERIFY(m_owner->findChildren<ImageView*>().contains(m_view.get()));
    }

    // Wheel steps from the fitted picture: up 1.1 each, down (or sideways only) 0.9 each, the
    // scale reaching 30 and 0.05 exactly and staying there.
    void wheelScaleLimits_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("over");

        const QPoint up(0, 120);
        const QPoint down(0, -120);
        QTest::newRow("one step up") << up << 1 << 1.1 << true;
        QTest::newRow("one step down") << down << 1 << 0.9 << true;
        QTest::newRow("sideways only zooms out") << QPoint(120, 0) << 1 << 0.9 << false;
        QTest::newRow("last step below 30") << up << 35 << std::pow(1.1, 35) << true;
        QTest::newRow("reaches 30") << up << 36 << 30.0 << true;
        QTest::newRow("stays at 30") << up << 45 << 30.0 << false;
        QTest::newRow("last step above 0.05") << down << 28 << std::pow(0.9, 28) << false;
        QTest::newRow("reaches 0.05") << down << 29 << 0.05 << false;
        QTest::newRow("stays at 0.05") << down << 40 << 0.05 << true;
    }

    void wheelScaleLimits()
    {
        QFETCH(QPoint, angle);
        QFETCH(int, steps);
        QFETCH(qreal, scale);
        QFETCH(bool, over);
        const QPoint at = over ? overPicture() : besidePicture();
        QCOMPARE(m_view->isCursorOverPicture(m_view->mapToGlobal(at)), over);
        for (int i = 0; i < steps; ++i)
            wheel(*m_view, at, angle);
        QCOMPARE(m_view->currentScale(), scale);
        QVERIFY(m_view->currentScale() >= ImageView::kMinScale && m_view->currentScale() <= ImageView::kMaxScale);
    }

    // Over the picture the scene point under the pointer stays under it; beside the picture the
    // picture's centre stays where it is; in both cases across steps in and out and at the limits.
    void fixedPointWhileZooming_data()
    {
        QTest::addColumn<bool>("over");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("over, in") << true << QList<int>{1, 1, 1};
        QTest::newRow("over, in past 30 and out") << true << QList<int>{40, -5};
        QTest::newRow("over, out past 0.05") << true << QList<int>{-3, -40};
        QTest::newRow("beside, in") << false << QList<int>{1, 1};
        QTest::newRow("beside, out past 0.05") << false << QList<int>{-40};
        QTest::newRow("beside, in and out") << false << QList<int>{3, -8, 2};
    }

    void fixedPointWhileZooming()
    {
        QFETCH(bool, over);
        QFETCH(QList<int>, steps);
        // Panned off the centre first, so that the two rules differ.
        m_view->panBy(-40, 25);
        const QPointF centre = m_view->imageItem()->boundingRect().center();
        const QPointF centreInView = m_view->mapFromScene(centre);
        for (int run : steps) {
            // Each run starts where the last left off: over the picture, the pointer's point is
            // taken anew (the zoom may have moved the picture's edge past the pointer).
            const QPoint at = over ? m_view->mapFromScene(centre + QPointF(-60, -40)) : besidePicture();
            QCOMPARE(m_view->isCursorOverPicture(m_view->mapToGlobal(at)), over);
            const QPointF underPointer = m_view->mapToScene(at);
            for (int i = 0; i < qAbs(run); ++i) {
                wheel(*m_view, at, QPoint(0, run > 0 ? 120 : -120));
                if (over)
                    QVERIFY2(near(m_view->mapFromScene(underPointer), at),
                             qPrintable(text(m_view->mapFromScene(underPointer))));
                else
                    QVERIFY2(near(m_view->mapFromScene(centre), centreInView),
                             qPrintable(text(m_view->mapFromScene(centre)) + " vs " + text(centreInView)));
            }
        }
    }

    // A left drag on the picture pans it, beside the picture it moves the window; a release ends
    // either.
    void dragPansOrMovesWindow_data()
    {
        QTest::addColumn<bool>("over");
        QTest::newRow("on the picture") << true;
        QTest::newRow("beside the picture") << false;
    }

    void dragPansOrMovesWindow()
    {
        QFETCH(bool, over);
        // Zoomed in first, so that a pan in scene units differs from one in pixels.
        for (int i = 0; i < 3; ++i)
            wheel(*m_view, overPicture(), QPoint(0, 120));
        const QPoint start = over ? overPicture() : besidePicture();
        const QPoint windowBefore = m_view->pos();
        const QPointF grabbed = m_view->mapToScene(start);
        QWidget* viewport = m_view->viewport();
        const QPoint global = viewport->mapToGlobal(start);
        mouse(viewport, QEvent::MouseButtonPress, global, Qt::LeftButton);
        for (const QPoint step : {QPoint(10, 5), QPoint(30, 20)})
            mouse(viewport, QEvent::MouseMove, global + step, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, global + QPoint(30, 20), Qt::NoButton);
        if (over) {
            QCOMPARE(m_view->pos(), windowBefore);
            QVERIFY2(near(m_view->mapFromScene(grabbed), start + QPoint(30, 20)),
                     qPrintable(text(m_view->mapFromScene(grabbed))));
        } else {
            QCOMPARE(m_view->pos(), windowBefore + QPoint(30, 20));
            QVERIFY(near(m_view->mapFromScene(grabbed), start));
        }
        // Released: a move does nothing more.
        const QPoint windowAfter = m_view->pos();
        const QTransform transformAfter = m_view->transform();
        mouse(viewport, QEvent::MouseMove, viewport->mapToGlobal(start + QPoint(60, 60)), Qt::NoButton);
        QCOMPARE(m_view->pos(), windowAfter);
        QCOMPARE(m_view->transform(), transformAfter);
    }

    // A double click fits the picture again; closing and opening again loads the last selected
    // picture anew and resets zoom, pan and rotation.
    void resetOnDoubleClickAndReopen()
    {
        for (int i = 0; i < 4; ++i)
            wheel(*m_view, overPicture(), QPoint(0, 120));
        m_view->panBy(30, -10);
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, overPicture());
        QCOMPARE(m_view->currentScale(), 1.0);
        QVERIFY(near(m_view->mapFromScene(QPointF(200, 150)), QPointF(200, 280)));

        m_view->rotate(90);
        QCOMPARE(m_view->rotationAngle(), 90.0);
        for (int i = 0; i < 4; ++i)
            wheel(*m_view, besidePicture(), QPoint(0, -120));
        m_view->showFrame(false);
        QVERIFY(!m_view->isVisible());
        m_selected = QStringList{m_landscape, m_wide};
        m_view->showFrame(true);
        QVERIFY(m_view->isVisible());
        QCOMPARE(m_view->transform(), QTransform());
        QCOMPARE(m_view->rotationAngle(), 0.0);
        QCOMPARE(m_view->imageItem()->image().size(), QSize(1600, 400));
        QCOMPARE(m_view->imageItem()->boundingRect(), QRectF(0, 0, 400, 100));
        QVERIFY(near(m_view->mapFromScene(QPointF(200, 50)), QPointF(200, 280)));
    }

    // Turns add up below 360; a full turn starts again at 0.
    void rotationWrapsAtFullTurn()
    {
        m_view->rotate(90);
        m_view->rotate(180);
        QCOMPARE(m_view->rotationAngle(), 270.0);
        QCOMPARE(m_view->currentScale(), 1.0);
        m_view->rotate(90);
        QCOMPARE(m_view->rotationAngle(), 0.0);
    }

    // With nothing selected, or a last selected picture that cannot be read (its file gone, or
    // no picture), a box says so and the view stays hidden; a gone file is told in the words of
    // the gallery's double click, in the chosen language. The Split-screen toggle hides an open
    // view.
    void noPictureShowsBox_data()
    {
        QTest::addColumn<QString>("last");      // the last selected: "", "gone", "text"
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");   // <path>: the last selected file
        QTest::newRow("nothing selected") << "" << "" << "Please select a picture first";
        QTest::newRow("file gone") << "gone" << "" << "<path> could not be opened: it does not exist.";
        QTest::newRow("file gone, German") << "gone" << "1031" << "";
        QTest::newRow("not a picture") << "text" << "" << "<path> could not be opened: not a picture file";
    }
    void noPictureShowsBox()
    {
        QFETCH(QString, last);
        QFETCH(QString, language);
        QFETCH(QString, message);
        m_view->showFrame(false);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(last == "text" ? "notes.png" : "Scan 1.png");
        if (last == "text") {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a picture\n");
        }
        m_selected = last.isEmpty() ? QStringList() : QStringList{m_landscape, path};
        message.replace("<path>", path);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));

        QStringList seen;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen << box->text();
            const QString folder = qEnvironmentVariable("LUMADESK_SHOT_DIR");
            if (!last.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder))
                box->grab().save(
                    QString("%1/splitview-%2-%3.png").arg(folder, last, language.isEmpty() ? "1033" : language));
            box->onOK();
        });
        answer.start();
        m_view->showFrame(true);
        QCOMPARE(seen.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(seen[0], message);
        QVERIFY(!m_view->isVisible());
        // The gallery's double click says the same of a gone file.
        if (last == "gone") {
            QVERIFY(!DesktopOpener::open(path));
            QCOMPARE(seen.size(), 2);
            QCOMPARE(seen[0], seen[1]);
            QVERIFY2(seen[0].contains("could not be opened") == language.isEmpty(), qPrintable(seen[0]));
        }
        QCoreApplication::removeTranslator(&translator);
    }

    // An item whose picture changes size tells its scene first: the scene finds it in its new
    // rectangle and no longer in the part of the old one it left.
    void newPictureSizeReachesScene()
    {
        // A fixed scene rectangle: a growing one would rebuild the index and hide a stale entry.
        QGraphicsScene scene(0, 0, 2000, 1000);
        auto* item = new ImageItem(QSize(1000, 400));
        scene.addItem(item);
        // The scene indexes its items from its event loop.
        QCoreApplication::processEvents();
        QVERIFY(scene.items(QPointF(100, 100)).isEmpty());

        item->setImage(QImage(m_landscape));
        QCoreApplication::processEvents();
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 400.0 * 400 / 300, 400));
        QVERIFY(scene.items(QPointF(100, 350)).contains(item));
        QVERIFY(scene.items(QPointF(900, 100)).isEmpty());

        item->loadImage(m_wide);
        QCoreApplication::processEvents();
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 1000, 250));
        QVERIFY(scene.items(QPointF(900, 100)).contains(item));
        QVERIFY(scene.items(QPointF(100, 350)).isEmpty());
        QCOMPARE(scene.itemsBoundingRect(), QRectF(0, 0, 1000, 250));

        // A new target size is a new rectangle too.
        item->setSize(QSize(500, 500));
        QCoreApplication::processEvents();
        QCOMPARE(item->boundingRect(), QRectF(0, 0, 500, 125));
        QVERIFY(scene.items(QPointF(900, 100)).isEmpty());

        // A file that cannot be read leaves an empty picture.
        item->loadImage(m_dir.filePath("missing.png"));
        QCoreApplication::processEvents();
        QVERIFY(item->image().isNull());
        QVERIFY(scene.items(QPointF(100, 100)).isEmpty());
    }
};

QTEST_MAIN(TestImageView)
#include "tst_imageview.moc"

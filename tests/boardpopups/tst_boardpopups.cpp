// The board tool bar's pop-ups in the real main window with a synthetic camera: the stored pen
// and eraser settings shown and applied at start, thickness and colour stored at the click,
// transparency and eraser size stored when hidden, the placement beside the bar buttons, the
// figure chooser drawing through the viewport, and the settings surviving a restart of the real
// program (checked in its pop-ups and in a picture saved by Space).
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "barsfixture.h"
#include "board/islide.h"
#include "board/model/iboardstate.h"
#include "board/model/kt_iboard_enum.h"
#include "board/path/iclosedpathelement.h"
#include "board/path/ilinepathelement.h"
#include "customui/icolorframe.h"
#include "customui/icustomslider.h"
#include "customui/ieraseframe.h"
#include "customui/ifigureframe.h"
#include "customui/iicolorbutton.h"
#include "customui/ithicknessframe.h"
#include "customui/itransparentframe.h"
#include "customui/uiscale.h"
#include "paintedscreen.h"
#include "programtestsupport.h"
#include "service/settingsvalues.h"

using namespace KT_IBOARD_ENUM;

namespace {

const QList<int> kThicknesses = {1, 3, 5, 7, 10, 20, 30};

// A stored value as the settings file holds it now.
QVariant stored(const QString& key)
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    return ini.value(key);
}

QColor storedColor()
{
    return QColor(stored("pencil/color").toString());
}

// The checked swatch's row, or -1.
int checkedSwatch(IColorFrame* frame)
{
    const QList<IIColorButton*> swatches = frame->swatches();
    for (int i = 0; i < swatches.size(); ++i)
        if (swatches[i]->isButtonChecked())
            return i;
    return -1;
}

QList<int> checkedThicknesses(IThicknessFrame* frame)
{
    QList<int> checked;
    for (int t : kThicknesses)
        if (frame->button(t)->isButtonChecked())
            checked << t;
    return checked;
}

QWidget* popupOf(MainFrame* frame, int id)
{
    switch (id) {
    case 2: return frame->m_pThicknessFrame;
    case 3: return frame->m_pColorFrame;
    case 4: return frame->m_pTransparentFrame;
    case 6: return frame->m_pFigureFrame;
    default: return frame->m_pEraseFrame;
    }
}

// A point of the camera picture, as fractions of its shown size, in viewport coordinates.
QPoint onPicture(IBoard* board, qreal fx, qreal fy)
{
    const QRectF shown = board->backgroundItem()->sceneBoundingRect();
    return board->mapFromScene(QPointF(shown.left() + shown.width() * fx, shown.top() + shown.height() * fy));
}

void sendMove(QWidget* viewport, const QPoint& p)
{
    QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// A drag through the viewport from one point of the picture to another.
void dragOnPicture(IBoard* board, const QPointF& from, const QPointF& to)
{
    QWidget* viewport = board->viewport();
    const QPoint a = onPicture(board, from.x(), from.y());
    const QPoint b = onPicture(board, to.x(), to.y());
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, a);
    for (int i = 1; i <= 8; ++i)
        sendMove(viewport, a + (b - a) * i / 8);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b);
}

// Answers the next modal dialog of the given type once it shows.
template <class Dialog>
void answerModal(std::function<void(Dialog*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// The whole virtual screen (the other program's windows included), read from the X server.
QImage grabRoot()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

QString xdotool(const QStringList& args)
{
    QProcess tool;
    tool.start("xdotool", args);
    tool.waitForFinished(20000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void xclick(const QPoint& p)
{
    xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

// The ring of a checked swatch: the pixel just inside the swatch's edge, right of its centre.
QPoint ringPoint(QWidget* swatch)
{
    return swatch->mapToGlobal(QPoint(swatch->width() / 2 + swatch->width() / 2 - 1, swatch->height() / 2));
}

// A synthetic camera whose picture is black but for its texts and frame code.
const char* const kBlackCamera = R"(
[camera]
name = Desk
sizes = 1280x720
size = 1280x720
fps = 30
scene = plain
colour = #000000
)";

} // namespace

class TestBoardPopups : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;

    // A window with a live picture in board mode, built on the settings file as it stands.
    MainFrame* openBoard()
    {
        m_fixture.reset(new BarsFixture);
        if (!m_fixture->waitForPicture())
            return nullptr;
        MainFrame* frame = m_fixture->frame.get();
        if (!QTest::qWaitFor([frame] { return frame->isEnabled(); }, 60000))
            return nullptr;
        m_fixture->click(1, 0);
        return frame;
    }

private slots:
    void init()
    {
        QFile::remove(settingsFilePath());
        IConfigureService::instance()->setValue("wificamera/rtspurl", QString(""));
    }

    void cleanup() { m_fixture.reset(); }

    void storedValuesAtStart_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("transparency");
        QTest::addColumn<int>("eraser");
        QTest::addColumn<int>("swatch");
        QTest::addColumn<int>("eraserShown");
        QTest::newRow("values of the pop-ups") << 20 << QColor(255, 0, 0) << 0 << 20 << 0 << 20;
        QTest::newRow("other values") << 4 << QColor(0x12, 0x34, 0x56) << 128 << 500 << -1 << 200;
    }

    // The stored values come back checked in the pop-ups and are the board's pen before anything
    // is touched; an eraser size beyond the slider is brought into it and stored so.
    void storedValuesAtStart()
    {
        QFETCH(int, thickness);
        QFETCH(QColor, color);
        QFETCH(int, transparency);
        QFETCH(int, eraser);
        QFETCH(int, swatch);
        QFETCH(int, eraserShown);
        {
            QSettings ini(settingsFilePath(), QSettings::IniFormat);
            ini.setValue("pencil/thickness", thickness);
            ini.setValue("pencil/color", color.name());
            ini.setValue("pencil/transparent", transparency);
            ini.setValue("erase/size", eraser);
        }
        MainFrame* frame = openBoard();
        QVERIFY(frame);

        QCOMPARE(checkedThicknesses(frame->m_pThicknessFrame),
                 kThicknesses.contains(thickness) ? QList<int>{thickness} : QList<int>{});
        QCOMPARE(frame->m_pThicknessFrame->currentThickness(), thickness);
        QCOMPARE(checkedSwatch(frame->m_pColorFrame), swatch);
        QCOMPARE(frame->m_pColorFrame->currentColor(), color);
        QCOMPARE(frame->m_pTransparentFrame->slider()->value(), transparency);
        QCOMPARE(frame->m_pTransparentFrame->slider()->toolTip(), QString::number(transparency));
        QCOMPARE(frame->m_pEraseFrame->slider()->value(), eraserShown);
        QCOMPARE(frame->m_pEraseFrame->currentEraseSize(), eraserShown);

        IBoardState* state = frame->m_pBoard->boardState();
        QCOMPARE(int(state->inkThickness()), thickness);
        QCOMPARE(state->inkColor(), color);
        QCOMPARE(state->inkOpacity(), transparency);
        QCOMPARE(state->pointEraserSize(), QSizeF(eraserShown * g_scale, eraserShown * g_scale));
        QCOMPARE(stored("erase/size").toInt(), eraserShown);

        // Opening and closing the transparency pop-up untouched keeps the value.
        m_fixture->click(2, 4);
        QTRY_VERIFY(frame->m_pTransparentFrame->isVisible());
        m_fixture->click(2, 4);
        QVERIFY(!frame->m_pTransparentFrame->isVisible());
        QCOMPARE(stored("pencil/transparent").toInt(), transparency);
        QCOMPARE(state->inkOpacity(), transparency);
    }

    // Thickness and colour are stored and reach the board at the click; hiding stores nothing.
    void thicknessAndColorAtTheClick()
    {
        MainFrame* frame = openBoard();
        QVERIFY(frame);
        IBoardState* state = frame->m_pBoard->boardState();
        IThicknessFrame* thickness = frame->m_pThicknessFrame;

        m_fixture->click(2, 2);
        QTRY_VERIFY(thickness->isVisible());
        QTest::mouseClick(thickness->button(3), Qt::LeftButton);
        QCOMPARE(int(state->inkThickness()), 3);
        QCOMPARE(stored("pencil/thickness").toInt(), 3);
        QCOMPARE(checkedThicknesses(thickness), QList<int>{3});
        // The marked disc stays marked when clicked again.
        QTest::mouseClick(thickness->button(3), Qt::LeftButton);
        QCOMPARE(checkedThicknesses(thickness), QList<int>{3});
        QTest::mouseClick(thickness->button(30), Qt::LeftButton);
        QCOMPARE(int(state->inkThickness()), 30);
        QCOMPARE(stored("pencil/thickness").toInt(), 30);
        QCOMPARE(checkedThicknesses(thickness), QList<int>{30});
        // Written behind the program's back: hiding must not write it again.
        QSettings(settingsFilePath(), QSettings::IniFormat).setValue("pencil/thickness", 7);
        m_fixture->click(2, 2);
        QVERIFY(!thickness->isVisible());
        QCOMPARE(stored("pencil/thickness").toInt(), 7);

        IColorFrame* color = frame->m_pColorFrame;
        m_fixture->click(2, 3);
        QTRY_VERIFY(color->isVisible());
        // The colour dialog opens at the pen's colour: the stored one before any choice.
        const QColor startColor = state->inkColor();
        QVERIFY(startColor.isValid());
        QColor openedAt;
        answerModal<QColorDialog>([&openedAt](QColorDialog* dialog) {
            openedAt = dialog->currentColor();
            dialog->reject();
        });
        QTest::mouseClick(color->customButton(), Qt::LeftButton);
        QCOMPARE(openedAt, startColor);
        QTest::mouseClick(color->swatches().at(2), Qt::LeftButton);
        QCOMPARE(state->inkColor(), QColor(0, 0, 255));
        QCOMPARE(storedColor(), QColor(0, 0, 255));
        QCOMPARE(checkedSwatch(color), 2);

        // The colour dialog: a confirmed colour that no swatch has marks none and is applied. It
        // opened at the swatch's colour.
        answerModal<QColorDialog>([&openedAt](QColorDialog* dialog) {
            openedAt = dialog->currentColor();
            dialog->setCurrentColor(QColor(12, 34, 56));
            dialog->accept();
        });
        QTest::mouseClick(color->customButton(), Qt::LeftButton);
        QTRY_COMPARE(state->inkColor(), QColor(12, 34, 56));
        QCOMPARE(openedAt, QColor(0, 0, 255));
        QCOMPARE(storedColor(), QColor(12, 34, 56));
        QCOMPARE(checkedSwatch(color), -1);
        QVERIFY(color->isVisible());
        // A cancelled dialog changes nothing; it opened at the dialog's own last choice.
        answerModal<QColorDialog>([&openedAt](QColorDialog* dialog) {
            openedAt = dialog->currentColor();
            dialog->setCurrentColor(QColor(200, 100, 0));
            dialog->reject();
        });
        QTest::mouseClick(color->customButton(), Qt::LeftButton);
        QCOMPARE(openedAt, QColor(12, 34, 56));
        QCOMPARE(state->inkColor(), QColor(12, 34, 56));
        QCOMPARE(storedColor(), QColor(12, 34, 56));
        QCOMPARE(color->currentColor(), QColor(12, 34, 56));
        // A confirmed white marks White.
        answerModal<QColorDialog>([](QColorDialog* dialog) {
            dialog->setCurrentColor(Qt::white);
            dialog->accept();
        });
        QTest::mouseClick(color->customButton(), Qt::LeftButton);
        QTRY_COMPARE(checkedSwatch(color), 7);
        QCOMPARE(state->inkColor(), QColor(Qt::white));

        // The transparency swatch takes the pen colour of the moment it opens.
        m_fixture->click(2, 4);
        QTRY_VERIFY(frame->m_pTransparentFrame->isVisible());
        QVERIFY(!color->isVisible());
        QVERIFY2(frame->m_pTransparentFrame->swatch()->styleSheet().contains("rgba(255,255,255,"),
                 qPrintable(frame->m_pTransparentFrame->swatch()->styleSheet()));
    }

    void transparencyAndEraserWhenHidden_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("hideBy");
        QTest::addColumn<int>("value");
        for (const char* way : {"its button", "another button", "a press on the board"}) {
            QTest::addRow("transparency, %s", way) << 4 << QString(way) << 60;
            QTest::addRow("eraser, %s", way) << 7 << QString(way) << 150;
        }
    }

    // A move of the slider shows at once but reaches the board and the settings file only when
    // the pop-up hides, whichever way it is hidden.
    void transparencyAndEraserWhenHidden()
    {
        QFETCH(int, id);
        QFETCH(QString, hideBy);
        QFETCH(int, value);
        MainFrame* frame = openBoard();
        QVERIFY(frame);
        IBoardState* state = frame->m_pBoard->boardState();
        const QString key = id == 4 ? "pencil/transparent" : "erase/size";
        auto boardValue = [state, id] {
            return id == 4 ? state->inkOpacity() : qRound(state->pointEraserSize().width());
        };

        m_fixture->click(2, id);
        QWidget* popup = popupOf(frame, id);
        QTRY_VERIFY(popup->isVisible());
        const int before = boardValue();
        const QVariant storedBefore = stored(key);
        // The slider moved as by the user.
        auto* slider = popup->findChild<QSlider*>();
        QVERIFY(slider);
        slider->setValue(value);
        if (id == 4) {
            QCOMPARE(frame->m_pTransparentFrame->currentTransparent(), value);
            QVERIFY(frame->m_pTransparentFrame->swatch()->styleSheet().contains(QString(",%1);").arg(value)));
        } else {
            QCOMPARE(frame->m_pEraseFrame->currentEraseSize(), value);
        }
        QCOMPARE(popup->findChild<ICustomSlider*>()->toolTip(), QString::number(value));
        QCOMPARE(boardValue(), before);
        QCOMPARE(stored(key), storedBefore);

        if (hideBy == "its button") {
            m_fixture->click(2, id);
        } else if (hideBy == "another button") {
            m_fixture->click(2, 8);
        } else {
            QWidget* viewport = frame->m_pBoard->viewport();
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onPicture(frame->m_pBoard, 0.5, 0.5));
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onPicture(frame->m_pBoard, 0.5, 0.5));
        }
        QVERIFY(!popup->isVisible());
        QCOMPARE(stored(key).toInt(), value);
        QCOMPARE(boardValue(), id == 4 ? value : qRound(value * g_scale));
    }

    void placement_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("thickness") << 2 << "thickness";
        QTest::newRow("colour") << 3 << "colour";
        QTest::newRow("transparency") << 4 << "transparency";
        QTest::newRow("figure chooser") << 6 << "figure";
        QTest::newRow("eraser size") << 7 << "eraser";
    }

    // Each pop-up opens to the left of its button, its middle 25 x scale below the button's top,
    // and alone; with LUMADESK_SHOTS_DIR set, the screen around it is saved there.
    void placement()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        MainFrame* frame = openBoard();
        QVERIFY(frame);
        IBoardToolBar* bar = frame->m_pBoardToolBar;
        // Another pop-up open first: the click closes it.
        m_fixture->click(2, id == 2 ? 3 : 2);
        m_fixture->click(2, id);
        QWidget* popup = popupOf(frame, id);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        for (int other : {2, 3, 4, 6, 7})
            QCOMPARE(popupOf(frame, other)->isVisible(), other == id);

        const QPoint button = bar->buttonPos(id);
        const QRect shown = popup->frameGeometry();
        QVERIFY2(qAbs(shown.right() + 1 - (button.x() - int(10 * g_scale))) <= 1,
                 qPrintable(QString("right edge %1, button at %2").arg(shown.right()).arg(button.x())));
        QVERIFY(qAbs(shown.top() + shown.height() / 2 - (button.y() + int(25 * g_scale))) <= 1);
        QVERIFY(shown.right() < bar->mapToGlobal(QPoint(0, 0)).x());
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(shown));

        const QString shots = qEnvironmentVariable("LUMADESK_SHOTS_DIR");
        if (!shots.isEmpty()) {
            const QRect area =
                shown.united(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())).adjusted(-40, -40, 40, 40);
            const QImage screen = paintedScreen().toImage();
            QVERIFY(!screen.isNull());
            QVERIFY(screen.copy(area).save(QDir(shots).filePath(name + ".png")));
        }
    }

    void figureChooser_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("mode");
        QTest::newRow("straight line") << 0 << int(ModeLine);
        QTest::newRow("circle") << 1 << int(ModeCircle);
        QTest::newRow("oval") << 2 << int(ModeEllipse);
        QTest::newRow("triangle") << 3 << int(ModeIsoscelesTriangle);
        QTest::newRow("rectangle") << 4 << int(ModeRectangle);
    }

    // The chooser opens in the figure chosen last (at first the line), a figure chosen in it is
    // drawn by a drag in the ink's colour, opacity and width, and clicks without a drag leave
    // nothing.
    void figureChooser()
    {
        QFETCH(int, figure);
        QFETCH(int, mode);
        MainFrame* frame = openBoard();
        QVERIFY(frame);
        IBoard* board = frame->m_pBoard;
        frame->m_pThicknessFrame->setCurrentThickness(7);
        frame->m_pColorFrame->setCurrentColor(QColor(0, 160, 0));
        frame->m_pTransparentFrame->setCurrentTransparent(150);
        frame->m_pTransparentFrame->showFrame(false);

        m_fixture->click(2, 1);
        QCOMPARE(board->currentModeType(), ModePencil);
        m_fixture->click(2, 6);
        IFigureFrame* chooser = frame->m_pFigureFrame;
        QTRY_VERIFY(chooser->isVisible());
        QCOMPARE(board->currentModeType(), ModeLine);
        QTest::mouseClick(chooser->button(figure), Qt::LeftButton);
        QCOMPARE(board->currentModeType(), ModeType(mode));
        for (int id = 0; id < 5; ++id)
            QCOMPARE(chooser->button(id)->isButtonChecked(), id == figure);
        // The same figure again stays checked.
        QTest::mouseClick(chooser->button(figure), Qt::LeftButton);
        QVERIFY(chooser->button(figure)->isButtonChecked());

        ISlide* page = board->currentSlide();
        const int before = page->elements().size();
        dragOnPicture(board, QPointF(0.3, 0.3), QPointF(0.6, 0.7));
        QVERIFY(!chooser->isVisible());
        QCOMPARE(page->elements().size(), before + 1);
        auto* drawn = dynamic_cast<IPathElement*>(page->elements().last());
        QVERIFY(drawn);
        const bool rightClass = figure == 0   ? dynamic_cast<ILinePathElement*>(drawn) != nullptr
                                : figure == 1 ? dynamic_cast<ICirclePathElement*>(drawn) != nullptr
                                : figure == 2 ? dynamic_cast<IEllipsePathElement*>(drawn) != nullptr
                                : figure == 3 ? dynamic_cast<IIsoscelesTrianglePathElement*>(drawn) != nullptr
                                              : dynamic_cast<IRectanglePathElement*>(drawn) != nullptr;
        QVERIFY(rightClass);
        QCOMPARE(drawn->penColor(), QColor(0, 160, 0));
        QCOMPARE(drawn->alpha(), 150);
        QCOMPARE(drawn->penWidth(), 7);

        // Five clicks without a drag leave nothing more.
        QWidget* viewport = board->viewport();
        for (int i = 0; i < 5; ++i) {
            const QPoint p = onPicture(board, 0.2 + 0.1 * i, 0.8);
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, p);
        }
        QCOMPARE(page->elements().size(), before + 1);

        // Back in Move, the chooser opens in the figure chosen last.
        m_fixture->click(2, 0);
        QCOMPARE(board->currentModeType(), ModeSelector);
        m_fixture->click(2, 6);
        QTRY_VERIFY(chooser->isVisible());
        QCOMPARE(board->currentModeType(), ModeType(mode));
        // An unknown figure leaves the tool as it is.
        chooser->setFigure(QVariant(7));
        QCOMPARE(board->currentModeType(), ModeType(mode));
    }

    // Values set in the pop-ups survive a restart of the real program on the same data folder:
    // its pop-ups show them checked, and a stroke saved by Space has that colour, width and
    // opacity.
    void restartKeepsThePen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString cameras = writeFile(dir, "cameras.txt", kBlackCamera);
        const QString photos = dir.filePath("photos/");
        QDir().mkpath(photos);

        // The first run: the values chosen in the pop-ups, and where the program's buttons stand.
        MainFrame* frame = openBoard();
        QVERIFY(frame);
        IBoardToolBar* bar = frame->m_pBoardToolBar;
        QMap<QString, QPoint> at;
        at["board"] = frame->m_pRightToolBar->buttonPos(0) + QPoint(25, 25);
        for (int id : {1, 2, 3, 4, 7, 8})
            at[QString("bar %1").arg(id)] = bar->buttonPos(id) + QPoint(25, 25);
        m_fixture->click(2, 2);
        QVERIFY(QTest::qWaitForWindowExposed(frame->m_pThicknessFrame));
        QTest::mouseClick(frame->m_pThicknessFrame->button(20), Qt::LeftButton);
        at["ring 20"] = ringPoint(frame->m_pThicknessFrame->button(20));
        at["ring 5"] = ringPoint(frame->m_pThicknessFrame->button(5));
        m_fixture->click(2, 3);
        QVERIFY(QTest::qWaitForWindowExposed(frame->m_pColorFrame));
        QTest::mouseClick(frame->m_pColorFrame->swatches().at(2), Qt::LeftButton);
        at["ring blue"] = ringPoint(frame->m_pColorFrame->swatches().at(2));
        at["ring red"] = ringPoint(frame->m_pColorFrame->swatches().at(0));
        m_fixture->click(2, 4);
        QVERIFY(QTest::qWaitForWindowExposed(frame->m_pTransparentFrame));
        frame->m_pTransparentFrame->findChild<QSlider*>()->setValue(128);
        m_fixture->click(2, 7);
        QVERIFY(QTest::qWaitForWindowExposed(frame->m_pEraseFrame));
        frame->m_pEraseFrame->findChild<QSlider*>()->setValue(150);
        m_fixture->click(2, 7);
        // The stroke's ends across the middle of the picture, and the size the picture shows at.
        IBoard* board = frame->m_pBoard;
        at["from"] = board->viewport()->mapToGlobal(onPicture(board, 0.3, 0.5));
        at["to"] = board->viewport()->mapToGlobal(onPicture(board, 0.6, 0.5));
        // The picture's size on the board, which the saved picture scales to the camera's size.
        const QSize target(int(g_boardViewSize.width() - 20 * g_scale), int(g_boardViewSize.height() - 20 * g_scale));
        const qreal shownHeight = QSize(1280, 720).scaled(target, Qt::KeepAspectRatio).height();
        m_fixture.reset();

        // The second run, the real program on the same data folder.
        IConfigureService* settings = IConfigureService::instance();
        settings->setValue("path/photo", photos);
        settings->setValue("format/photo", "png");
        settings->setValue("cameraresolution/width", 1280);
        settings->setValue("cameraresolution/height", 720);
        QFile::remove(dataFolder() + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt");
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMADESK_TEST_CAMERAS", cameras);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(qEnvironmentVariable("LUMADESK_BIN_DIR") + "/lumadesk", QStringList());
        QVERIFY(program.waitForStarted(30000));
        auto stop = qScopeGuard([&program] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished(10000);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("camera report: 0"), 120000);
        QImage screen;
        QTRY_VERIFY_WITH_TIMEOUT((screen = grabRoot(), !screen.isNull()
                                  && screen.pixelColor(960, 44) == QColor(105, 105, 105)), 30000);

        // The board bar takes the right bar's place: its buttons are clicked once it shows.
        const QRect secondButton(at["bar 2"] - QPoint(20, 20), QSize(40, 40));
        const QImage rightBar = grabRoot().copy(secondButton);
        xclick(at["board"]);
        QTRY_VERIFY_WITH_TIMEOUT(grabRoot().copy(secondButton) != rightBar, 30000);
        xclick(at["bar 2"]);
        // White ring round the 20 disc only.
        QTRY_VERIFY_WITH_TIMEOUT((screen = grabRoot(), qGray(screen.pixel(at["ring 20"])) > 200), 30000);
        QVERIFY2(qGray(screen.pixel(at["ring 5"])) < 160, qPrintable(QColor(screen.pixel(at["ring 5"])).name()));
        xclick(at["bar 3"]);
        QTRY_VERIFY_WITH_TIMEOUT((screen = grabRoot(), QColor(screen.pixel(at["ring blue"])).blue() > 200
                                  && QColor(screen.pixel(at["ring blue"])).red() < 80), 30000);
        const QColor red = screen.pixel(at["ring red"]);
        QVERIFY2(red.red() < 160, qPrintable(red.name()));

        // A stroke with the Pencil, saved by Space.
        xclick(at["bar 1"]);
        xdotool({"mousemove", QString::number(at["from"].x()), QString::number(at["from"].y()), "mousedown", "1"});
        for (int i = 1; i <= 10; ++i) {
            const QPoint p = at["from"] + (at["to"] - at["from"]) * i / 10;
            xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
        }
        xdotool({"mouseup", "1"});
        const QStringList window = xdotool({"search", "--onlyvisible", "--name", "Norvalt Lumadesk"})
                                       .split('\n', Qt::SkipEmptyParts);
        QVERIFY(!window.isEmpty());
        xdotool({"windowfocus", window.first()});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({"getwindowfocus", "-f"}), window.first(), 20000);
        xdotool({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(!savedCaptures().isEmpty(), 60000);
        const QImage picture(savedCaptures().first());
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(1280, 720));

        // Blue at half opacity over the black picture, 20 wide on the screen.
        const int x = picture.width() * 45 / 100;
        int top = -1;
        int bottom = -1;
        for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y) {
            if (qBlue(picture.pixel(x, y)) > 40) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        QVERIFY2(top >= 0, "no stroke in the saved picture");
        const QColor middle = picture.pixelColor(x, (top + bottom) / 2);
        QVERIFY2(middle.red() < 12 && middle.green() < 12 && qAbs(middle.blue() - 128) <= 8,
                 qPrintable(middle.name()));
        const qreal expected = 20.0 * picture.height() / shownHeight;
        const int width = bottom - top + 1;
        QVERIFY2(qAbs(width - expected) <= expected * 0.2 + 2,
                 qPrintable(QString("stroke %1 high, expected %2").arg(width).arg(expected)));

        // An orderly close keeps every value.
        program.terminate();
        QVERIFY(program.waitForFinished(kProgramWaitMs));
        QCOMPARE(stored("pencil/thickness").toInt(), 20);
        QCOMPARE(storedColor(), QColor(0, 0, 255));
        QCOMPARE(stored("pencil/transparent").toInt(), 128);
        QCOMPARE(stored("erase/size").toInt(), 150);
    }
};

int main(int argc, char** argv)
{
    // Not the program's own id, so that the program can start beside the test; its data folder.
    BarsApplication app("LumadeskBoardPopupsTest", argc, argv);
    QCoreApplication::setApplicationName("lumadesk");
    TestBoardPopups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardpopups.moc"

// The full-screen camera window (double clicks, the kept picture and its turned copy) and the
// debug log window (its lines, its buttons, its exit with the program).
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "customui/idebugframe.h"
#include "customui/ifullscreencamera.h"
#include "customui/iitoolbutton.h"
#include "customui/uiscale.h"

void lumadeskInitResources();

namespace {

void doubleClick(QWidget* target, Qt::MouseButton button)
{
    const QPoint at(target->width() / 2, target->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

QStringList lines(const QTextEdit* edit)
{
    QStringList all;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        all << block.text();
    return all;
}

IIToolButton* buttonWithText(QWidget* window, const QString& text)
{
    for (IIToolButton* button : window->findChildren<IIToolButton*>())
        if (button->buttonText() == text)
            return button;
    return nullptr;
}

} // namespace

class TestSpareViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        g_scale = g_scaleX = g_scaleY = 1.0;
    }

    void fullScreenWindowFlags()
    {
        IFullScreenCamera window(nullptr);
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!window.isVisible());
        QVERIFY(window.image().isNull());
    }

    // A left double click hides the shown window and reports it once; a right one does nothing.
    void fullScreenDoubleClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
    }

    void fullScreenDoubleClick()
    {
        QFETCH(int, button);
        QFETCH(bool, hidden);
        IFullScreenCamera window(nullptr);
        window.resize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy shutDown(&window, &IFullScreenCamera::sgShutDown);
        doubleClick(&window, Qt::MouseButton(button));
        QCOMPARE(window.isVisible(), !hidden);
        QCOMPARE(shutDown.count(), hidden ? 1 : 0);
    }

    // The kept picture shares its pixels and changes nothing on the label; the turned copy is the
    // given picture turned, with the kept one over its top left corner.
    void fullScreenPictures()
    {
        IFullScreenCamera window(nullptr);
        QImage kept(10, 10, QImage::Format_ARGB32);
        kept.fill(Qt::red);
        window.setImage(kept);
        QCOMPARE(window.image().constBits(), kept.constBits());
        QVERIFY(window.pixmap(Qt::ReturnByValue).isNull());

        QImage frame(40, 20, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        QPainter(&frame).fillRect(0, 0, 4, 20, Qt::green);
        const QImage turned = window.turnedImage(frame, 90);
        QCOMPARE(turned.size(), QSize(20, 40));
        QCOMPARE(turned.pixelColor(5, 5), QColor(Qt::red));
        // The green left edge is the top edge after a quarter turn clockwise.
        QCOMPARE(turned.pixelColor(15, 2), QColor(Qt::green));
        QCOMPARE(turned.pixelColor(15, 30), QColor(Qt::blue));
        // The given picture itself is untouched.
        QCOMPARE(frame.pixelColor(5, 5), QColor(Qt::blue));
    }

    void debugFrameInstance()
    {
        IDebugFrame* frame = IDebugFrame::instance();
        QVERIFY(frame);
        QCOMPARE(IDebugFrame::instance(), frame);
        QVERIFY(!frame->isVisible());
        QVERIFY(!frame->parentWidget());
        QCOMPARE(frame->size(), QSize(800, 600));
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(frame->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!frame->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(buttonWithText(frame, QStringLiteral("清空")));
        QVERIFY(buttonWithText(frame, QStringLiteral("导出")));
        QVERIFY(buttonWithText(frame, QStringLiteral("关闭")));
    }

    // Each line starts with the time of day and two blanks; numbers in decimal; lines keep the
    // order of the calls, also within one millisecond; Clear empties the text, Close hides.
    void debugFrameLines()
    {
        IDebugFrame* frame = IDebugFrame::instance();
        QTextEdit* edit = frame->textEdit();
        edit->clear();
        frame->appendNumber(-5);
        QVERIFY(lines(edit).last().endsWith(QLatin1String("-5")));
        const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\d\\d\\d  (.*)$"));
        const QRegularExpressionMatch number = stamped.match(lines(edit).last());
        QVERIFY2(number.hasMatch(), qPrintable(lines(edit).last()));
        QCOMPARE(number.captured(1), QStringLiteral("-5"));

        // Many pairs, so that some surely fall within one millisecond.
        for (int i = 0; i < 200; ++i) {
            frame->appendText(QStringLiteral("first %1").arg(i));
            frame->appendText(QStringLiteral("second %1").arg(i));
        }
        const QStringList all = lines(edit);
        QCOMPARE(all.size(), 401);
        int sameStamp = 0;
        for (int i = 0; i < 200; ++i) {
            const QRegularExpressionMatch first = stamped.match(all.at(1 + 2 * i));
            const QRegularExpressionMatch second = stamped.match(all.at(2 + 2 * i));
            QVERIFY(first.hasMatch() && second.hasMatch());
            QCOMPARE(first.captured(1), QStringLiteral("first %1").arg(i));
            QCOMPARE(second.captured(1), QStringLiteral("second %1").arg(i));
            sameStamp += all.at(1 + 2 * i).left(12) == all.at(2 + 2 * i).left(12);
        }
        QVERIFY(sameStamp > 0);

        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // For a look by eye.
        if (!qEnvironmentVariableIsEmpty("LUMADESK_SHOT_DIR"))
            QVERIFY(frame->grab().save(QDir(qEnvironmentVariable("LUMADESK_SHOT_DIR")).filePath("debugframe.png")));
        QTest::mouseClick(buttonWithText(frame, QStringLiteral("导出")), Qt::LeftButton);
        QCOMPARE(lines(edit).size(), 401);
        QTest::mouseClick(buttonWithText(frame, QStringLiteral("清空")), Qt::LeftButton);
        QVERIFY(edit->toPlainText().isEmpty());
        QVERIFY(frame->isVisible());
        QTest::mouseClick(buttonWithText(frame, QStringLiteral("关闭")), Qt::LeftButton);
        QVERIFY(!frame->isVisible());
        QCOMPARE(IDebugFrame::instance(), frame);
    }

    // A program that used the window quits cleanly: the window is gone before the application
    // object, also under the sanitizers.
    void debugFrameExitIsClean()
    {
        QProcess probe;
        probe.start(QStringLiteral(DEBUGFRAME_EXIT_PROBE), QStringList());
        QVERIFY(probe.waitForStarted());
        QVERIFY(probe.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit, qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("Sanitizer")), qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("runtime error")), qPrintable(err));
        QVERIFY2(out.contains(QLatin1String("alive after quit: 0")), qPrintable(out + err));
        QCOMPARE(probe.exitCode(), 0);
    }
};

QTEST_MAIN(TestSpareViews)
#include "tst_spareviews.moc"

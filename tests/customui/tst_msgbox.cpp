/*
 * Drives the application's message box the way a user would and checks its layout, its answers and
 * its sizing under several scales. Tests of looks show a box on the stack and measure it, while
 * tests of answers go through the static calls, which block until the box closes. For those a
 * ModalDriver is set up first; its timer fires inside the blocking call, finds the box and clicks
 * or types, and the captured locals are compared once the call has returned. The scale globals are
 * shared by the whole program, so init() resets them before each test and each data row.
 */
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "eventwait.h"
#include "iapplication.h"
#include "service/iconfigureservice.h"
#include "customui/iitoolbutton.h"
#include "customui/imsgbox.h"
#include "customui/uifontfamilies.h"

// Declared at global scope on purpose: inside the unnamed namespace below, the same line would
// declare a different function with no definition.
void lumadeskInitResources();

namespace {

// Sets the three factors separately, so a test can stretch one direction alone: textWidth() passes
// 1.0, 1.5, 1.0 to widen horizontally and leave heights as they are.
void setScale(double s, double sx, double sy)
{
    g_scale = s;
    g_scaleX = sx;
    g_scaleY = sy;
}

// The box's buttons from left to right.
QList<IIToolButton*> buttonsOf(IMsgBox* box)
{
    // findChildren gives the buttons in child order, which need not be screen order, hence the
    // sort by x. The positions mean something after layout has run, so callers show the box first.
    QList<IIToolButton*> buttons = box->findChildren<IIToolButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](IIToolButton* a, IIToolButton* b) { return a->x() < b->x(); });
    return buttons;
}

QStringList idsOf(IMsgBox* box)
{
    QStringList ids;
    for (IIToolButton* button : buttonsOf(box))
        ids << button->buttonId().toString();
    return ids;
}

// Builds the event by hand and delivers it synchronously, so its effect is there on return. A
// release carries no held buttons, because Qt leaves the button being released out of that state.
void mouse(QWidget* w, QEvent::Type type, const QPoint& pos)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The close icon is hit by position, with the events sent to the box itself. At scale 1 the side
// is 20, so a box 320 wide is clicked at x = 320 - 10 - 10 = 300 and y = 15.
void clickCloseIcon(IMsgBox* box)
{
    const int side = int(20 * g_scaleX);
    const QPoint centre(int(box->width() - 10 * g_scale - side / 2.0), int(30 * g_scaleY / 2));
    mouse(box, QEvent::MouseButtonPress, centre);
    mouse(box, QEvent::MouseButtonRelease, centre);
}

// How long a box's closing would take to follow the key that asked for it.
constexpr int kCloseWouldComeMs = 300;

// Acts once on the first message box that runs modally while `call` waits for it.
class ModalDriver : public QObject
{
public:
    // Must be constructed before the blocking call, since nothing after that call runs until the
    // box has closed. The action runs from a timer in the nested event loop.
    explicit ModalDriver(std::function<void(IMsgBox*)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Until a visible IMsgBox is the active modal widget the timer goes on polling every
            // 10 ms. This covers the time before the call has opened its box, and ignores other
            // modal widgets.
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the action runs, because an action may process events itself while it
            // waits. A timer still running would then call the action again on the same box.
            m_timer.stop();
            ++seen;
            m_act(box);
        });
        m_timer.start();
    }
    // Stays 0 when no box turned up and becomes 1 at the first one, so comparing it with 1 shows
    // that the action ran.
    int seen = 0;

private:
    std::function<void(IMsgBox*)> m_act;
    QTimer m_timer;
};

// Replaces the word on one button with a much longer one, to test widening without a translation
// file.
class LongCancel : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "IMsgBox" && QByteArray(source) == "Cancel")
            return QStringLiteral("Abbrechen und alles verwerfen");
        // A null string means "no translation here", so Qt goes on to the next translator and at
        // last to the source text. The other buttons therefore keep their English words.
        return QString();
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator() reports failure
    // for an empty one. This one makes its texts in code, so it has to say that it has content.
    bool isEmpty() const override { return false; }
};

// Long enough to need at least three lines even at the widest text width tested, 600 pixels at a
// horizontal factor of 1.5.
const char* const kLongText =
    "The picture could not be written to the chosen folder because the disk is full or the folder is not "
    "writable. Choose another folder in the settings, free some space on the disk, and then take the picture "
    "again; the camera keeps running meanwhile.";

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per row
// and reads the columns back by name with QFETCH.
class TestMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        installUiFontFamilies(QString());
        g_appTitle = QStringLiteral("Lumadesk");
    }
    void init() { setScale(1.0, 1.0, 1.0); }

    void buttonSets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("0") << 0 << QStringList{"Yes", "No"} << QStringList{"Yes", "No"};
        QTest::newRow("1") << 1 << QStringList{"Yes", "No", "Cancel"} << QStringList{"Yes", "No", "Cancel"};
        QTest::newRow("2") << 2 << QStringList{"Ok", "Cancel"} << QStringList{"Ok", "Cancel"};
        QTest::newRow("3") << 3 << QStringList{"Cancel"} << QStringList{"Cancel"};
        QTest::newRow("4") << 4 << QStringList{"Ok"} << QStringList{"Ok"};
        QTest::newRow("5") << 5 << QStringList{"Yes", "No", "Save"} << QStringList{"Yes", "No", "Save"};
        // Types 7 and -1 lie outside the range of 0 to 5 above and must fall back to a single Ok,
        // as type 4 has.
        QTest::newRow("7") << 7 << QStringList{"Ok"} << QStringList{"Ok"};
        QTest::newRow("-1") << -1 << QStringList{"Ok"} << QStringList{"Ok"};
    }

    // Buttons in order, 80 x 30 text buttons sitting at the right edge under the text.
    void buttonSets()
    {
        QFETCH(int, type);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, texts);
        IMsgBox box(QStringLiteral("Delete the picture?"), type, QStringLiteral("Lumadesk"), nullptr);
        box.show();
        // Waits until the window is really on screen; before that the layout may not have placed
        // the buttons, and both the sort by x and the geometry checks would read unset positions.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(idsOf(&box), ids);
        const QList<IIToolButton*> buttons = buttonsOf(&box);
        QStringList shown;
        for (IIToolButton* b : buttons) {
            shown << b->text();
            QCOMPARE(b->size(), QSize(80, 30));
            QVERIFY(!b->isCheckable());
        }
        QCOMPARE(shown, texts);
        // QRect::right() is left + width - 1, so a margin of 10 pixels gives width - 11. In a box
        // 320 wide the last button's right edge is at 309.
        QCOMPARE(buttons.last()->geometry().right(), box.width() - 10 - 1);
        QVERIFY(buttons.first()->y() > box.findChild<QLabel*>()->geometry().bottom());
        // A box nobody has answered already holds Cancel, which is why closing it by the icon can
        // return Cancel even for a type with no such button.
        QCOMPARE(box.buttonResult(), int(QMessageBox::Cancel));
    }

    void returnCodes_data()
    {
        // Each press value must be "close" or an id that the row's type shows. The driver acts
        // once, so a value that matches nothing would leave the modal call waiting.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("press"); // a button id, or "close" for the close icon
        QTest::addColumn<int>("expected");
        QTest::newRow("0 yes") << "messageBox" << 0 << "Yes" << int(QMessageBox::Yes);
        QTest::newRow("0 no") << "messageBox" << 0 << "No" << int(QMessageBox::No);
        QTest::newRow("1 yes") << "messageBox" << 1 << "Yes" << int(QMessageBox::Yes);
        QTest::newRow("1 no") << "messageBox" << 1 << "No" << int(QMessageBox::No);
        QTest::newRow("1 cancel") << "messageBox" << 1 << "Cancel" << int(QMessageBox::Cancel);
        QTest::newRow("1 close icon") << "messageBox" << 1 << "close" << int(QMessageBox::Cancel);
        QTest::newRow("2 ok") << "messageBox" << 2 << "Ok" << int(QMessageBox::Ok);
        QTest::newRow("2 cancel") << "messageBox" << 2 << "Cancel" << int(QMessageBox::Cancel);
        QTest::newRow("3 cancel") << "messageBox" << 3 << "Cancel" << int(QMessageBox::Cancel);
        QTest::newRow("4 ok") << "messageBox" << 4 << "Ok" << int(QMessageBox::Ok);
        QTest::newRow("5 yes") << "messageBox" << 5 << "Yes" << int(QMessageBox::Yes);
        QTest::newRow("5 no") << "messageBox" << 5 << "No" << int(QMessageBox::No);
        QTest::newRow("5 save") << "messageBox" << 5 << "Save" << int(QMessageBox::Save);
        // Type 5 offers Yes, No and Save, so this Cancel can come from the close icon but from no
        // button.
        QTest::newRow("5 close icon") << "messageBox" << 5 << "close" << int(QMessageBox::Cancel);
        QTest::newRow("9 ok") << "messageBox" << 9 << "Ok" << int(QMessageBox::Ok);
        // information() takes no type; the 4 here is what the box must report as its own type.
        QTest::newRow("information ok") << "information" << 4 << "Ok" << int(QMessageBox::Ok);
        QTest::newRow("information close icon") << "information" << 4 << "close" << int(QMessageBox::Cancel);
        QTest::newRow("titled no") << "titled" << 0 << "No" << int(QMessageBox::No);
    }

    // The static calls wait in the modal run and return the code of what was pressed.
    void returnCodes()
    {
        QFETCH(QString, call);
        QFETCH(int, type);
        QFETCH(QString, press);
        QFETCH(int, expected);
        QString shownText;
        // No row uses -100, so a box that was never seen cannot pass the type comparison below.
        int shownType = -100;
        // Capturing by reference is sound because the modal call returns before these locals go
        // out of scope.
        ModalDriver driver([&](IMsgBox* box) {
            shownText = box->text();
            shownType = box->type();
            if (press == QLatin1String("close")) {
                clickCloseIcon(box);
                return;
            }
            for (IIToolButton* b : buttonsOf(box))
                if (b->buttonId().toString() == press)
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        const QString text = QStringLiteral("Save the pictures first?");
        int result = -1;
        if (call == QLatin1String("information"))
            result = IMsgBox::information(text);
        else if (call == QLatin1String("titled"))
            result = IMsgBox::messageBoxTitled(text, QStringLiteral("Title"), type);
        else
            result = IMsgBox::messageBox(text, type, QStringLiteral("Title"));
        QCOMPARE(driver.seen, 1);
        QCOMPARE(shownText, text);
        QCOMPARE(shownType, type);
        QCOMPARE(result, expected);
    }

    // Escape neither closes nor answers the box.
    void escapeIsIgnored()
    {
        bool openAfterEscape = false;
        ModalDriver driver([&](IMsgBox* box) {
            // Turns null if closing also deletes the box, so the checks that follow can tell
            // "gone" from "still open" without touching a dead object.
            QPointer<IMsgBox> watched(box);
            QTest::keyClick(box, Qt::Key_Escape);
            // The condition describes a closed box, deleted or hidden, and it must not come true
            // during the wait. The wait is needed because a close could follow the key later
            // through the event loop.
            openAfterEscape =
                EventWait::nothingWithin(kCloseWouldComeMs, [&] { return !watched || !watched->isVisible(); });
            // Ends the modal run with an answer other than the initial Cancel. Had Escape closed
            // the box, the result would not be this Ok.
            if (watched)
                watched->onOK();
        });
        QCOMPARE(IMsgBox::messageBox(QStringLiteral("Quit?"), 2, QStringLiteral("Title")), int(QMessageBox::Ok));
        QVERIFY(openAfterEscape);
    }

    void returnKey_data()
    {
        // Keys and modifiers travel through the table as plain int and are cast back to their Qt
        // types in returnKey().
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus"); // the button given the focus first, or "" to leave it
        QTest::addColumn<int>("expected");
        QTest::newRow("4 return") << 4 << int(Qt::Key_Return) << int(Qt::NoModifier) << "" << int(QMessageBox::Ok);
        QTest::newRow("4 keypad enter") << 4 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << ""
                                        << int(QMessageBox::Ok);
        QTest::newRow("2 return") << 2 << int(Qt::Key_Return) << int(Qt::NoModifier) << "" << int(QMessageBox::Ok);
        QTest::newRow("0 return") << 0 << int(Qt::Key_Return) << int(Qt::NoModifier) << "" << int(QMessageBox::Yes);
        // Cancel is both this type's only button and the result a box starts with, so the code
        // alone cannot prove that Return worked. The answeredByKey check in returnKey() does.
        QTest::newRow("3 return") << 3 << int(Qt::Key_Return) << int(Qt::NoModifier) << ""
                                  << int(QMessageBox::Cancel);
        QTest::newRow("5 enter") << 5 << int(Qt::Key_Enter) << int(Qt::NoModifier) << "" << int(QMessageBox::Yes);
        // The focus moved on (Tab): Return presses the button that shows the focus.
        QTest::newRow("1 return on No") << 1 << int(Qt::Key_Return) << int(Qt::NoModifier) << "No"
                                        << int(QMessageBox::No);
        QTest::newRow("2 return on Cancel") << 2 << int(Qt::Key_Return) << int(Qt::NoModifier) << "Cancel"
                                            << int(QMessageBox::Cancel);
    }

    // Return and Enter, delivered through the box's window to whatever has the focus, answer
    // the box as a click on the first button (or the focused one) would.
    void returnKey()
    {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(int, expected);
        bool answeredByKey = false;
        ModalDriver driver([&](IMsgBox* box) {
            for (IIToolButton* b : buttonsOf(box))
                if (b->buttonId().toString() == focus)
                    b->setFocus(Qt::TabFocusReason);
            // Sent to the native window, not to the box widget, so Qt routes the key to the
            // focused widget as it does for real typing.
            QTest::keyClick(box->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Read straight after the key, so the answer has to take effect while the key is being
            // handled.
            answeredByKey = !box->isVisible();
            // Without this an unanswered key would leave the modal call blocked; now the run ends
            // and the test fails at QVERIFY instead.
            if (!answeredByKey)
                box->reject();
        });
        const int result = IMsgBox::messageBox(QStringLiteral("Go on?"), type, QStringLiteral("Title"));
        QCOMPARE(driver.seen, 1);
        QVERIFY(answeredByKey);
        QCOMPARE(result, expected);
    }

    // Return with Ctrl or Alt held, and Escape or Space (the capture key, pressed again and again
    // while a capture fails) before Return, answer nothing, also on a focused button: only the
    // plain Return that follows does.
    void otherKeysLeaveItOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("ctrl return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("alt enter") << int(Qt::Key_Enter) << int(Qt::AltModifier);
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void otherKeysLeaveItOpen()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        bool openAfterKey = false;
        ModalDriver driver([&](IMsgBox* box) {
            QPointer<IMsgBox> watched(box);
            // In a type 2 box the first button is Ok, so a key that wrongly pressed the focused
            // button would close the box during the wait.
            buttonsOf(box).first()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            openAfterKey =
                EventWait::nothingWithin(kCloseWouldComeMs, [&] { return !watched || !watched->isVisible(); });
            if (!watched)
                return;
            // The box must still accept a plain Return after the ignored key. With Ok focused this
            // gives the Ok compared below, while the fallback reject() would not.
            QTest::keyClick(watched->windowHandle(), Qt::Key_Return);
            // Checked again because the Return just sent may have hidden or deleted the box.
            if (watched && watched->isVisible())
                watched->reject();
        });
        QCOMPARE(IMsgBox::messageBox(QStringLiteral("Quit?"), 2, QStringLiteral("Title")), int(QMessageBox::Ok));
        QVERIFY(openAfterKey);
    }

    void textWidth_data()
    {
        QTest::addColumn<double>("sx");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("short") << 1.0 << "Saved." << "Lumadesk" << false;
        QTest::newRow("short untitled") << 1.0 << "Saved." << "" << false;
        QTest::newRow("short wide") << 1.5 << "Saved." << "Lumadesk" << false;
        QTest::newRow("long") << 1.0 << QString::fromLatin1(kLongText) << "Lumadesk" << true;
        QTest::newRow("long wide") << 1.5 << QString::fromLatin1(kLongText) << "Lumadesk" << true;
    }

    // The text keeps at least 300 and wraps within 400 horizontal design pixels; it starts
    // below the title band's place, with or without a title.
    void textWidth()
    {
        QFETCH(double, sx);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, wraps);
        // Only the horizontal factor changes. At 1.5 the text must be 450 to 600 pixels wide,
        // while its top stays at 40.
        setScale(1.0, sx, 1.0);
        IMsgBox box(text, 4, title, nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>();
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        QVERIFY2(label->width() >= int(300 * sx), qPrintable(QString::number(label->width())));
        QVERIFY2(label->width() <= int(400 * sx), qPrintable(QString::number(label->width())));
        const int line = QFontMetrics(label->font()).lineSpacing();
        // Long text must fill three lines or more, which proves that it wrapped. Short text must
        // sit exactly at the minimum, 300 at a factor of 1 and 450 at 1.5.
        if (wraps)
            QVERIFY2(label->height() >= 3 * line, qPrintable(QString::number(label->height())));
        else
            QCOMPARE(label->width(), int(300 * sx));
        QCOMPARE(label->y(), 40);
        // Bounds the box by the widest text plus a scaled and an unscaled margin on both sides:
        // 400 + 20 + 20 = 440 at a factor of 1, and 600 + 30 + 20 = 650 at 1.5.
        QVERIFY(box.width() <= int(400 * sx) + 2 * int(10 * sx) + 2 * 10);
    }

    void cancelWidensForLongTranslation_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("longText");
        QTest::newRow("english at 1") << 1.0 << false;
        QTest::newRow("english at 2") << 2.0 << false;
        QTest::newRow("long at 1") << 1.0 << true;
        QTest::newRow("long at 2") << 2.0 << true;
    }

    // A long "Cancel" gets a button as wide as its text; a short one never shrinks below
    // the other buttons, at any scale.
    void cancelWidensForLongTranslation()
    {
        QFETCH(double, scale);
        QFETCH(bool, longText);
        setScale(scale, scale, scale);
        LongCancel translator;
        // Has to come before the box is built, since the constructor is where the button gets its
        // text.
        if (longText)
            QCoreApplication::installTranslator(&translator);
        IMsgBox box(QStringLiteral("Stop?"), 1, QStringLiteral("Title"), nullptr);
        // Removed before the first check, because a failing check returns at once and the long
        // word should not reach later tests. Removing a translator that was not installed does
        // nothing.
        QCoreApplication::removeTranslator(&translator);
        // The box is not shown here, so positions are not settled and buttonsOf() would sort by
        // meaningless values. Widths and ids do not depend on order.
        const QList<IIToolButton*> buttons = box.findChildren<IIToolButton*>();
        IIToolButton* cancel = nullptr;
        for (IIToolButton* b : buttons)
            if (b->buttonId().toString() == QLatin1String("Cancel"))
                cancel = b;
        QVERIFY(cancel);
        const int plain = int(80 * scale);
        // The text's own width plus 16 design pixels. At scale 2 that is the text width + 32,
        // against a plain width of 160.
        const int fit = QFontMetrics(cancel->font()).horizontalAdvance(cancel->text()) + int(16 * scale);
        if (longText) {
            QCOMPARE(cancel->text(), QStringLiteral("Abbrechen und alles verwerfen"));
            // Makes sure the long word really exceeds the plain width in the font used; otherwise
            // the next comparison would not show any widening.
            QVERIFY(fit > plain);
            QCOMPARE(cancel->width(), fit);
        } else {
            QCOMPARE(cancel->width(), plain);
        }
        // Widening one button must not carry over to its neighbours.
        for (IIToolButton* b : buttons)
            if (b != cancel)
                QCOMPARE(b->width(), plain);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"

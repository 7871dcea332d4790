// What a window hears from all of its parts: its window-wide keys wherever the keyboard is in
// it, its bars and its panels, but not where the user types text or in a dialog; and the watch
// that tells when a dialog opens.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "customui/dialogopenwatch.h"
#include "customui/windowwidekeys.h"

namespace {

// A window with a widget of each kind, a panel window it owns, a modal dialog of its own and a
// stranger window; Space presses are counted.
struct KeyWindow
{
    QWidget window;
    QMap<QString, QWidget*> widgets;
    QGraphicsScene scene;
    QGraphicsTextItem* text = nullptr;
    std::unique_ptr<QWidget> stranger;
    int presses = 0;

    KeyWindow()
    {
        auto* column = new QVBoxLayout(&window);
        auto* gallery = new QListWidget;
        gallery->addItems({"a.png", "b.png"});
        auto* readOnly = new QLineEdit("path");
        readOnly->setReadOnly(true);
        auto* listBox = new QComboBox;
        listBox->addItems({"one", "two"});
        auto* editedBox = new QComboBox;
        editedBox->setEditable(true);
        auto* board = new QGraphicsView(&scene);
        text = scene.addText("note");
        text->setFlag(QGraphicsItem::ItemIsFocusable);
        const QList<QPair<QString, QWidget*>> made{
            {"gallery", gallery},       {"line edit", new QLineEdit},  {"read-only line edit", readOnly},
            {"spin box", new QSpinBox}, {"list box", listBox},        {"edited box", editedBox},
            {"text edit", new QPlainTextEdit}, {"board", board},        {"button", new QPushButton("Go")}};
        for (const auto& entry : made) {
            column->addWidget(entry.second);
            widgets.insert(entry.first, entry.second);
        }
        widgets.insert("window", &window);
        auto* menu = new QMenu(gallery);
        menu->addAction("Delete");
        widgets.insert("menu", menu);
        // A panel: a window of its own owned by the main window, like the bars' pop-ups.
        auto* panel = new QDialog(&window, Qt::Tool | Qt::FramelessWindowHint);
        auto* panelButton = new QCheckBox("Sound", panel);
        widgets.insert("panel", panelButton);
        auto* dialog = new QDialog(&window);
        dialog->setModal(true);
        widgets.insert("dialog", new QPushButton("OK", dialog));
        stranger.reset(new QWidget);
        widgets.insert("stranger", new QListWidget(stranger.get()));
        new WindowWideKeys(&window, {Qt::Key_Space}, [this](int) { ++presses; });
    }
};

} // namespace

class TestWindowEvents : public QObject
{
    Q_OBJECT

private slots:
    // Space where the keyboard is: it acts for the window, or it is the widget's own.
    void spaceReachesTheWindow_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<bool>("acts");
        QTest::newRow("the window itself") << "window" << false << true;
        QTest::newRow("gallery list") << "gallery" << false << true;
        QTest::newRow("button") << "button" << false << true;
        QTest::newRow("non-editable combo box") << "list box" << false << true;
        QTest::newRow("read-only line edit") << "read-only line edit" << false << true;
        QTest::newRow("board, no text edited") << "board" << false << true;
        QTest::newRow("switch in a panel window") << "panel" << false << true;
        QTest::newRow("line edit") << "line edit" << false << false;
        QTest::newRow("spin box") << "spin box" << false << false;
        QTest::newRow("edited combo box") << "edited box" << false << false;
        QTest::newRow("text edit") << "text edit" << false << false;
        QTest::newRow("board, text element edited") << "board" << true << false;
        QTest::newRow("modal dialog") << "dialog" << false << false;
        QTest::newRow("open menu") << "menu" << false << false;
        QTest::newRow("another window") << "stranger" << false << false;
    }

    void spaceReachesTheWindow()
    {
        QFETCH(QString, focus);
        QFETCH(bool, typing);
        QFETCH(bool, acts);
        KeyWindow w;
        w.window.show();
        if (typing) {
            w.text->setTextInteractionFlags(Qt::TextEditorInteraction);
            w.scene.setFocusItem(w.text);
        }
        QWidget* target = w.widgets.value(focus);
        QVERIFY(target);
        if (auto* menu = qobject_cast<QMenu*>(target))
            menu->popup(QPoint(10, 10));
        auto* button = qobject_cast<QAbstractButton*>(target);
        std::unique_ptr<QSignalSpy> clicks(button ? new QSignalSpy(button, &QAbstractButton::clicked) : nullptr);
        QTest::keyClick(target, Qt::Key_Space);
        QCOMPARE(w.presses, acts ? 1 : 0);
        // A press the window takes is not the widget's too: a button is not clicked.
        if (clicks && acts)
            QCOMPARE(clicks->count(), 0);
        // Typed text gets its space.
        if (auto* line = qobject_cast<QLineEdit*>(target); line && !acts)
            QCOMPARE(line->text(), QStringLiteral(" "));
        if (auto* edit = qobject_cast<QPlainTextEdit*>(target))
            QCOMPARE(edit->toPlainText(), QStringLiteral(" "));
        // Other keys are the widget's.
        QTest::keyClick(target, Qt::Key_A);
        QCOMPARE(w.presses, acts ? 1 : 0);
    }

    // A disabled window takes no keys; enabled again, it does.
    void disabledWindow()
    {
        KeyWindow w;
        w.window.show();
        w.window.setEnabled(false);
        QTest::keyClick(&w.window, Qt::Key_Space);
        QCOMPARE(w.presses, 0);
        w.window.setEnabled(true);
        QTest::keyClick(w.widgets.value("gallery"), Qt::Key_Space);
        QCOMPARE(w.presses, 1);
    }

    // A key with a condition acts only while the condition holds; otherwise the widget with the
    // keyboard gets it as usual.
    void keyWithACondition()
    {
        KeyWindow w;
        bool on = false;
        int acted = 0;
        new WindowWideKeys(&w.window, {Qt::Key_Escape}, [&](int) { ++acted; }, [&] { return on; });
        w.window.show();
        QWidget* gallery = w.widgets.value("gallery");
        struct Seen : QObject
        {
            int escapes = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                    ++escapes;
                return false;
            }
        } seen;
        gallery->installEventFilter(&seen);
        QTest::keyClick(gallery, Qt::Key_Escape);
        QCOMPARE(acted, 0);
        QCOMPARE(seen.escapes, 1);
        on = true;
        QTest::keyClick(gallery, Qt::Key_Escape);
        QCOMPARE(acted, 1);
        QCOMPARE(seen.escapes, 1);
        // The window's other keys are not bound by it.
        QTest::keyClick(gallery, Qt::Key_Space);
        QCOMPARE(w.presses, 1);
        QCOMPARE(acted, 1);
        gallery->removeEventFilter(&seen);
    }

    // The watch hears a modal window open, not a pop-up or a panel, and names the window of
    // the last press (the pop-up whose button opened the dialog, or the main window).
    void dialogOpens_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("pressedIn");
        QTest::addColumn<int>("heard");
        QTest::newRow("modal dialog from the window") << true << "window" << 1;
        QTest::newRow("modal dialog from a pop-up") << true << "pop-up" << 1;
        QTest::newRow("no press before") << true << "" << 1;
        QTest::newRow("a pop-up opens") << false << "window" << 0;
    }

    void dialogOpens()
    {
        QFETCH(bool, modal);
        QFETCH(QString, pressedIn);
        QFETCH(int, heard);
        QWidget window;
        auto* button = new QPushButton("Settings", &window);
        QWidget popup(&window, Qt::Tool | Qt::FramelessWindowHint);
        auto* popupButton = new QPushButton("Custom colour", &popup);
        QList<QWidget*> reported;
        new DialogOpenWatch(&window, [&reported](QWidget* pressed) { reported << pressed; });
        window.show();
        popup.show();
        if (pressedIn == QLatin1String("window"))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (pressedIn == QLatin1String("pop-up"))
            QTest::mouseClick(popupButton, Qt::LeftButton);
        QWidget* expected = pressedIn == QLatin1String("window") ? &window
                            : pressedIn == QLatin1String("pop-up") ? &popup
                                                                  : nullptr;
        QDialog other(&window, modal ? Qt::Dialog : Qt::Tool | Qt::FramelessWindowHint);
        other.setModal(modal);
        other.show();
        QCOMPARE(reported.size(), heard);
        other.hide();
        other.show();
        QCOMPARE(reported.size(), 2 * heard);
        for (QWidget* pressed : qAsConst(reported))
            QCOMPARE(pressed, expected);
    }
};

QTEST_MAIN(TestWindowEvents)
#include "tst_windowevents.moc"

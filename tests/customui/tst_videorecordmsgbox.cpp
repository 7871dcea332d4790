// The recording's result box on a real screen (1920 x 1080, or 1366 x 768), in English and in
// German: each time it is shown it fits its texts, a long path broken at any letter, the box
// whole on the screen; a box shown again with a shorter text shrinks. Saves a picture of each
// box for a look by eye (LUMADESK_SHOT_DIR, else the test's home folder).
#include "customui/iitoolbutton.h"
#include "customui/ivideorecordmsgbox.h"
#include "customui/uiscale.h"

#include "testlanguage.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include "shotpath.h"

namespace {

const QChar kBreak(0x200B);

QString shotPath(const QString& name)
{
    return screenShotPath("resultbox", name);
}

// What of the label's text does not show: a line wider than the label, or lines below it.
QString cutOf(const QLabel* label)
{
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
    if (needed.width() > room.width() || needed.height() - metrics.descent() > room.height())
        return QString("\"%1\" needs %2x%3, has %4x%5")
            .arg(QString(label->text()).remove(kBreak))
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return QString();
}

} // namespace

class TestVideoRecordMsgBox : public QObject
{
    Q_OBJECT

    // A folder path longer than any screen's line: a deep video folder.
    static QString longPath()
    {
        QString folder = "/home/teacher/Videos";
        for (const char* part : {"Lessons_2026_Spring_Semester", "Physics_and_Chemistry_Grade_Nine",
                                 "Experiments_With_Light_and_Mirrors", "Recordings_From_The_Document_Camera"})
            folder += QLatin1Char('/') + QLatin1String(part);
        return folder + "/20260304050607.mp4";
    }

private slots:
    void initTestCase()
    {
        // The scale the program takes for this screen (1366 x 768: a little below 1).
        const UiScale scale = computeUiScale(QGuiApplication::primaryScreen()->geometry().size());
        g_scaleX = scale.scaleX;
        g_scaleY = scale.scaleY;
        g_scale = scale.scale;
    }

    void fitsItsText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("kept");
        for (const char* language : {"1033", "1031"}) {
            QTest::addRow("%s, short path", language) << language << "/home/teacher/Videos/20260304050607.mp4" << false;
            QTest::addRow("%s, long folder", language) << language << longPath() << false;
            QTest::addRow("%s, kept in part, long folder", language) << language << longPath() << true;
        }
    }

    void fitsItsText()
    {
        QFETCH(QString, language);
        QFETCH(QString, path);
        QFETCH(bool, kept);
        QTranslator translator;
        QVERIFY(installLanguage(translator, language));
        // The note as the recording facade words it, in the language loaded.
        const QString note = kept ? QCoreApplication::translate(
                                        "IFFmpegApi",
                                        "The screen recording is saved, but not whole.\nLength: %1\nThe rest could not "
                                        "be written: %2")
                                        .arg("0:31:05", QCoreApplication::translate("FileError", "The disk is full."))
                                  : QString();
        QWidget window;
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        IVideoRecordMsgBox box(&window);
        QStringList cuts;
        QRect geometry;
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            if (!QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &box; }, 20000)
                || !QTest::qWaitForWindowExposed(&box))
                return;
            for (const QLabel* label : {box.noteLabel(), box.pathLabel()}) {
                if (label->isVisibleTo(&box)) {
                    const QString cut = cutOf(label);
                    if (!cut.isEmpty())
                        cuts << cut;
                }
            }
            geometry = box.frameGeometry();
            box.grab().save(shotPath(QString(QTest::currentDataTag()).replace(", ", "-").replace(' ', '_')));
            answered = true;
            box.closeButton()->click();
        });
        box.showFrame(true, path, note);
        QVERIFY(answered);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("\n")));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(geometry), qPrintable(QString("box %1,%2 %3x%4 off the screen")
                                                           .arg(geometry.x()).arg(geometry.y())
                                                           .arg(geometry.width()).arg(geometry.height())));
        QCOMPARE(box.pathLabel()->text().remove(kBreak), path);
        QCOMPARE(box.noteLabel()->isVisibleTo(&box), kept);

        // Shown again with a short path, the box is as small as it was made.
        const QSize first = geometry.size();
        QTimer::singleShot(0, this, [&] {
            if (QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &box; }, 20000)) {
                geometry = box.frameGeometry();
                box.closeButton()->click();
            }
        });
        box.showFrame(true, "/v/a.mp4");
        QVERIFY(geometry.width() <= first.width());
        QVERIFY(geometry.height() <= first.height());
        QVERIFY(screen.contains(geometry));
    }
};

QTEST_MAIN(TestVideoRecordMsgBox)
#include "tst_videorecordmsgbox.moc"

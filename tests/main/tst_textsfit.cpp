// Every text of the window's bars, pop-ups and dialogs shows whole in each of the ten languages,
// on the real screen (1920 x 1080, or 1366 x 768 at the UI scale 0.962): labels, button texts,
// line-edit placeholders and combo-box items, each against the room its widget gives it (see
// textfit.h). The language is loaded by the program's own loader. Saves a picture of each window
// in each language for a look by eye (LUMADESK_SHOT_DIR, else the test's home folder).
#include <QDir>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include "barsfixture.h"
#include "customui/imsgbox.h"
#include "customui/itimemsgbox.h"
#include "customui/ivideorecordframe.h"
#include "customui/ivideorecordmsgbox.h"
#include "customui/uiscale.h"
#include "mainframe/startup.h"
#include "ocr/iocrprogressbar.h"
#include "textfit.h"
#include "shotpath.h"

namespace {

QString shotPath(const QString& language, const QString& name)
{
    return screenShotPath("texts", language + "-" + name);
}

// Windows the program never shows.
bool dormant(const QWidget* window)
{
    for (const char* name : {"IDebugFrame", "ICameraFrame", "IMacosPermissionBox", "IFullScreenCamera",
                             "IPictureCompareFrame", "QMenu"}) {
        if (window->inherits(name))
            return true;
    }
    return false;
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

    QStringList m_cuts;
    QString m_language;
    QStringList m_shots;

    void check(QWidget* window, const QString& name)
    {
        QCoreApplication::processEvents();
        textfit::checkShown(window, m_cuts);
        window->grab().save(shotPath(m_language, name));
    }

    // Shows the window as it is when the program shows it, checks it and hides it again.
    void checkShown(QWidget* window)
    {
        const bool hidden = !window->isVisible();
        if (hidden)
            window->show();
        QTRY_VERIFY(window->isVisible());
        QString name = QString::fromLatin1(window->metaObject()->className());
        for (int n = 2; m_shots.contains(name); ++n)
            name = QString("%1-%2").arg(window->metaObject()->className()).arg(n);
        m_shots << name;
        check(window, name);
        if (hidden)
            window->hide();
    }

private slots:
    void textsFit_data()
    {
        QTest::addColumn<QString>("id");
        const QList<QPair<QString, QString>> languages{
            {"2052", "zh_CN"}, {"1028", "zh_TW"}, {"1033", "en"}, {"1034", "es"}, {"1031", "de"},
            {"1042", "ko"},    {"1036", "fr"},    {"1040", "it"}, {"1043", "nl"}, {"1055", "tr"}};
        for (const auto& language : languages)
            QTest::newRow(qPrintable(language.second)) << language.first;
    }

    void textsFit()
    {
        QFETCH(QString, id);
        m_language = QTest::currentDataTag();
        m_cuts.clear();
        m_shots.clear();
        {
            QSettings settings(settingsFilePath(), QSettings::IniFormat);
            settings.setValue("lang/langid", id);
        }
        QVERIFY(loadLanguage(nullptr));
        QCOMPARE(g_languageId, id);

        BarsFixture f;
        QVERIFY(f.waitForPicture());
        MainFrame* frame = f.frame.get();
        check(frame, "window");
        // The board bar in place of the right one.
        f.click(1, 0);
        QTRY_VERIFY(frame->m_pBoardToolBar->isVisible());
        check(frame, "board");
        f.click(2, BoardButton::Home);
        QTRY_VERIFY(frame->m_pRightToolBar->isVisible());

        // The recording overlay as Video-Recording opens it, and the windows the program makes on demand.
        f.click(3, CameraButton::VideoRecording);
        QTRY_VERIFY(frame->m_pVideoRecordFrame && frame->m_pVideoRecordFrame->isVisible());
        check(frame->m_pVideoRecordFrame, "recording");
        frame->m_pVideoRecordFrame->showFrame(false);
        std::vector<std::unique_ptr<QWidget>> boxes;
        for (int type : {0, 1, 2, 3, 4, 5})
            boxes.emplace_back(new IMsgBox("text", type, "title"));
        boxes.emplace_back(new IVideoRecordMsgBox);
        IOcrProgressBar::instance();

        QList<QWidget*> windows;
        for (QWidget* widget : frame->findChildren<QWidget*>()) {
            if (widget->isWindow())
                windows << widget;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!windows.contains(widget) && widget != frame)
                windows << widget;
        }
        for (QWidget* window : qAsConst(windows)) {
            if (!dormant(window) && window != frame->m_pVideoRecordFrame)
                checkShown(window);
        }

        // The shared windows go, so that the next language makes them anew.
        delete IOcrProgressBar::instance();
        delete ITimeMsgBox::instance();
        QVERIFY2(m_cuts.isEmpty(), qPrintable("\n" + m_cuts.join("\n")));
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    useScreenUiScale();
    TestTextsFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textsfit.moc"

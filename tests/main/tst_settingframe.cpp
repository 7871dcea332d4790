// The settings dialog in the main window, offscreen: the three pages and their controls, the
// language change with its confirmation (Cancel keeps everything, OK writes the id at once and
// restarts), the folder choice with its confirmation, "View" that opens only existing folders,
// the formats, and a chosen folder and format used by the next Space and written at close.
#include <QComboBox>
#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "barsfixture.h"
#include "customui/filedialogs.h"
#include "customui/imsgbox.h"
#include "customui/isettingframe.h"
#include "customui/iimglist.h"
#include "customui/iimglistwidget.h"
#include "service/logwriter.h"

namespace {

// The settings dialog with its restart counted instead of run.
class CountingSettingFrame : public ISettingFrame
{
public:
    using ISettingFrame::ISettingFrame;
    int restarts = 0;
    QString iniAtRestart;

protected:
    void restartProgram() override
    {
        ++restarts;
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        iniAtRestart = ini.value("lang/langid").toString();
    }
};

// Answers every message box that shows with the given button; keeps the texts.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(const QString& button)
        : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box || m_answered.contains(box))
                return;
            m_answered << box;
            texts << box->text();
            for (IIToolButton* b : box->findChildren<IIToolButton*>())
                if (b->buttonId() == QVariant(m_button))
                    b->click();
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QString m_button;
    QTimer m_timer;
    QList<QPointer<IMsgBox>> m_answered;
};

// The folder chooser answered with a fixed folder (empty: cancelled); counts the questions and
// keeps the folder the last one started in.
struct FolderAnswer
{
    int asked = 0;
    QString startedIn;
    explicit FolderAnswer(const QString& folder)
    {
        FileDialogs::setAnswerer([this, folder](const FileDialogs::Request& request) {
            ++asked;
            startedIn = request.directory;
            FileDialogs::Answer answer;
            if (request.kind == FileDialogs::Request::ExistingDirectory && !folder.isEmpty())
                answer.files << folder;
            return answer;
        });
    }
    ~FolderAnswer() { FileDialogs::setAnswerer(FileDialogs::Answerer()); }
};

} // namespace

// Receives the "file" URLs the program asks the desktop to open.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class TestSettingFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<BarsFixture> m_fixture;
    CountingSettingFrame* m_dialog = nullptr;
    UrlSink m_sink;

    QString iniValue(const QString& key)
    {
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        return ini.value(key).toString();
    }

    QList<QRadioButton*> radios() const { return m_dialog->findChildren<QRadioButton*>(); }

    QRadioButton* radio(const QString& format) const
    {
        for (QRadioButton* r : radios())
            if (r->property("format").toString() == format)
                return r;
        return nullptr;
    }

    IIToolButton* folderButton(const char* name) const { return m_dialog->findChild<IIToolButton*>(name); }

    int galleryCount() const { return m_fixture->frame->m_pImgListWidget->imageList()->count(); }

private slots:
    void initTestCase()
    {
        qInstallMessageHandler(logMessageHandler);
        g_scale = g_scaleX = g_scaleY = 1.0;
        QDesktopServices::setUrlHandler("file", &m_sink, "open");
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        // The window's own dialog exists; the tests use one whose restart is counted.
        QVERIFY(m_fixture->frame->m_pSettingFrame);
        IConfigureService::instance()->setLanguageId("1033");
        m_dialog = new CountingSettingFrame(qApp, m_fixture->frame.get());
        m_dialog->hide();
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler("file");
        delete m_dialog;
        m_fixture.reset();
    }

    // Each page's controls: the about texts and the ten languages, the folder fields and their
    // buttons, the eight formats.
    void pagesAndControls()
    {
        QCOMPARE(m_dialog->pages()->count(), 3);
        QCOMPARE(m_dialog->navigationButton(0)->text(), QString("About"));
        QCOMPARE(m_dialog->navigationButton(1)->text(), QString("Save"));
        QCOMPARE(m_dialog->navigationButton(2)->text(), QString("Format"));

        QStringList labels;
        for (QLabel* label : m_dialog->pages()->widget(0)->findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains(g_appTitle));
        QVERIFY(labels.contains(g_companyName));
        QVERIFY(labels.contains(g_softwareVersion));
        QVERIFY(QRegularExpression("^V\\d+\\.\\d+\\.\\d+_[0-9.]+$").match(g_softwareVersion).hasMatch());

        const QStringList names{"简体中文", "繁體中文", "English", "Español", "Deutsch",
                                "한국어", "Français", "Italiano", "Nederlands", "Türkçe"};
        const QStringList ids{"2052", "1028", "1033", "1034", "1031", "1042", "1036", "1040", "1043", "1055"};
        QComboBox* box = m_dialog->languageBox();
        QCOMPARE(box->count(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(box->itemText(i), names.at(i));
            QCOMPARE(box->itemData(i).toString(), ids.at(i));
        }
        QCOMPARE(box->currentData().toString(), QString("1033"));

        QCOMPARE(m_dialog->photoPathEdit()->text(), g_photoPath);
        QCOMPARE(m_dialog->videoPathEdit()->text(), g_videoPath);
        QVERIFY(m_dialog->photoPathEdit()->isReadOnly());
        QCOMPARE(folderButton("viewPhotoFolder")->text(), QString("View picture file path"));
        QCOMPARE(folderButton("choosePhotoFolder")->text(), QString("Setup picture file path"));
        QCOMPARE(folderButton("viewVideoFolder")->text(), QString("View video file path"));
        QCOMPARE(folderButton("chooseVideoFolder")->text(), QString("Setup video file path"));

        QStringList formats;
        for (QRadioButton* r : radios())
            formats << QString("%1:%2").arg(r->property("index").toInt()).arg(r->text());
        QCOMPARE(formats, QStringList({"1:png", "2:jpeg", "3:tiff", "4:bmp", "5:mp4", "6:flv", "7:avi", "8:mov"}));
    }

    // The stored formats check their radios (exact match, else the first); checking clicks
    // nothing, so the values stay.
    void initialFormatChecks_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("photoChecked");
        QTest::addColumn<QString>("videoChecked");
        QTest::newRow("as stored") << "tiff" << "avi" << "tiff" << "avi";
        QTest::newRow("upper case") << "PNG" << "MOV" << "png" << "mp4";
        QTest::newRow("unknown") << "gif" << "mkv" << "png" << "mp4";
    }
    void initialFormatChecks()
    {
        QFETCH(QString, photo);
        QFETCH(QString, video);
        QFETCH(QString, photoChecked);
        QFETCH(QString, videoChecked);
        const QString oldPhoto = g_photoFormat;
        const QString oldVideo = g_videoFormat;
        g_photoFormat = photo;
        g_videoFormat = video;
        {
            ISettingFrame dialog(qApp, m_fixture->frame.get());
            QStringList checked;
            for (QRadioButton* r : dialog.findChildren<QRadioButton*>())
                if (r->isChecked())
                    checked << r->text();
            QCOMPARE(checked, QStringList({photoChecked, videoChecked}));
            QCOMPARE(g_photoFormat, photo);
            QCOMPARE(g_videoFormat, video);
        }
        g_photoFormat = oldPhoto;
        g_videoFormat = oldVideo;
    }

    // The dialog opens modally on About, whichever page it was closed on, centred on the
    // window; the navigation buttons stay exclusive.
    void opensOnAbout()
    {
        int runs = 0;
        for (int page : {2, 1}) {
            QTimer::singleShot(0, this, [this, page, &runs] {
                QCOMPARE(QApplication::activeModalWidget(), m_dialog);
                QCOMPARE(m_dialog->pages()->currentIndex(), 0);
                QVERIFY(m_dialog->navigationButton(0)->isChecked());
                m_dialog->navigationButton(page)->click();
                m_dialog->navigationButton(page)->click();
                QCOMPARE(m_dialog->pages()->currentIndex(), page);
                for (int i = 0; i < 3; ++i)
                    QCOMPARE(m_dialog->navigationButton(i)->isChecked(), i == page);
                ++runs;
                m_dialog->showFrame(false);
            });
            m_dialog->showFrame(true);
            QVERIFY(!m_dialog->isVisible());
        }
        QCOMPARE(runs, 2);
        QCOMPARE(m_dialog->pages()->currentIndex(), 1);
    }

    // Choosing the active language asks nothing; Cancel returns the chooser without a second
    // question and keeps the stored id; OK writes the id before the restart.
    void languageChange()
    {
        QComboBox* box = m_dialog->languageBox();
        const int deutsch = box->findData("1031");
        {
            BoxAnswerer cancel("Cancel");
            box->setCurrentIndex(box->findData("1033"));
            box->setCurrentIndex(deutsch);
            QCOMPARE(cancel.texts, QStringList("Restart the software, to activate the language setting."));
            QCOMPARE(box->currentData().toString(), QString("1033"));
            QCOMPARE(g_languageId, QString("1033"));
            QCOMPARE(iniValue("lang/langid"), QString("1033"));
            QCOMPARE(m_dialog->restarts, 0);
        }
        {
            BoxAnswerer ok("Ok");
            box->setCurrentIndex(deutsch);
            QCOMPARE(ok.texts.size(), 1);
            QCOMPARE(g_languageId, QString("1031"));
            QCOMPARE(m_dialog->restarts, 1);
            QCOMPARE(m_dialog->iniAtRestart, QString("1031"));
        }
        // Back to English for the rest, confirmed the same way.
        BoxAnswerer ok("Ok");
        box->setCurrentIndex(box->findData("1033"));
        QCOMPARE(g_languageId, QString("1033"));
        QCOMPARE(m_dialog->restarts, 2);
    }

    // The chooser starts in the current folder; a chosen folder is stored with one "/" at its
    // end once confirmed (the question names it); a cancelled choice or a refused confirmation
    // changes nothing.
    void folderChoice_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        const QString tmp = QDir::tempPath();
        QTest::newRow("plain") << tmp << "Ok" << tmp + "/";
        QTest::newRow("root") << "/" << "Ok" << "/";
        QTest::newRow("refused") << tmp << "Cancel" << QString();
        QTest::newRow("cancelled") << QString() << "Ok" << QString();
    }
    void folderChoice()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        const QString oldPhoto = g_photoPath;
        const QString oldVideo = g_videoPath;
        for (const char* name : {"choosePhotoFolder", "chooseVideoFolder"}) {
            const bool photo = QByteArray(name) == "choosePhotoFolder";
            FolderAnswer folder(chosen);
            BoxAnswerer box(answer);
            folderButton(name)->click();
            QCOMPARE(folder.asked, 1);
            QCOMPARE(folder.startedIn, photo ? oldPhoto : oldVideo);
            const QString value = chosen.endsWith('/') ? chosen : chosen + "/";
            const QString question = photo ? "Save pictures in %1 from now on?" : "Save videos in %1 from now on?";
            QCOMPARE(box.texts, chosen.isEmpty() ? QStringList() : QStringList(question.arg(value)));
            const QString expected = stored.isEmpty() ? (photo ? oldPhoto : oldVideo) : stored;
            QCOMPARE(photo ? g_photoPath : g_videoPath, expected);
            QCOMPARE((photo ? m_dialog->photoPathEdit() : m_dialog->videoPathEdit())->text(), expected);
        }
        g_photoPath = oldPhoto;
        g_videoPath = oldVideo;
        m_dialog->photoPathEdit()->setText(oldPhoto);
        m_dialog->videoPathEdit()->setText(oldVideo);
    }

    // "View" hands only an existing folder to the desktop; a file or a missing path (a
    // hand-edited settings file) is not opened, and a missing folder is named in a message.
    void viewOpensOnlyFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opened");
        QTest::newRow("folder") << "folder" << true;
        QTest::newRow("file") << "file" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("empty") << "empty" << false;
    }
    void viewOpensOnlyFolders()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        QFile file(dir.filePath("run.sh"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QString path;
        if (kind == "folder")
            path = dir.path() + "/";
        else if (kind == "file")
            path = file.fileName();
        else if (kind == "missing")
            path = dir.filePath("gone/");
        const QString oldPhoto = g_photoPath;
        const QString oldVideo = g_videoPath;
        g_photoPath = g_videoPath = path;
        m_sink.opened.clear();
        BoxAnswerer boxes("Ok");
        folderButton("viewPhotoFolder")->click();
        folderButton("viewVideoFolder")->click();
        g_photoPath = oldPhoto;
        g_videoPath = oldVideo;
        if (kind == "missing") {
            const QString absolute = QFileInfo(path).absoluteFilePath();
            const QString text = absolute + " could not be opened: it does not exist.";
            QCOMPARE(boxes.texts, (QStringList{text, text}));
        } else {
            QVERIFY(boxes.texts.isEmpty());
        }
        if (!opened) {
            QVERIFY(m_sink.opened.isEmpty());
            return;
        }
        QCOMPARE(m_sink.opened.size(), 2);
        for (const QUrl& url : qAsConst(m_sink.opened))
            QCOMPARE(QDir(url.toLocalFile()).canonicalPath(), QDir(dir.path()).canonicalPath());
    }

    // A click on a radio stores its format, also on the one already checked, with a log line.
    void formatClicks()
    {
        const QString oldPhoto = g_photoFormat;
        const QString oldVideo = g_videoFormat;
        radio("bmp")->click();
        QCOMPARE(g_photoFormat, QString("bmp"));
        radio("flv")->click();
        QCOMPARE(g_videoFormat, QString("flv"));
        QCOMPARE(g_photoFormat, QString("bmp"));
        g_photoFormat = "png";
        radio("bmp")->click();
        QCOMPARE(g_photoFormat, QString("bmp"));
        g_photoFormat = oldPhoto;
        g_videoFormat = oldVideo;
    }

    // Each run shows the values as they are then: a format changed elsewhere (Save As) and the
    // folders; Escape closes the dialog like its close icon, and changes nothing.
    void showsCurrentValuesEscapeCloses()
    {
        const QString oldPhoto = g_photoFormat;
        const QString oldVideo = g_videoFormat;
        const QString oldPhotoPath = g_photoPath;
        radio("jpeg")->click();
        radio("avi")->click();
        g_photoFormat = "png";
        g_videoFormat = "mov";
        g_photoPath = QDir::tempPath() + "/";

        QStringList checked;
        QString shownPath;
        bool closedByEscape = false;
        QTimer::singleShot(0, this, [&] {
            for (QRadioButton* r : radios())
                if (r->isChecked())
                    checked << r->text();
            shownPath = m_dialog->photoPathEdit()->text();
            QTest::keyClick(m_dialog, Qt::Key_Escape);
            closedByEscape = !m_dialog->isVisible();
            if (!closedByEscape)
                m_dialog->showFrame(false);
        });
        m_dialog->showFrame(true);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(checked, QStringList({"png", "mov"}));
        QCOMPARE(shownPath, g_photoPath);
        QVERIFY(closedByEscape);
        QCOMPARE(g_photoFormat, QString("png"));
        QCOMPARE(g_videoFormat, QString("mov"));
        g_photoFormat = oldPhoto;
        g_videoFormat = oldVideo;
        g_photoPath = oldPhotoPath;
        m_dialog->photoPathEdit()->setText(oldPhotoPath);
    }

    // A chosen folder and format are used by the next Space and reach the settings file at
    // the orderly close.
    void nextSpaceUsesChoice_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("readerFormat");
        QTest::newRow("png") << "png" << QByteArray("png");
        QTest::newRow("jpeg") << "jpeg" << QByteArray("jpeg");
        QTest::newRow("tiff") << "tiff" << QByteArray("tiff");
        QTest::newRow("bmp") << "bmp" << QByteArray("bmp");
    }
    void nextSpaceUsesChoice()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, readerFormat);
        QDir base(m_fixture->dir.path());
        const QString folder = base.filePath("chosen-" + format);
        QVERIFY(base.mkpath(folder));
        {
            FolderAnswer answer(folder);
            BoxAnswerer ok("Ok");
            folderButton("choosePhotoFolder")->click();
        }
        radio(format)->click();
        QCOMPARE(g_photoPath, folder + "/");

        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->frame->isEnabled(), 60000);
        const int before = galleryCount();
        QTest::keyClick(m_fixture->frame.get(), Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(galleryCount(), before + 1, 30000);
        QStringList files;
        QTRY_VERIFY_WITH_TIMEOUT(!(files = QDir(folder).entryList(QDir::Files)).isEmpty(), 30000);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().endsWith("." + format));
        QImageReader reader(QDir(folder).filePath(files.first()));
        QCOMPARE(reader.format(), readerFormat);
        QVERIFY(!reader.read().isNull());
    }

    // The orderly close writes what the dialog chose.
    void closeWritesChoice()
    {
        const QString folder = QDir(m_fixture->dir.path()).filePath("chosen-bmp") + "/";
        QCOMPARE(g_photoPath, folder);
        radio("mov")->click();
        m_fixture->frame->close();
        QCOMPARE(iniValue("path/photo"), folder);
        QCOMPARE(iniValue("format/photo"), QString("bmp"));
        QCOMPARE(iniValue("format/video"), QString("mov"));
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestSettingFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingframe.moc"

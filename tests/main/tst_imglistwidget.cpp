// The gallery panel: its layout, the marking buttons, the import of picture files and a picture
// of it for the eye.
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include "badpictures.h"
#include "galleryfixture.h"
#include "iapplication.h"
#include "customui/iimglist.h"
#include "customui/iimglistitem.h"
#include "customui/iimglistwidget.h"
#include "customui/uifontfamilies.h"
#include "platform/picturefile.h"
#include "testlanguage.h"

// Declared at file scope on purpose: inside the unnamed namespace below, the same line would
// declare another function with internal linkage, and the call in initTestCase would not reach the
// real one.
void lumadeskInitResources();

namespace {

// The checksum PNG puts at the end of a chunk, worked out bit by bit without a table. The register
// starts with all bits set and is inverted at the end, so empty data gives 0.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (char byte : data) {
        crc ^= quint8(byte);
        // Eight shifts use up one byte, lowest bit first. The term 0u - (crc & 1u) is all ones
        // when the bit shifted out is 1 and zero otherwise, so it switches the polynomial in or
        // out without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One PNG chunk: data length, four-letter type, data, checksum. The length counts the data alone,
// while the checksum covers type and data. With empty data, as for IEND, that makes 4 + 4 + 0 + 4
// = 12 bytes.
QByteArray chunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray out;
    // QDataStream writes big-endian unless told otherwise, which is the byte order PNG wants. The
    // stream is not used again after the length, so appending to the array directly below cannot
    // upset its position.
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(data.size());
    out += type + data;
    QByteArray crc;
    QDataStream c(&crc, QIODevice::WriteOnly);
    c << crc32(type + data);
    return out + crc;
}

// A PNG whose header claims a picture of the given size; its data would never fill it.
QString writeBomb(const QString& path, quint32 width, quint32 height)
{
    // The header must come to 13 bytes: two 32-bit sizes and five single bytes. The quint8 casts
    // matter, because a plain int would be streamed as four bytes. As the chunk lengths and
    // checksums are right, a refusal has to come from the size claimed or the data.
    QByteArray header;
    QDataStream s(&header, QIODevice::WriteOnly);
    s << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
        file.write(chunk("IHDR", header));
        file.write(chunk("IDAT", QByteArray::fromHex("789c030000000001")));
        file.write(chunk("IEND", QByteArray()));
    }
    return path;
}

// The panel's tool buttons from top to bottom, so that index 0 is Select All, 1 Deselect and 2
// Import File. findChildren gives them in child order, hence the sort. y() is relative to the
// parent, so the order means something only while the buttons share one; another tool button in
// the panel would shift the indexes used by the tests.
QList<QToolButton*> buttonsOf(IImgListWidget& panel)
{
    QList<QToolButton*> buttons = panel.findChildren<QToolButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) { return a->y() < b->y(); });
    return buttons;
}

} // namespace

// Each test builds a panel of its own. Import runs to its end inside the click or the call, so the
// objects that answer the file dialog and the message boxes must exist before it starts, and the
// results can be checked straight after it. Slots ending in _data supply the rows for the slot of
// the same name.
class TestImgListWidget : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test; panels are built only after resources, fonts and settings
    // have been loaded.
    void initTestCase()
    {
        lumadeskInitResources();
        installUiFontFamilies(QString());
        IConfigureService::instance()->readConfigure();
    }
    // Runs before each test and each data row. The scale factors and the remembered dialog folder
    // are globals that an earlier row may have changed; importLimitAndCancel, for one, counts on
    // no folder being remembered.
    void init()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_fileDialogPath.clear();
    }

    // At scale 1 the panel is 200 wide; its buttons, 200 x 40, come below the list in order.
    void layout()
    {
        IImgListWidget panel(qApp);
        panel.resize(200, 900);
        panel.show();
        // Positions are read only after the window is exposed, when the layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.width(), 200);
        const QList<QToolButton*> buttons = buttonsOf(panel);
        QCOMPARE(buttons.size(), 3);
        QStringList texts;
        for (QToolButton* button : buttons) {
            texts << button->text();
            QCOMPARE(button->size(), QSize(200, 40));
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QVERIFY(button->styleSheet().contains("padding-left:25px;"));
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->y() > panel.imageList()->geometry().bottom() - 1);
        }
        QCOMPARE(texts, (QStringList{"Select All", "Deselect", "Import File"}));
        // QRect::bottom() is top + height - 1, so a button flush with the lower edge of a panel
        // 900 high ends at 899 and starts at 860.
        QCOMPARE(buttons.last()->geometry().bottom(), panel.height() - 1);
        auto* title = panel.findChild<QLabel*>();
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Gallery"));
        QVERIFY(title->geometry().bottom() < panel.imageList()->y());
    }

    // Select All marks every entry; Deselect clears every mark.
    void markingButtons()
    {
        GalleryFolders folders;
        IImgListWidget panel(qApp);
        // The thumbnails are null images: marking is judged by file path alone.
        for (int i = 0; i < 4; ++i)
            panel.addImage(QImage(), writePicture(folders.photo + QString("p%1.png").arg(i)));
        const QList<QToolButton*> buttons = buttonsOf(panel);
        buttons[0]->click();
        // selectedFiles(true) gives the marked files and selectedFiles(false) all of them. Two
        // empty lists would be equal too; the count of 4 at the end rules that out.
        QCOMPARE(panel.selectedFiles(true), panel.selectedFiles(false));
        buttons[1]->click();
        QVERIFY(panel.selectedFiles(true).isEmpty());
        QCOMPARE(panel.selectedFiles(false).size(), 4);
    }

    // Import decides by content: a text file named .png is refused, a JPEG named .png or .JPG
    // is taken; a picture above the pixel limit is refused; one message names the refused.
    void import_data()
    {
        QTest::addColumn<QStringList>("kinds");  // "png", "jpeg", "text", "bomb" per file
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("imported");  // indexes of the files listed
        // Index into names of the one refused file, or -1 when no message may appear. In
        // "oversized", 1 stands for huge.png, and files 0 and 2 are listed.
        QTest::addColumn<int>("refused");

        QTest::newRow("pictures") << QStringList{"png", "jpeg"} << QStringList{"a.png", "b.jpg"} << QList<int>{0, 1}
                                  << -1;
        QTest::newRow("text named png") << QStringList{"text", "png"} << QStringList{"note.png", "c.png"}
                                        << QList<int>{1} << 0;
        QTest::newRow("jpeg named png") << QStringList{"jpeg"} << QStringList{"photo.png"} << QList<int>{0} << -1;
        QTest::newRow("upper-case JPG") << QStringList{"jpeg", "png"} << QStringList{"IMG_0001.JPG", "SCAN.PNG"}
                                        << QList<int>{0, 1} << -1;
        QTest::newRow("oversized") << QStringList{"png", "bomb", "png"} << QStringList{"a.png", "huge.png", "c.png"}
                                   << QList<int>{0, 2} << 1;
    }
    // Writes the files of the row, picks them all in the scripted dialog, then checks the dialog's
    // request, the list, the message and the remembered folder in turn.
    void import()
    {
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, imported);
        QFETCH(int, refused);
        GalleryFolders folders;
        QStringList files;
        for (int i = 0; i < kinds.size(); ++i) {
            const QString path = folders.elsewhere + names[i];
            if (kinds[i] == "text") {
                QFile text(path);
                QVERIFY(text.open(QIODevice::WriteOnly));
                text.write("not a picture\n");
            } else if (kinds[i] == "bomb") {
                writeBomb(path, 40000, 40000);
            } else {
                // The kind is handed over as the image format, so the content does not depend on
                // the suffix: "jpeg" with photo.png gives JPEG data under a .png name.
                writePicture(path, QSize(400, 300), Qt::blue, kinds[i].toLatin1().constData());
            }
            files << path;
        }

        IImgListWidget panel(qApp);
        DialogScript dialogs;
        dialogs.answer(files);
        BoxAnswerer boxes;
        buttonsOf(panel)[2]->click();

        QCOMPARE(dialogs.requests.size(), 1);
        const FileDialogs::Request request = dialogs.requests[0];
        QCOMPARE(request.kind, FileDialogs::Request::OpenFiles);
        QCOMPARE(request.caption, QString("Import File"));
        // The filter is split at spaces and compared whole, so a pattern with a bracket stuck to
        // it would not count. The upper-case patterns are there for file dialogs that tell case
        // apart.
        for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.tiff", "*.PNG", "*.JPG", "*.JPEG"})
            QVERIFY2(request.filter.split(' ').contains(pattern), qPrintable(request.filter));

        QStringList expected;
        for (int i : imported)
            expected << files[i];
        QCOMPARE(panel.selectedFiles(false), expected);
        // Numbers run on without a gap where a file was refused: in "oversized", a.png is 1 and
        // c.png, the third file chosen, is 2.
        for (int i = 0; i < expected.size(); ++i) {
            auto* entry = qobject_cast<IImgListItem*>(
                panel.imageList()->itemWidget(panel.imageList()->item(i)));
            QCOMPARE(entry->number(), i + 1);
        }
        if (refused < 0) {
            QVERIFY(boxes.texts.isEmpty());
        } else {
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].contains(names[refused] + ": "), qPrintable(boxes.texts[0]));
        }
        // Imported files stay where they are.
        QCOMPARE(QDir(folders.photo).entryList(QDir::Files).size(), 0);
        // The folder is kept in the global for the next dialog and in the settings under
        // other/filedialog, in both places with its closing slash.
        QCOMPARE(g_fileDialogPath, folders.elsewhere);
        QSettings ini(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("other/filedialog").toString(), folders.elsewhere);
    }

    // Every file that does not read whole (cut JPEG and PNG, empty, random bytes, text, a header
    // claiming 30000 x 30000) is left out and named with its reason in one message after the
    // import, in the chosen language; the good ones between them are listed in order. The log
    // names each one too.
    void importNamesEveryBadFile_data()
    {
        // An empty language stands for the English source texts.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shot");
        QTest::newRow("English") << QString() << "import-failures-1033.png";
        QTest::newRow("German") << "1031" << "import-failures-1031.png";
    }
    void importNamesEveryBadFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, shot);
        QTranslator translator;
        // The translator has to be in place before the expected lines are gathered, since the
        // reasons from readPictureFile are compared word for word with the message in the chosen
        // language.
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        GalleryFolders folders;
        QStringList chosen;
        QStringList good;
        QStringList lines;
        const QList<QPair<QString, QString>> bad{{"cut jpeg", "cut.jpg"},       {"cut png", "cut.png"},
                                                 {"empty", "empty.png"},        {"random bytes", "random.jpg"},
                                                 {"text named png", "text.png"}, {"huge", "huge.png"}};
        for (int i = 0; i < bad.size(); ++i) {
            const QString path =
                badpictures::write(folders.elsewhere, bad[i].second, badpictures::bytesOf(bad[i].first));
            chosen << path;
            // The expected reason is obtained by reading the file here under the pixel limit of
            // the import; without the same limit, the huge file could give another reason.
            const PictureFile read = readPictureFile(path, IImgListWidget::kMaxImportPixels);
            QVERIFY(!read.ok() && !read.reason.isEmpty());
            lines << bad[i].second + ": " + read.reason;
            // ignoreMessage also demands the message: the test fails if the line is not logged. No
            // such line is announced for the huge file, so its logging is not checked here.
            if (bad[i].first != "huge")
                QTest::ignoreMessage(QtCriticalMsg, qPrintable("Import failed, " + read.error));
            // A good picture follows each bad one, twelve files in all, so a refusal that ended
            // the import or upset its order would show in the list.
            good << writePicture(folders.elsewhere + QString("good%1.png").arg(i), QSize(40, 30));
            chosen << good.last();
        }
        IImgListWidget panel(qApp);
        DialogScript dialogs;
        dialogs.answer(chosen);
        BoxAnswerer boxes;
        boxes.shot = shot;
        panel.importFiles();
        // Taken out only after the import, which composes its message while it runs.
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(panel.selectedFiles(false), good);
        QCOMPARE(boxes.texts.size(), 1);
        // The first line is the heading; the six after it must match the refused files exactly and
        // in the order chosen.
        const QStringList shown = boxes.texts[0].split('\n');
        QCOMPARE(shown.mid(1), lines);
        // In German it is enough that heading and reason differ from the English words, which
        // catches a text left untranslated without tying the test to one wording.
        if (!language.isEmpty()) {
            QVERIFY2(shown.first() != "These files could not be imported:", qPrintable(shown.first()));
            QVERIFY2(lines.first() != "cut.jpg: the picture file is cut short", qPrintable(lines.first()));
        } else {
            QCOMPARE(shown.first(), QString("These files could not be imported:"));
            QCOMPARE(lines.first(), QString("cut.jpg: the picture file is cut short"));
        }
    }

    // More refused files than the message lists: the rest are counted.
    void importFailureTextCounts()
    {
        QStringList refused;
        for (int i = 0; i < IImgListWidget::kListedImportFailures + 3; ++i)
            refused << QString("bad%1.png: not a picture file").arg(i);
        const QStringList lines = IImgListWidget::importFailureText(refused).split('\n');
        QCOMPARE(lines.size(), IImgListWidget::kListedImportFailures + 2);
        const int listed = IImgListWidget::kListedImportFailures;
        QCOMPARE(lines.mid(1, listed), refused.mid(0, listed));
        QCOMPARE(lines.last(), QString("... and 3 more"));
    }

    // More than fifty chosen files: the first fifty are read, and listed after those already there
    // (less any refused); one message names the refused and says that only the first fifty were
    // imported, in the chosen language. The folder is taken from the last file chosen. A cancel
    // changes nothing.
    void importLimitAndCancel_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("unreadable");  // indexes of text files named .png
        QTest::addColumn<QString>("language");
        // Exactly fifty is still within the limit: all are listed and no message appears.
        QTest::newRow("50") << 50 << QList<int>{} << "";
        QTest::newRow("60") << 60 << QList<int>{} << "";
        QTest::newRow("60, German") << 60 << QList<int>{} << "1031";
        QTest::newRow("60, two unreadable among the first 50") << 60 << QList<int>{3, 10} << "";
        // File 55 lies past the fifty that are read, so it must not turn up among the refused,
        // though it is no picture.
        QTest::newRow("60, one unreadable beyond the 50th") << 60 << QList<int>{55} << "";
    }
    void importLimitAndCancel()
    {
        QFETCH(int, chosen);
        QFETCH(QList<int>, unreadable);
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        GalleryFolders folders;
        QDir().mkpath(folders.root.path() + "/last");
        QStringList files;
        QStringList refused;
        for (int i = 0; i < chosen; ++i) {
            // The last file lies in a folder of its own. With 60 chosen it is number 59 counting
            // from 0, which is not read, yet its folder is still the one to be remembered.
            const QString folder = i == chosen - 1 ? folders.root.path() + "/last/" : folders.elsewhere;
            const QString path = folder + QString("p%1.png").arg(i, 2, 10, QChar('0'));
            if (unreadable.contains(i)) {
                QFile text(path);
                QVERIFY(text.open(QIODevice::WriteOnly));
                text.write("not a picture\n");
                // Closed at once because the file is read back a few lines on; text still in the
                // write buffer would make it look empty and give another reason.
                text.close();
                // Only files within the limit may be refused, so only for them are a reason and a
                // log line expected.
                if (i < IImgListWidget::kMaxImportFiles) {
                    const PictureFile read = readPictureFile(path);
                    refused << QFileInfo(path).fileName() + ": " + read.reason;
                    QTest::ignoreMessage(QtCriticalMsg, qPrintable("Import failed, " + read.error));
                }
            } else {
                writePicture(path, QSize(8, 6));
            }
            files << path;
        }
        // The entry already in the panel comes first. With files 3 and 10 unreadable, 48 of the
        // first fifty follow it, 49 in all.
        QStringList expected{folders.photo + "first.png"};
        for (int i = 0; i < qMin(chosen, IImgListWidget::kMaxImportFiles); ++i)
            if (!unreadable.contains(i))
                expected << files[i];
        // Refusals come first, then the note about the limit, joined by a blank line into a single
        // message. With neither, there must be no message box at all.
        QStringList told;
        if (!refused.isEmpty())
            told << IImgListWidget::importFailureText(refused);
        if (chosen > IImgListWidget::kMaxImportFiles)
            told << IImgListWidget::importLimitText(chosen);

        IImgListWidget panel(qApp);
        panel.addImage(QImage(), folders.photo + "first.png");
        DialogScript dialogs;
        dialogs.answer(files);
        BoxAnswerer boxes;
        boxes.shot = QString("import-limit-%1-%2.png").arg(refused.size()).arg(language.isEmpty() ? "1033" : language);
        panel.importFiles();
        QCoreApplication::removeTranslator(&translator);
        // Nothing remembered yet: the dialog starts in the photo folder.
        QCOMPARE(dialogs.requests[0].directory, folders.photo);
        QCOMPARE(panel.selectedFiles(false), expected);
        QCOMPARE(boxes.texts, told.isEmpty() ? QStringList() : QStringList{told.join("\n\n")});
        if (chosen > IImgListWidget::kMaxImportFiles) {
            const QString english =
                QString("An import takes at most 50 files: of the %1 chosen, only the first 50 were imported.")
                    .arg(chosen);
            // The English sentence must close the message in English and must not in German; the
            // number chosen has to appear in both.
            QCOMPARE(boxes.texts[0].endsWith(english), language.isEmpty());
            QVERIFY2(boxes.texts[0].contains(QString::number(chosen)), qPrintable(boxes.texts[0]));
        }
        QCOMPARE(g_fileDialogPath, folders.root.path() + "/last/");

        // The one scripted answer was used up by the first import. The second dialog still has to
        // open, now in the remembered folder, and leave list, messages and folder as they were.
        panel.importFiles();  // no answer: cancelled
        QCOMPARE(dialogs.requests.size(), 2);
        QCOMPARE(dialogs.requests[1].directory, folders.root.path() + "/last/");
        QCOMPARE(panel.selectedFiles(false), expected);
        QCOMPARE(boxes.texts.size(), told.isEmpty() ? 0 : 1);
        QCOMPARE(g_fileDialogPath, folders.root.path() + "/last/");
    }

    // A dozen thumbnails, some marked, written to LUMADESK_SHOT_DIR for a look.
    void picture()
    {
        const QString dir = qEnvironmentVariable("LUMADESK_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LUMADESK_SHOT_DIR not set");
        GalleryFolders folders;
        IImgListWidget panel(qApp);
        panel.resize(200, 1000);
        for (int i = 0; i < 12; ++i) {
            QImage page(1920, 1080, QImage::Format_RGB32);
            // The hue moves on by 30 degrees from page to page, 0 to 330, so the twelve thumbnails
            // can be told apart.
            page.fill(QColor::fromHsv(i * 30 % 360, 90, 235));
            QPainter painter(&page);
            painter.setPen(QPen(QColor(40, 40, 40), 24));
            for (int line = 0; line < 6; ++line)
                painter.drawLine(200, 200 + line * 130, 1400 + (line % 3) * 150, 200 + line * 130);
            painter.end();
            panel.addImage(page.scaled(139, 94, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                           folders.photo + QString("%1.jpeg").arg(i));
        }
        // The marked entries include two neighbours, 4 and 5, and single ones, so both cases can
        // be seen.
        for (int i : {1, 4, 5, 9})
            qobject_cast<IImgListItem*>(panel.imageList()->itemWidget(panel.imageList()->item(i)))->setSelected(true);
        // The grab shows only what is scrolled into view, so the list is set to its top first.
        panel.imageList()->verticalScrollBar()->setValue(0);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QDir().mkpath(dir);
        QVERIFY(panel.grab().save(dir + "/gallery.png"));
    }
};

// Written out instead of using a Qt Test macro because the panels are given the IApplication
// through qApp; it must exist before the tests run and outlive them. The exit code is the number
// of failures, 0 when all pass.
int main(int argc, char** argv)
{
    IApplication app("Lumadesk", argc, argv);
    TestImgListWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imglistwidget.moc"

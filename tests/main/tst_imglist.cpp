// The gallery list: numbering, the click rule, opening, the context menu, Delete, Save As, the
// PDF and saving a captured picture.
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

#include "customui/boxlines.h"
#include "disklimits.h"
#include "galleryfixture.h"
#include "iapplication.h"
#include "customui/iimglist.h"
#include "customui/iimglistitem.h"
#include "platform/fileerror.h"
#include "testlanguage.h"

void lumadeskInitResources();

namespace {

IImgListItem* entryAt(IImgList& list, int row)
{
    return qobject_cast<IImgListItem*>(list.itemWidget(list.item(row)));
}

QList<int> numbersOf(IImgList& list)
{
    QList<int> numbers;
    for (int i = 0; i < list.count(); ++i)
        numbers << entryAt(list, i)->number();
    return numbers;
}

// A list shown at a size that holds a few rows, with the entries' files.
struct ShownList
{
    IImgList list;
    ShownList(const QStringList& files)
    {
        list.resize(200, 700);
        for (const QString& file : files)
            list.addImage(QImage(file).scaled(139, 94), file);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }
};

// A left click on the entry's picture, as the user does it: the picture label passes it on.
void clickEntry(IImgList& list, int row)
{
    QLabel* picture = nullptr;
    for (QLabel* label : entryAt(list, row)->findChildren<QLabel*>())
        if (!picture || label->width() > picture->width())
            picture = label;
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
}

QTimer* clickTimer(IImgList& list)
{
    return list.findChild<QTimer*>(QStringLiteral("clickTimer"));
}

QStringList picturesIn(const QString& folder, int count, const QString& suffix = QStringLiteral("png"))
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << writePicture(QStringLiteral("%1p%2.%3").arg(folder).arg(i).arg(suffix), QSize(64, 48),
                              QColor::fromHsv(i * 40 % 360, 200, 200));
    return files;
}

bool isBlue(QRgb c)
{
    return qBlue(c) > 180 && qRed(c) < 80 && qGreen(c) < 80;
}

} // namespace

class TestImgList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        lumadeskInitResources();
        IConfigureService::instance()->readConfigure();
    }
    void init()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_fileDialogPath.clear();
        IConfigureService::instance()->setPhotoFormat(QStringLiteral("jpeg"));
    }

    // Numbers follow positions; the selected files are the marked ones in list order.
    void numbersAndSelectedFiles()
    {
        GalleryFolders folders;
        const QStringList files = picturesIn(folders.photo, 3);
        IImgList list;
        for (const QString& file : files)
            list.addImage(QImage(file), file);
        QCOMPARE(numbersOf(list), (QList<int>{1, 2, 3}));
        QCOMPARE(list.selectedFiles(false), files);
        QVERIFY(list.selectedFiles(true).isEmpty());
        entryAt(list, 2)->setSelected(true);
        entryAt(list, 0)->setSelected(true);
        QCOMPARE(list.selectedFiles(true), (QStringList{files[0], files[2]}));
        list.setAllSelected(true);
        QCOMPARE(list.selectedFiles(true), files);
        list.setAllSelected(false);
        QVERIFY(list.selectedFiles(true).isEmpty());
        // Rows are not selectable in the view's sense.
        QVERIFY(!(list.item(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(list.item(0)->flags() & Qt::ItemIsEnabled));
    }

    // A single click toggles the mark 200 ms later; two quick clicks open the picture and keep
    // the mark as it was.
    void clickRule()
    {
        GalleryFolders folders;
        OpenedFiles opened;
        ShownList shown(picturesIn(folders.photo, 3));
        IImgList& list = shown.list;
        QTimer* timer = clickTimer(list);
        QVERIFY(timer);

        clickEntry(list, 1);
        QVERIFY(!entryAt(list, 1)->isSelected());  // not before the 200 ms decision
        QTRY_VERIFY(entryAt(list, 1)->isSelected());
        clickEntry(list, 1);
        QTRY_VERIFY(!entryAt(list, 1)->isSelected());

        // Two clicks within 200 ms; a machine too busy to click twice in time tries again.
        entryAt(list, 0)->setSelected(true);
        bool inTime = false;
        for (int attempt = 0; attempt < 5 && !inTime; ++attempt) {
            QTRY_VERIFY(!timer->isActive());
            entryAt(list, 0)->setSelected(true);
            opened.files.clear();
            QElapsedTimer clock;
            clock.start();
            clickEntry(list, 0);
            clickEntry(list, 0);
            inTime = clock.elapsed() < 150;
        }
        QVERIFY(inTime);
        QCOMPARE(opened.files, QStringList{list.selectedFiles(false)[0]});
        QTRY_VERIFY(!timer->isActive());
        QVERIFY(entryAt(list, 0)->isSelected());
        QVERIFY(!entryAt(list, 1)->isSelected());
        QCOMPARE(list.selectedFiles(true).size(), 1);
    }

    // Delete removes the marked entries and renumbers the rest; it deletes a file only inside
    // the photo folder, and a box names the files it kept elsewhere.
    void deleteMarked_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("filesGone");
        QTest::newRow("photo folder") << "photo/" << true;
        QTest::newRow("photo subfolder") << "photo/sub/" << true;
        QTest::newRow("elsewhere") << "elsewhere/" << false;
        QTest::newRow("photo folder's namesake") << "photo2/" << false;
        QTest::newRow("through a way out of the photo folder") << "photo/../elsewhere/" << false;
    }
    void deleteMarked()
    {
        QFETCH(QString, where);
        QFETCH(bool, filesGone);
        GalleryFolders folders;
        const QString folder = folders.root.path() + "/" + where;
        QDir().mkpath(folder);
        const QStringList files = picturesIn(folder, 5);
        IImgList list;
        for (const QString& file : files)
            list.addImage(QImage(file), file);
        entryAt(list, 1)->setSelected(true);
        entryAt(list, 3)->setSelected(true);

        BoxAnswerer boxes;
        boxes.shot = "delete-kept.png";
        list.deleteSelected();
        // The folder once, then the names.
        QCOMPARE(boxes.texts,
                 filesGone ? QStringList()
                           : QStringList{"Removed from the gallery. Only files in the photo folder are deleted; these "
                                         "stay where they are:\n"
                                         + QFileInfo(QDir::cleanPath(files[1])).path() + "/\np1.png\np3.png"});
        QCOMPARE(list.selectedFiles(false), (QStringList{files[0], files[2], files[4]}));
        QCOMPARE(numbersOf(list), (QList<int>{1, 2, 3}));
        QCOMPARE(QFile::exists(files[1]), !filesGone);
        QCOMPARE(QFile::exists(files[3]), !filesGone);
        QVERIFY(QFile::exists(files[0]) && QFile::exists(files[2]) && QFile::exists(files[4]));
    }

    // A file already gone is removed from the list without a word; files in the photo folder that
    // cannot be deleted (in a read-only folder, a folder under a picture's name) stay listed and
    // marked, and the box names each with the reason; the others go.
    void deleteGoneAndStuck()
    {
        GalleryFolders folders;
        ReadOnlyFolder locked(folders.photo + "locked/");
        const QStringList lockedFiles = picturesIn(locked.path(), 2);
        QVERIFY(locked.lock());
        const QString gone = folders.photo + "gone.png";
        const QString folderNamed = folders.photo + "folder.png";
        QVERIFY(QDir().mkpath(folderNamed + "/inside"));
        const QString deletable = picturesIn(folders.photo, 1).first();
        IImgList list;
        for (const QString& file : {gone, lockedFiles[0], deletable, folderNamed, lockedFiles[1]})
            list.addImage(QImage(), file);
        list.setAllSelected(true);
        BoxAnswerer boxes;
        boxes.shot = "delete-stuck.png";
        list.deleteSelected();
        QCOMPARE(list.selectedFiles(false), (QStringList{lockedFiles[0], folderNamed, lockedFiles[1]}));
        QCOMPARE(list.selectedFiles(true), list.selectedFiles(false));
        QCOMPARE(numbersOf(list), (QList<int>{1, 2, 3}));
        // By reason, then by folder: the reason, the folder, the names.
        QCOMPARE(boxes.texts, QStringList{"These files could not be deleted:\n" + fileErrorText(locked.errnum()) + "\n"
                                          + locked.path() + "\np0.png\np1.png\n" + fileErrorText(EISDIR) + "\n"
                                          + folders.photo + "\nfolder.png"});
        QVERIFY(QFile::exists(lockedFiles[0]) && QFile::exists(lockedFiles[1]));
        QVERIFY(QFileInfo(folderNamed).isDir());
        QVERIFY(!QFile::exists(deletable));
    }

    // However many files the box names, it takes twelve lines for them (the reason and the folder
    // once, then names) and counts the rest, so that it stands whole on a 1366 x 768 screen (run
    // there by tst_imglist_1366); the files that could not be deleted get the larger share, and
    // every folder shows, the lines shared between the folders.
    void deleteBoxFitsTheScreen_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("stuck");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("keptListed");
        QTest::addColumn<int>("stuckListed");
        QTest::addColumn<int>("stuckFolders");  // the undeletable ones, half in each
        for (const QString& language : {QString(), QString("1031")}) {
            const QString name = language.isEmpty() ? "English" : "German";
            QTest::newRow(qPrintable("40 kept, " + name)) << 40 << 0 << language << 11 << 0 << 1;
            QTest::newRow(qPrintable("40 undeletable, " + name)) << 0 << 40 << language << 0 << 10 << 1;
            // Less room for the names below the second heading.
            QTest::newRow(qPrintable("20 kept and 20 undeletable, " + name)) << 20 << 20 << language << 3 << 2 << 1;
            QTest::newRow(qPrintable("3 kept and 20 undeletable, " + name)) << 3 << 20 << language << 3 << 2 << 1;
            // The line that would count one more names it.
            QTest::newRow(qPrintable("12 kept, " + name)) << 12 << 0 << language << 12 << 0 << 1;
            // Two folders share the lines: the reason, then each folder with its names (the
            // second folder's path counted as two lines).
            QTest::newRow(qPrintable("40 undeletable in two folders, " + name)) << 0 << 40 << language << 0 << 8 << 2;
            QTest::newRow(qPrintable("20 kept and 20 undeletable in two folders, " + name))
                << 20 << 20 << language << 1 << 2 << 2;
        }
    }
    void deleteBoxFitsTheScreen()
    {
        QFETCH(int, kept);
        QFETCH(int, stuck);
        QFETCH(QString, language);
        QFETCH(int, keptListed);
        QFETCH(int, stuckListed);
        QFETCH(int, stuckFolders);
        // The UI scale of the screen, or of a 1366 x 768 one on the offscreen screen.
        const QSize screenSize = QGuiApplication::primaryScreen()->size();
        const UiScale scale = computeUiScale(screenSize.height() < 768 ? QSize(1366, 768) : screenSize);
        g_scale = scale.scale;
        g_scaleX = scale.scaleX;
        g_scaleY = scale.scaleY;
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        // Names as a camera or phone gives them, in folders as people have them.
        GalleryFolders folders;
        const QString home = folders.root.path() + "/home/anna";
        const QString photo = home + "/.local/share/lumadesk/photo/";
        QVERIFY(QDir().mkpath(photo));
        IConfigureService::instance()->setPhotoPath(photo);
        const QString away = home + "/Bilder/Urlaub am Meer 2024/";
        QVERIFY(QDir().mkpath(away));
        std::vector<std::unique_ptr<ReadOnlyFolder>> locked;
        for (const QString& folder : QStringList{"Klassenfahrt 2024/", "Sportfest 2024/"}.mid(0, stuckFolders))
            locked.push_back(std::make_unique<ReadOnlyFolder>(photo + folder));
        QStringList keptFiles;
        QStringList stuckFiles;
        for (int i = 0; i < kept; ++i)
            keptFiles << writePicture(away + QString("IMG_20240812_1015%1.png").arg(i, 2, 10, QChar('0')), QSize(8, 8));
        for (int i = 0; i < stuck; ++i)
            stuckFiles << writePicture(locked[size_t(i * stuckFolders / stuck)]->path()
                                           + QString("IMG_20240913_0930%1.png").arg(i, 2, 10, QChar('0')),
                                       QSize(8, 8));
        for (const auto& folder : locked)
            QVERIFY(folder->lock());
        IImgList list;
        for (const QString& file : keptFiles + stuckFiles)
            list.addImage(QImage(), file);
        list.setAllSelected(true);

        BoxAnswerer boxes;
        boxes.shot = QString("delete-%1-kept-%2-stuck-in-%3-%4.png")
                         .arg(kept)
                         .arg(stuck)
                         .arg(stuckFolders)
                         .arg(language.isEmpty() ? "1033" : language);
        list.deleteSelected();
        QCOMPARE(boxes.texts.size(), 1);
        const QStringList lines = boxes.texts[0].split('\n');
        const QString more = BoxLines::tr("... and %1 more");
        int keptShown = 0;
        int stuckShown = 0;
        for (const QString& file : keptFiles)
            keptShown += lines.contains(QFileInfo(file).fileName());
        for (const QString& file : stuckFiles)
            stuckShown += lines.contains(QFileInfo(file).fileName());
        QCOMPARE(keptShown, keptListed);
        QCOMPARE(stuckShown, stuckListed);
        QCOMPARE(lines.contains(more.arg(kept - keptListed)), kept > keptListed);
        QCOMPARE(lines.contains(more.arg(stuck - stuckListed)), stuck > stuckListed);
        QCOMPARE(lines.filter(QFileInfo(away).path()).size(), kept > 0 ? 1 : 0);
        for (const auto& folder : locked)
            QCOMPARE(lines.filter(QFileInfo(folder->path()).path()).size(), stuck > 0 ? 1 : 0);
        QCOMPARE(list.count(), stuck);
        QCoreApplication::removeTranslator(&translator);

        // Qt gives a window at most two thirds of the screen's height: the box's text must stand
        // whole within that. The offscreen screen (800 x 600) is smaller than any the program
        // supports.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (screen.height() < 768)
            QSKIP("the box's room is measured on a 1366 x 768 screen (tst_imglist_1366)");
        QVERIFY2(!boxes.textCut[0], qPrintable(QString::number(boxes.sizes[0].height())));
        QVERIFY2(boxes.sizes[0].height() <= screen.height() * 2 / 3, qPrintable(QString::number(boxes.sizes[0].height())));
    }

    // A right-click marks the entry under the cursor; the menu's Delete then removes it with the
    // other marked ones. A pending click on a removed row is dropped.
    void contextMenuDelete()
    {
        GalleryFolders folders;
        const QStringList files = picturesIn(folders.photo, 4);
        ShownList shown(files);
        IImgList& list = shown.list;
        entryAt(list, 0)->setSelected(true);
        clickEntry(list, 2);  // pending when the menu comes

        QStringList menuTexts;
        QTimer::singleShot(0, &list, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                menuTexts << action->text();
            menu->actions().first()->trigger();
            menu->close();
        });
        const QPoint at = list.visualItemRect(list.item(2)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &event);

        QCOMPARE(menuTexts, (QStringList{"Delete", "View", "Save As"}));
        QCOMPARE(list.selectedFiles(false), (QStringList{files[1], files[3]}));
        QCOMPARE(numbersOf(list), (QList<int>{1, 2}));
        QVERIFY(!QFile::exists(files[0]) && !QFile::exists(files[2]));
        QTRY_VERIFY(!clickTimer(list)->isActive());
        QVERIFY(list.selectedFiles(true).isEmpty());
    }

    // View opens the picture of the right-clicked entry.
    void contextMenuView()
    {
        GalleryFolders folders;
        OpenedFiles opened;
        const QStringList files = picturesIn(folders.photo, 2);
        ShownList shown(files);
        QTimer::singleShot(0, &shown.list, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            menu->actions().at(1)->trigger();
            menu->close();
        });
        const QPoint at = shown.list.visualItemRect(shown.list.item(1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, shown.list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(shown.list.viewport(), &event);
        QCOMPARE(opened.files, QStringList{files[1]});
    }

    // Save As writes the marked pictures in the chosen format: one under the chosen name, several
    // numbered after its base. No file is ever replaced.
    void saveAs_data()
    {
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("format");

        QTest::newRow("three numbered") << 3 << "shot.png" << "" << QStringList()
                                        << QStringList{"shot1.png", "shot2.png", "shot3.png"} << QByteArray("png");
        QTest::newRow("one as chosen") << 1 << "shot.png" << "" << QStringList() << QStringList{"shot.png"}
                                       << QByteArray("png");
        QTest::newRow("numbered target taken")
            << 3 << "shot.bmp" << "" << QStringList{"shot2.bmp"}
            << QStringList{"shot1.bmp", "shot2_1.bmp", "shot3.bmp"} << QByteArray("bmp");
        QTest::newRow("chosen name taken") << 1 << "shot.png" << "" << QStringList{"shot.png", "shot_1.png"}
                                           << QStringList{"shot_2.png"} << QByteArray("png");
        QTest::newRow("jpeg") << 2 << "shot.jpeg" << "" << QStringList()
                              << QStringList{"shot1.jpeg", "shot2.jpeg"} << QByteArray("jpeg");
        QTest::newRow("tiff") << 1 << "scan.tiff" << "" << QStringList() << QStringList{"scan.tiff"}
                              << QByteArray("tiff");
        QTest::newRow("typed without suffix") << 1 << "shot" << "JPEG File(*.jpeg)" << QStringList()
                                              << QStringList{"shot.jpeg"} << QByteArray("jpeg");
        QTest::newRow("upper-case suffix") << 1 << "SHOT.PNG" << "" << QStringList() << QStringList{"SHOT.PNG"}
                                           << QByteArray("png");
    }
    void saveAs()
    {
        QFETCH(int, marked);
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, format);
        GalleryFolders folders;
        const QString target = folders.root.path() + "/out/";
        QDir().mkpath(target);
        for (const QString& name : existing)
            writePicture(target + name, QSize(5, 5), Qt::green, "png");

        IImgList list;
        for (const QString& file : picturesIn(folders.photo, 4))
            list.addImage(QImage(file), file);
        for (int i = 0; i < marked; ++i)
            entryAt(list, i)->setSelected(true);

        DialogScript dialogs;
        dialogs.answer({target + typed}, filter);
        BoxAnswerer boxes;
        list.saveSelectedAs();

        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].kind, FileDialogs::Request::SaveFile);
        // The box names the files as written, "_N" included.
        const QString where = expected.size() == 1
                                  ? target + expected.first()
                                  : QString("%1 pictures in %2, from %3 to %4")
                                        .arg(expected.size())
                                        .arg(QDir(target).absolutePath(), expected.first(), expected.last());
        QCOMPARE(boxes.texts, QStringList{"Save Successful.\n" + where});
        QStringList written = QDir(target).entryList(QDir::Files, QDir::Name);
        for (const QString& name : existing)
            written.removeOne(name);
        QCOMPARE(written, expected);
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(formatOf(target + expected[i]), format);
            QCOMPARE(QImage(target + expected[i]).size(), QSize(64, 48));
        }
        for (const QString& name : existing)
            QCOMPARE(QImage(target + name).size(), QSize(5, 5));
        QCOMPARE(g_photoFormat, QString::fromLatin1(format));
        QCOMPARE(g_fileDialogPath, target);
    }

    // The dialog opens at the remembered folder with the date-and-time name, in the photo folder
    // while none is remembered (never the working directory); a cancel changes nothing.
    void saveAsDialog()
    {
        GalleryFolders folders;
        IImgList list;
        list.addImage(QImage(writePicture(folders.photo + "a.png")), folders.photo + "a.png");
        entryAt(list, 0)->setSelected(true);
        DialogScript dialogs;
        BoxAnswerer boxes;
        list.saveSelectedAs();
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(folders.photo) + "\\d{14}$")
                     .match(dialogs.requests[0].directory)
                     .hasMatch(),
                 qPrintable(dialogs.requests[0].directory));
        QCOMPARE(dialogs.requests[0].filter,
                 QString("PNG File(*.png);;JPEG File(*.jpeg);;TIFF File(*.tiff);;PDF File (*.pdf);;BMP File(*.bmp)"));
        QVERIFY(g_fileDialogPath.isEmpty());
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(g_photoFormat, QString("jpeg"));

        g_fileDialogPath = folders.elsewhere;
        list.saveSelectedAs();
        QVERIFY(dialogs.requests[1].directory.startsWith(folders.elsewhere));

        // A remembered folder that is gone, or a relative one: the photo folder again.
        for (const QString& remembered : {folders.root.path() + "/gone/", QString("relative/")}) {
            g_fileDialogPath = remembered;
            list.saveSelectedAs();
            QVERIFY2(dialogs.requests.last().directory.startsWith(folders.photo),
                     qPrintable(dialogs.requests.last().directory));
        }
    }

    // A failure is reported as one, never as success, and leaves the capture format as it was.
    void saveAsFailures_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("removeMarked");
        QTest::addColumn<QString>("message");
        QTest::newRow("unsupported suffix") << "out/shot.gif" << false << "Unsupported file type: shot.gif";
        QTest::newRow("folder missing")
            << "missing/shot.png" << false << "Save failed: <root>/missing/shot1.png: The folder does not exist.";
        QTest::newRow("pdf folder missing") << "missing/shot.pdf" << false << "Save failed: ";
        QTest::newRow("marked file gone") << "out/shot.png" << true << "Save failed: ";
        QTest::newRow("pdf of a file gone") << "out/shot.pdf" << true << "Save failed: ";
        // The whole text: the file (the first of the numbered pictures), then the reason, once each
        // (as in "folder missing").
        const QString underFile = "Save failed: <root>/file.txt/%1: A part of the path is a file, not a folder.";
        QTest::newRow("under a file") << "file.txt/shot.png" << false << underFile.arg("shot1.png");
        QTest::newRow("pdf under a file") << "file.txt/shot.pdf" << false << underFile.arg("shot.pdf");
    }
    void saveAsFailures()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, removeMarked);
        QFETCH(QString, message);
        GalleryFolders folders;
        message.replace("<root>", folders.root.path());
        QDir().mkpath(folders.root.path() + "/out");
        QFile plain(folders.root.path() + "/file.txt");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QStringList files = picturesIn(folders.photo, 2);
        IImgList list;
        for (const QString& file : files)
            list.addImage(QImage(file), file);
        list.setAllSelected(true);
        if (removeMarked)
            QFile::remove(files[1]);

        DialogScript dialogs;
        dialogs.answer({folders.root.path() + "/" + chosen});
        BoxAnswerer boxes;
        list.saveSelectedAs();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].startsWith(message), qPrintable(boxes.texts[0]));
        // Later captures keep their format.
        QCOMPARE(g_photoFormat, QString("jpeg"));
        QCOMPARE(IConfigureService::instance()->value("format/photo").toString(), QString("jpeg"));
        QVERIFY(QDir(folders.root.path() + "/out").entryList(QDir::Files).size() <= 1);
        QVERIFY(!QFile::exists(folders.root.path() + "/out/shot.pdf"));
    }

    // A disk that fills part way: the pictures written before the failure stay, whole, and the box
    // names them after the failure (the file and why); nothing of the failed one or those after
    // it is left.
    void saveAsFillsTheDisk_data()
    {
        QTest::addColumn<int>("large");  // the marked picture too large for the room left
        QTest::addColumn<QString>("kept");  // as the box names them
        QTest::newRow("at the first") << 0 << "";
        QTest::newRow("at the second") << 1 << "<out>shot1.bmp";
        QTest::newRow("at the third") << 2 << "2 pictures in <folder>, from shot1.bmp to shot2.bmp";
    }
    void saveAsFillsTheDisk()
    {
        QFETCH(int, large);
        QFETCH(QString, kept);
        GalleryFolders folders;
        SmallFolder out(folders.root.path() + "/out/", 64 * 1024);
        // Small pictures, and one that takes far more than the room as a BMP (Qt's PNG writer
        // leaks on a failed write).
        QStringList files = picturesIn(folders.photo, 3);
        writePicture(files[large], QSize(400, 400));
        IImgList list;
        for (const QString& file : files)
            list.addImage(QImage(), file);
        list.setAllSelected(true);

        DialogScript dialogs;
        dialogs.answer({out.path() + "shot.bmp"});
        BoxAnswerer boxes;
        boxes.shot = QString("saveas-full-at-%1.png").arg(large + 1);
        {
            FileSizeLimit limit(out.fileLimit());
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Save As failed, "));
            list.saveSelectedAs();
        }
        const QString failed = out.path() + QString("shot%1.bmp").arg(large + 1);
        QString expected = "Save failed: " + failed + ": "
                           + fileErrorText(out.isMounted() ? ENOSPC : EFBIG);
        kept.replace("<out>", out.path()).replace("<folder>", QDir(out.path()).absolutePath());
        if (!kept.isEmpty())
            expected += "\n\nWritten before the failure, and kept:\n" + kept;
        QCOMPARE(boxes.texts, QStringList{expected});
        QStringList written;
        for (int i = 0; i < large; ++i)
            written << QString("shot%1.bmp").arg(i + 1);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
        for (const QString& name : written)
            QCOMPARE(QImage(out.path() + name).size(), QSize(64, 48));
        QCOMPARE(g_photoFormat, QString("jpeg"));
    }

    // TIFF needs Qt's image-format plugins.
    void tiffWriterPresent()
    {
        QVERIFY(QImageWriter::supportedImageFormats().contains("tiff"));
    }

    // One A4 page per marked picture; a picture wider than the printable area is scaled into it,
    // so its right edge shows inside the page. The photo format stays as it was.
    void pdf()
    {
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        if (pdftoppm.isEmpty() || pdfinfo.isEmpty())
            QFAIL("poppler-utils missing: run scripts/install-deps.sh");
        GalleryFolders folders;
        IConfigureService::instance()->setCameraResolution(QSize(2592, 1944));
        // Red with a blue band along the right edge.
        QImage wide(2592, 1944, QImage::Format_RGB32);
        wide.fill(Qt::red);
        for (int y = 0; y < wide.height(); ++y)
            for (int x = wide.width() - 60; x < wide.width(); ++x)
                wide.setPixel(x, y, qRgb(0, 0, 255));
        QVERIFY(wide.save(folders.photo + "wide.png"));
        writePicture(folders.photo + "small.png", QSize(320, 240), Qt::green);

        IImgList list;
        list.addImage(QImage(), folders.photo + "wide.png");
        list.addImage(QImage(), folders.photo + "small.png");
        list.setAllSelected(true);
        DialogScript dialogs;
        dialogs.answer({folders.root.path() + "/book"}, "PDF File (*.pdf)");
        BoxAnswerer boxes;
        list.saveSelectedAs();
        const QString pdf = folders.root.path() + "/book.pdf";
        QCOMPARE(boxes.texts, QStringList{"Save Successful.\n" + pdf});
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(g_photoFormat, QString("jpeg"));

        // The same name again makes a second file and leaves the first as it was.
        const QByteArray first = contentOf(pdf);
        dialogs.answer({pdf});
        list.saveSelectedAs();
        QCOMPARE(boxes.texts,
                 (QStringList{"Save Successful.\n" + pdf, "Save Successful.\n" + folders.root.path() + "/book_1.pdf"}));
        QVERIFY(QFile::exists(folders.root.path() + "/book_1.pdf"));
        QCOMPARE(contentOf(pdf), first);

        QProcess info;
        info.start(pdfinfo, {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(QRegularExpression("Pages:\\s+2\\b").match(infoText).hasMatch(), qPrintable(infoText));
        QVERIFY2(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts").match(infoText).hasMatch(),
                 qPrintable(infoText));

        QProcess render;
        render.start(pdftoppm, {"-r", "72", "-png", "-f", "1", "-l", "1", "-singlefile", pdf,
                                folders.root.path() + "/page"});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(folders.root.path() + "/page.png");
        QVERIFY(qAbs(page.width() - 595) <= 1 && qAbs(page.height() - 842) <= 1);
        // Along the picture's middle row: red from the left margin, then the blue band, then
        // white margin up to the page's edge (margins of 60 points, one pixel each here).
        const int right = 595 - 60;
        const int y = 60 + (595 - 120) * 1944 / 2592 / 2;
        int lastBlue = -1;
        for (int x = 0; x < page.width(); ++x)
            if (isBlue(page.pixel(x, y)))
                lastBlue = x;
        QVERIFY2(lastBlue > 0, "the picture's right edge is not on the page");
        QVERIFY2(lastBlue <= right + 1 && lastBlue >= right - 3, qPrintable(QString::number(lastBlue)));
        QCOMPARE(QColor(page.pixel(right + 20, y)), QColor(Qt::white));
        const QColor topLeft = page.pixelColor(62, 62);
        QVERIFY(topLeft.red() > 200 && topLeft.green() < 60 && topLeft.blue() < 60);
        QCOMPARE(QColor(page.pixel(30, y)), QColor(Qt::white));
    }

    // A captured picture goes into the photo folder under a date-and-time name; two within one
    // second get two files; a picture that cannot be written is not listed.
    void saveImage()
    {
        GalleryFolders folders;
        g_photoFormat = QStringLiteral("png");
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        IImgList list;
        list.saveImage(picture);
        list.saveImage(picture);
        list.saveImage(picture);
        const QStringList files = list.selectedFiles(false);
        QCOMPARE(files.size(), 3);
        QCOMPARE(QDir(folders.photo).entryList(QDir::Files).size(), 3);
        for (const QString& file : files) {
            QVERIFY(file.startsWith(folders.photo));
            QVERIFY(QRegularExpression("/\\d{14}(_\\d+)?\\.png$").match(file).hasMatch());
            QCOMPARE(QImage(file).size(), QSize(300, 200));
        }
        QCOMPARE(numbersOf(list), (QList<int>{1, 2, 3}));

        // The photo folder cannot be made under a plain file.
        writePicture(folders.root.path() + "/plain.png");
        IConfigureService::instance()->setPhotoPath(folders.root.path() + "/plain.png/photo/");
        list.saveImage(picture);
        QCOMPARE(list.count(), 3);
    }

    // A thumbnail narrower than the picture label keeps square corners; a camera picture gets
    // rounded ones, inside the white frame either way.
    void roundedCorners()
    {
        QImage thumb(139, 94, QImage::Format_RGB32);
        thumb.fill(Qt::black);
        IImgListItem small(thumb, "x.png", 1);
        QImage big(1920, 1080, QImage::Format_RGB32);
        big.fill(Qt::black);
        IImgListItem large(big, "y.png", 2);
        auto cornerOf = [](IImgListItem& item) {
            QLabel* picture = nullptr;
            for (QLabel* label : item.findChildren<QLabel*>())
                if (!label->pixmap(Qt::ReturnByValue).isNull() && label->width() > 100)
                    picture = label;
            return picture ? picture->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0) : QColor();
        };
        QCOMPARE(cornerOf(small).alpha(), 255);
        QCOMPARE(cornerOf(large).alpha(), 0);
    }
};

int main(int argc, char** argv)
{
    IApplication app("Lumadesk", argc, argv);
    TestImgList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imglist.moc"

// The camera bar's PDF export of the gallery's marked pictures, read back from the written file:
// one A4 page per picture, each picture embedded at its own size and drawn whole inside the
// printable area; nothing marked asks for nothing; a file that cannot be written is reported as
// such, never as saved; the chosen folder is remembered.
#include <QRegularExpression>
#include <QTransform>
#include <QtTest>

#include "badpictures.h"
#include "disklimits.h"
#include "customui/itimemsgbox.h"
#include "galleryfixture.h"
#include "customui/iimglist.h"
#include "customui/iimglistwidget.h"
#include "gallery/pdfexport.h"
#include "service/settingsvalues.h"

void lumadeskInitResources();

namespace {

// What a written PDF holds, as far as the export decides it.
struct PdfContents
{
    int pages = 0;
    QList<QSizeF> mediaBoxes;    // points
    QList<QSize> images;         // embedded pictures' pixel sizes
    QList<QRectF> drawn;         // where each painted picture lands on its page, in points
};

// The inflated text of every compressed stream of the file, in order.
QList<QByteArray> inflatedStreams(const QByteArray& pdf)
{
    QList<QByteArray> out;
    int at = 0;
    while ((at = pdf.indexOf("/FlateDecode", at)) >= 0) {
        int start = pdf.indexOf("stream", at);
        if (start < 0)
            break;
        start += 6;
        if (pdf.at(start) == '\r')
            ++start;
        if (pdf.at(start) == '\n')
            ++start;
        const int end = pdf.indexOf("endstream", start);
        // Pictures are left out: only the pages' drawing is wanted.
        const int object = pdf.lastIndexOf(" obj", at);
        if (pdf.mid(object, start - object).contains("/Image")) {
            at = end;
            continue;
        }
        QByteArray zlib = pdf.mid(start, end - start);
        // qUncompress wants the expected size first; it grows beyond it when needed.
        QByteArray sized(4, '\0');
        sized[0] = char(0x01);
        out << qUncompress(sized + zlib);
        at = end;
    }
    return out;
}

// The unit squares that "Do" paints in a content stream, mapped through the current matrix.
QList<QRectF> paintedRects(const QByteArray& content)
{
    QList<QRectF> rects;
    QList<QTransform> stack;
    QTransform ctm;
    QList<double> operands;
    const QList<QByteArray> tokens = content.simplified().split(' ');
    for (const QByteArray& token : tokens) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            operands << value;
            continue;
        }
        if (token == "q") {
            stack << ctm;
        } else if (token == "Q") {
            if (!stack.isEmpty())
                ctm = stack.takeLast();
        } else if (token == "cm" && operands.size() >= 6) {
            const int n = operands.size();
            const QTransform m(operands[n - 6], operands[n - 5], operands[n - 4], operands[n - 3], operands[n - 2],
                               operands[n - 1]);
            ctm = m * ctm;
        } else if (token == "Do") {
            rects << ctm.mapRect(QRectF(0, 0, 1, 1));
        }
        if (!token.startsWith('/'))
            operands.clear();
    }
    return rects;
}

PdfContents readPdf(const QString& path)
{
    PdfContents contents;
    const QByteArray pdf = contentOf(path);
    contents.pages = pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/")
                     + pdf.count("/Type /Page>");
    for (int at = pdf.indexOf("/MediaBox"); at >= 0; at = pdf.indexOf("/MediaBox", at + 1)) {
        const int open = pdf.indexOf('[', at);
        const QList<QByteArray> numbers = pdf.mid(open + 1, pdf.indexOf(']', open) - open - 1).simplified().split(' ');
        if (numbers.size() == 4)
            contents.mediaBoxes << QSizeF(numbers[2].toDouble(), numbers[3].toDouble());
    }
    for (int at = pdf.indexOf("/Subtype /Image"); at >= 0; at = pdf.indexOf("/Subtype /Image", at + 1)) {
        const QByteArray dict = pdf.mid(at, pdf.indexOf(">>", at) - at).simplified();
        const QList<QByteArray> words = dict.split(' ');
        const int w = words.indexOf("/Width");
        const int h = words.indexOf("/Height");
        if (w >= 0 && h >= 0 && w + 1 < words.size() && h + 1 < words.size())
            contents.images << QSize(words[w + 1].toInt(), words[h + 1].toInt());
    }
    for (const QByteArray& stream : inflatedStreams(pdf))
        contents.drawn << paintedRects(stream);
    return contents;
}

} // namespace

class TestPdfExport : public QObject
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
    }

    // Three marked pictures of the camera's size: three A4 pages, three embedded pictures at
    // that size, each drawn whole inside the 60-point margins with its aspect kept; the box
    // says "Save Successful." only once the file is there, and the folder is remembered.
    void threePictures_data()
    {
        QTest::addColumn<QSize>("camera");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("2592 x 1944, wider than the printable area") << QSize(2592, 1944);
    }

    void threePictures()
    {
        QFETCH(QSize, camera);
        GalleryFolders folders;
        IConfigureService::instance()->setCameraResolution(camera);
        IImgListWidget gallery(qApp);
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < 3; ++i)
            gallery.addImage(QImage(), writePicture(folders.photo + QString("p%1.png").arg(i), camera, colours[i]));
        gallery.imageList()->setAllSelected(true);

        DialogScript dialogs;
        const QString target = folders.elsewhere + "export.pdf";
        dialogs.answer({target});
        BoxAnswerer boxes;
        const QString written = PdfExport::exportMarked(&gallery);

        QCOMPARE(written, target);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests.first().filter, QString("PDF File (*.pdf)"));
        // Nothing remembered yet: the dialog starts in the photo folder.
        QVERIFY2(dialogs.requests.first().directory.startsWith(folders.photo),
                 qPrintable(dialogs.requests.first().directory));
        QCOMPARE(boxes.texts, QStringList{"Save Successful.\n" + target});
        QCOMPARE(g_fileDialogPath, folders.elsewhere);
        QCOMPARE(IConfigureService::instance()->value("other/filedialog").toString(), folders.elsewhere);

        const PdfContents pdf = readPdf(target);
        QCOMPARE(pdf.pages, 3);
        QVERIFY(!pdf.mediaBoxes.isEmpty());
        // A4, 595.28 x 841.89 points; Qt 5's PDF writer states it in whole points.
        for (const QSizeF& page : pdf.mediaBoxes) {
            QVERIFY2(qAbs(page.width() - 595.28) < 0.5 && qAbs(page.height() - 841.89) < 0.5,
                     qPrintable(QString("%1 x %2").arg(page.width()).arg(page.height())));
        }
        QCOMPARE(pdf.images, (QList<QSize>{camera, camera, camera}));
        QCOMPARE(pdf.drawn.size(), 3);
        const double pageHeight = pdf.mediaBoxes.first().height();
        for (const QRectF& r : pdf.drawn) {
            const QString where = QString("drawn at %1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            // Inside the printable area: no edge beyond the margins (PDF y grows upwards).
            QVERIFY2(r.left() >= 60 - 0.5 && r.right() <= pdf.mediaBoxes.first().width() - 60 + 0.5, qPrintable(where));
            QVERIFY2(r.bottom() <= pageHeight - 60 + 0.5 && r.top() >= 60 - 0.5, qPrintable(where));
            // At the printable area's top-left corner, aspect kept, not shrunk to a stamp.
            QVERIFY2(qAbs(r.left() - 60) < 0.5 && qAbs(r.bottom() - (pageHeight - 60)) < 0.5, qPrintable(where));
            QVERIFY2(qAbs(r.width() / r.height() - double(camera.width()) / camera.height()) < 0.01, qPrintable(where));
            QVERIFY2(r.width() > 300, qPrintable(where));
        }
    }

    // A chosen name that is taken: the PDF goes to the next free name, and the box names that
    // file, not the one chosen.
    void takenNameIsNamed()
    {
        GalleryFolders folders;
        IImgListWidget gallery(qApp);
        gallery.addImage(QImage(), writePicture(folders.photo + "p.png"));
        gallery.imageList()->setAllSelected(true);
        const QString chosen = folders.elsewhere + "export.pdf";
        QFile taken(chosen);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        DialogScript dialogs;
        dialogs.answer({chosen});
        BoxAnswerer boxes;
        const QString written = PdfExport::exportMarked(&gallery);
        QCOMPARE(written, folders.elsewhere + "export_1.pdf");
        QCOMPARE(boxes.texts, QStringList{"Save Successful.\n" + written});
        QCOMPARE(QFileInfo(chosen).size(), qint64(0));
    }

    // Nothing marked: the toast asks for pictures, no dialog opens, nothing is written.
    void nothingMarked()
    {
        GalleryFolders folders;
        IImgListWidget gallery(qApp);
        gallery.addImage(QImage(), writePicture(folders.photo + "p.png"));
        DialogScript dialogs;
        dialogs.answer({folders.elsewhere + "never.pdf"});
        BoxAnswerer boxes;
        QVERIFY(PdfExport::exportMarked(&gallery).isEmpty());
        QVERIFY(dialogs.requests.isEmpty());
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(ITimeMsgBox::instance()->text(), QString("请先选择左边列表文件"));
        QVERIFY(!QFile::exists(folders.elsewhere + "never.pdf"));
    }

    // A cancelled dialog writes nothing, says nothing and keeps the last folder.
    void cancelled()
    {
        GalleryFolders folders;
        g_fileDialogPath = folders.photo;
        IImgListWidget gallery(qApp);
        gallery.addImage(QImage(), writePicture(folders.photo + "p.png"));
        gallery.imageList()->setAllSelected(true);
        DialogScript dialogs;
        BoxAnswerer boxes;
        QVERIFY(PdfExport::exportMarked(&gallery).isEmpty());
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY(dialogs.requests.first().directory.startsWith(folders.photo));
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(g_fileDialogPath, folders.photo);
        QCOMPARE(QDir(folders.photo).entryList(QDir::Files).size(), 1);
    }

    // A file that cannot be written, or a marked picture that no longer reads, is reported as
    // a failure naming the file, then the reason in the user's words; "Save Successful." never
    // shows and no PDF is left.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        // The reason after the file's name; empty for a picture that no longer reads.
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder gone") << "gone" << "The folder does not exist.";
        QTest::newRow("a part of the path is a file") << "under a file" << "A part of the path is a file, not a folder.";
        QTest::newRow("disk refuses the size") << "size limit" << "The file is larger than the disk or the system allows.";
        QTest::newRow("picture no longer readable") << "broken picture" << QString();
    }

    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        GalleryFolders folders;
        IImgListWidget gallery(qApp);
        const QString picture = writePicture(folders.photo + "p.png");
        gallery.addImage(QImage(), picture);
        gallery.imageList()->setAllSelected(true);
        if (fault == "broken picture") {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a picture");
        }
        QFile plain(folders.root.path() + "/file.txt");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString target = (fault == "gone"           ? folders.root.path() + "/gone/"
                                : fault == "under a file" ? plain.fileName() + "/"
                                                          : folders.elsewhere)
            + "out.pdf";
        DialogScript dialogs;
        dialogs.answer({target});
        BoxAnswerer boxes;
        {
            // Less than a page of the picture.
            FileSizeLimit limit(fault == "size limit" ? 512 : 0);
            QVERIFY(PdfExport::exportMarked(&gallery).isEmpty());
        }
        QCOMPARE(boxes.texts.size(), 1);
        if (reason.isEmpty())
            QVERIFY2(boxes.texts.first().startsWith("Save failed: " + picture + ": "), qPrintable(boxes.texts.first()));
        else
            QCOMPARE(boxes.texts.first(), "Save failed: " + target + ": " + reason);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(QDir(folders.elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A marked picture that does not read whole fails the PDF and Save As alike: "Save failed"
    // naming it, and nothing in the chosen folder.
    void badPictures_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        for (const char* target : {"out.pdf", "out.png"}) {
            QTest::addRow("%s, good", target) << QString(target) << "good.png" << badpictures::encoded("PNG");
            for (const char* kind : {"empty", "cut jpeg", "cut png", "random bytes", "text named png", "huge"})
                QTest::addRow("%s, %s", target, kind)
                    << QString(target) << "bad.png" << badpictures::bytesOf(kind);
        }
    }
    void badPictures()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const bool good = name == "good.png";
        GalleryFolders folders;
        IImgList list;
        const QString picture = badpictures::write(folders.photo, name, bytes);
        list.addImage(QImage(), picture);
        list.setAllSelected(true);
        DialogScript dialogs;
        dialogs.answer({folders.elsewhere + target});
        BoxAnswerer boxes;
        QElapsedTimer clock;
        clock.start();
        list.saveSelectedAs();
        QVERIFY2(clock.elapsed() < 30000, "a bad picture is refused quickly");
        QCOMPARE(boxes.texts.size(), 1);
        const QStringList written =
            QDir(folders.elsewhere).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        if (good) {
            QCOMPARE(boxes.texts.first(), "Save Successful.\n" + folders.elsewhere + target);
            QCOMPARE(written, QStringList{target});
        } else {
            QVERIFY2(boxes.texts.first().startsWith("Save failed: " + picture + ": "), qPrintable(boxes.texts.first()));
            QCOMPARE(written, QStringList());
        }
    }
};

QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"

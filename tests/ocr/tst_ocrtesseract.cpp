// The engine library beside the program on generated pictures of known text: words found, text
// equal to the tesseract command line's, searchable PDF pages, DOCX and XLS documents, Chinese,
// and the errors for unknown languages, missing models, unreadable pictures and a full disk.
#include <QtTest>

#include <cerrno>
#include <unistd.h>

#include "badpictures.h"
#include "disklimits.h"
#include "ocr/include/frengineloader.h"
#include "ocr/iocrengine.h"
#include "officereader.h"
#include "ocrpictures.h"
#include "platform/fileerror.h"

// Each test sends one request through run(), which waits until the slots connected in
// initTestCase() have recorded 100 or an error in the member lists. The test then checks those
// lists and the files on disk, often reading them back with outside tools. The engine is one
// shared instance, so requests go one after another and run() empties the lists before each. The
// pictures are shared too: picture() draws one on first use and later tests take the same file, so
// a name must keep its text.
class TestOcrTesseract : public QObject
{
    Q_OBJECT
private:
    // Holds the pictures and most outputs of all tests. Tests that check a whole folder listing
    // use a subfolder or a directory of their own instead.
    QTemporaryDir m_dir;
    // Values of the latest run in order of arrival. Index i here belongs to index i in
    // m_progressTimes.
    QList<int> m_progress;
    QList<qint64> m_progressTimes;  // when each value arrived, in ms since the request
    // Restarted by run() and read in the progress slot to stamp each value.
    QElapsedTimer m_runClock;
    // Error texts of the latest run. The first one ends the wait in run(), so a list that is still
    // empty afterwards means 100 was reached or the wait timed out.
    QStringList m_errors;

    // One run; true once it ended (with 100 or an error).
    bool run(const QStringList& pictures, const QString& output, int exportType, const QString& languages)
    {
        // A 100 or an error left over from the previous run would end the wait below at once,
        // before the new request had done anything.
        m_progress.clear();
        m_progressTimes.clear();
        m_errors.clear();
        // Started before the request goes out, so even a value sent from within startOcrImage()
        // gets a time counted from this run.
        m_runClock.start();
        OcrParameter request;
        request.imageFiles = pictures;
        request.outputFile = output;
        request.exportType = exportType;
        request.languages = languages;
        IOcrEngine::instance()->startOcrImage(request);
        // qWaitFor() keeps the event loop turning, so signals queued from another thread still
        // arrive. After ten minutes without 100 or an error it gives false, which the callers
        // verify.
        return QTest::qWaitFor([this] { return !m_errors.isEmpty() || m_progress.contains(100); }, 600000);
    }
    // The name alone decides whether a picture is drawn. If the file exists, lines, family and
    // size are ignored, so a test that needs other text must pick another name, as
    // officeDocuments() does with "table.png".
    QString picture(const QString& name, const QStringList& lines, const QString& family = "DejaVu Sans", int size = 36)
    {
        const QString path = m_dir.path() + "/" + name;
        if (!QFile::exists(path))
            writeTextPicture(path, lines, family, size);
        return path;
    }
    // Reference text from the tesseract command, run with its default language. A command that
    // does not start or finish gives an empty array, and the word check in textEqualsCommandLine()
    // keeps two empty texts from passing as equal.
    static QByteArray commandLineText(const QString& picture)
    {
        QProcess tesseract;
        tesseract.start("tesseract", {picture, "stdout"});
        if (!tesseract.waitForFinished(600000))
            return QByteArray();
        return tesseract.readAllStandardOutput();
    }
    // The recognition of two pages moved the values between its first and last, rising, more than once a page.
    void verifyRecognitionProgress() const
    {
        // A value that never came gives index -1 and fails. With from at index 1, to must be at
        // least 5, which leaves three or more values in between; two pages with a single value
        // each could not reach that.
        const int from = m_progress.indexOf(IOcrEngine::kRecognitionFrom);
        const int to = m_progress.indexOf(IOcrEngine::kRecognitionTo);
        QVERIFY2(from >= 0 && to > from + 3, qPrintable(QString("progress %1").arg(toString(m_progress))));
        // Strictly rising: a repeated value fails as well as a falling one. A failure here returns
        // only from this helper, and the calling test runs on although it is already marked as
        // failed.
        for (int i = from + 1; i <= to; ++i)
            QVERIFY2(m_progress[i] > m_progress[i - 1], qPrintable(QString("progress %1").arg(toString(m_progress))));
    }
    static QString toString(const QList<int>& values)
    {
        QStringList texts;
        for (int value : values)
            texts << QString::number(value);
        return texts.join(' ');
    }
    // A file that cannot be opened reads as empty, so a missing output shows up in the caller's
    // comparison of the content.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString pdfTool(const QString& tool, const QString& pdf)
    {
        QProcess process;
        // pdftotext needs "-" to print to standard output, otherwise it writes a text file beside
        // the PDF. pdfinfo prints there by itself.
        process.start(tool, tool == "pdftotext" ? QStringList{pdf, "-"} : QStringList{pdf});
        // The result of the wait is not looked at: a tool that is not installed gives an empty
        // string, and the contains() checks of the caller fail on it.
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private slots:
    // Qt Test calls this once before the other tests and runs none of them if it fails. The
    // connections belong here because connecting again in each test would record every value
    // several times.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(ocrEngineLibraryPath(QCoreApplication::applicationDirPath())), "engine library not built");
        // Value and time are appended together, which keeps both lists the same length for
        // progressFollowsTheTime().
        connect(IOcrEngine::instance(), &IOcrEngine::sgOcrImageProgress, this, [this](int v) {
            m_progress << v;
            m_progressTimes << m_runClock.elapsed();
        });
        connect(IOcrEngine::instance(), &IOcrEngine::sgOcrImageError, this, [this](const QString& t) { m_errors << t; });
    }

    void textEqualsCommandLine_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("one picture") << QStringList{"one"};
        QTest::newRow("two pictures") << QStringList{"one", "two"};
    }
    void textEqualsCommandLine()
    {
        QFETCH(QStringList, pages);
        // The key is both the page name in the data rows and the stem of the picture file, so
        // "one" becomes one.png.
        const QMap<QString, QStringList> texts{
            {"one", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"}},
            {"two", {"Xylophone harbour 2026", "Gallery camera picture"}}};
        QStringList pictures;
        QByteArray expected;
        for (const QString& page : pages) {
            pictures << picture(page + ".png", texts[page]);
            // The form feed stands between pages only: for "one" and "two" the expected bytes are
            // the first text, \f, then the second text, with nothing added before the first or
            // after the last.
            if (!expected.isEmpty())
                expected += '\f';
            expected += commandLineText(pictures.last());
        }
        // Each row writes a file of its own, one.txt and one-two.txt, so neither can be judged by
        // the other's output.
        const QString output = m_dir.path() + "/" + pages.join('-') + ".txt";
        QVERIFY(run(pictures, output, OcrExportText, "English"));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        const QByteArray text = readAll(output);
        QCOMPARE(text, expected);
        // Equality alone would also hold if both sides were empty or misread the same way, so the
        // words that were drawn are looked for too.
        for (const QString& page : pages) {
            for (const QString& line : texts[page]) {
                for (const QString& word : line.split(' '))
                    QVERIFY2(text.contains(word.toUtf8()), qPrintable(word));
            }
        }
    }

    void searchablePdf()
    {
        const QStringList pictures{picture("one.png", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"}),
                                   picture("two.png", {"Xylophone harbour 2026", "Gallery camera picture"})};
        // A folder of its own lets the listing below be compared exactly; m_dir itself already
        // holds pictures and other outputs.
        QVERIFY(QDir().mkpath(m_dir.path() + "/pdf"));
        const QString output = m_dir.path() + "/pdf/Scan result.pdf";
        QVERIFY(run(pictures, output, OcrExportPdf, "English"));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        QCOMPARE(m_progress.last(), 100);
        verifyRecognitionProgress();
        // Exactly the path asked for, no temporary file left beside it.
        QCOMPARE(QDir(m_dir.path() + "/pdf").entryList(QDir::Files | QDir::Hidden), QStringList{"Scan result.pdf"});
        QVERIFY(pdfTool("pdfinfo", output).contains(QRegularExpression("Pages:\\s+2\\n")));
        // pdftotext ends each page with a form feed, so section('\f', 1) further down is
        // everything after page one. A word found there cannot come from the first picture.
        const QString text = pdfTool("pdftotext", output);
        for (const char* word : {"Quokka", "marmalade", "4711", "Lumadesk", "Xylophone", "harbour", "Gallery"})
            QVERIFY2(text.contains(word), word);
        // Page two's words are on page two.
        QVERIFY(text.section('\f', 1).contains("Xylophone"));
    }

    // Two pictures to DOCX and XLS through the real library: the words in their paragraphs
    // and a page break between the pictures; a sheet per picture with a row per line, the
    // second picture's wide gap cutting its line into two cells.
    void officeDocuments()
    {
        // The run of spaces in the last line is drawn as a wide gap, which the XLS part expects as
        // a cell border. It must stay much wider than an ordinary space between words.
        const QStringList pictures{picture("one.png", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"}),
                                   picture("table.png", {"Xylophone harbour", "Gallery                    camera"})};
        QVERIFY(QDir().mkpath(m_dir.path() + "/office"));
        const QString docxPath = m_dir.path() + "/office/Scan result.docx";
        QVERIFY(run(pictures, docxPath, OcrExportWord, "English"));
        verifyRecognitionProgress();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        QCOMPARE(m_progress.last(), 100);
        QString error;
        const QJsonObject doc = readOfficeDocument("docx", docxPath, &error);
        QVERIFY2(!doc.isEmpty(), qPrintable(error));
        QCOMPARE(doc["pageBreaks"].toInt(), 1);
        QStringList paragraphs;
        for (const QJsonValue& p : doc["paragraphs"].toArray())
            paragraphs << p.toString();
        // The bar shows where paragraphs end, which tells a line break (\n) inside one paragraph
        // from two paragraphs, both here in the checks and in the failure messages.
        const QString all = paragraphs.join('|');
        // The first empty paragraph is taken as the border between the pictures. For "Quokka…",
        // "", "Xylophone…" the index is 1: mid(0, 1) is the first picture and mid(1) the second.
        // An index of 0 or -1 fails, as no text would stand before the break.
        const int pageBreak = paragraphs.indexOf(QString());
        QVERIFY2(pageBreak > 0, qPrintable(all));
        for (const char* word : {"Quokka", "marmalade", "4711", "Zebra", "Lumadesk"})
            QVERIFY2(paragraphs.mid(0, pageBreak).join(' ').contains(word), qPrintable(all));
        for (const char* word : {"Xylophone", "harbour", "Gallery", "camera"})
            QVERIFY2(paragraphs.mid(pageBreak).join(' ').contains(word), qPrintable(all));
        // The two lines of a picture are one paragraph broken in two, or two paragraphs.
        QVERIFY2(all.contains("Quokka marmalade 4711\nZebra crossing Lumadesk")
                     || all.contains("Quokka marmalade 4711|Zebra crossing Lumadesk"),
                 qPrintable(all));
        QVERIFY2(fileType(docxPath).contains("Microsoft Word 2007+"), qPrintable(fileType(docxPath)));

        const QString xlsPath = m_dir.path() + "/office/Scan result.xls";
        QVERIFY(run(pictures, xlsPath, OcrExportExcel, "English"));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        QCOMPARE(m_progress.last(), 100);
        const QJsonObject book = readOfficeDocument("xls", xlsPath, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QJsonArray sheets = book["sheets"].toArray();
        QCOMPARE(sheets.size(), 2);
        // Turns one sheet into lists of cell texts for an exact comparison. A cell that is not a
        // JSON string becomes an empty text and so fails against the expected words.
        auto rowsOf = [&sheets](int sheet) {
            QList<QStringList> rows;
            for (const QJsonValue& row : sheets[sheet].toObject()["rows"].toArray()) {
                QStringList cells;
                for (const QJsonValue& cell : row.toArray())
                    cells << cell.toString();
                rows << cells;
            }
            return rows;
        };
        QCOMPARE(sheets[0].toObject()["name"].toString(), QString("Page 1"));
        QCOMPARE(sheets[1].toObject()["name"].toString(), QString("Page 2"));
        // Each line is a single cell: the ordinary spaces between its words must not cut it. The
        // exact comparison also refuses additional rows or cells.
        QCOMPARE(rowsOf(0), (QList<QStringList>{{"Quokka marmalade 4711"}, {"Zebra crossing Lumadesk"}}));
        QCOMPARE(rowsOf(1), (QList<QStringList>{{"Xylophone harbour"}, {"Gallery", "camera"}}));
        QVERIFY2(fileType(xlsPath).contains("Excel"), qPrintable(fileType(xlsPath)));
        // Only the two documents, no temporary file beside them.
        QCOMPARE(QDir(m_dir.path() + "/office").entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Scan result.docx", "Scan result.xls"}));
    }

    // The bar follows the time: the recognition takes nearly all of a run, and so nearly all of
    // the bar. Each value stands within a third of the bar of the share of the run gone by when
    // it came (a value far ahead, such as most of the bar before the recognition, is the fault).
    void progressFollowsTheTime()
    {
        const QStringList pictures{picture("one.png", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"}),
                                   picture("two.png", {"Xylophone harbour 2026", "Gallery camera picture"}),
                                   picture("three.png", {"Harbour quokka crossing", "Marmalade camera 2026"})};
        QVERIFY(run(pictures, m_dir.path() + "/timed.txt", OcrExportText, "English"));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        QCOMPARE(m_progress.last(), 100);
        // The last value is 100, checked just above, so its time is the length of the run. The
        // lower bound of 1 prevents a division by zero if it arrives within the first millisecond.
        const double total = double(qMax<qint64>(1, m_progressTimes.last()));
        // The whole table is built before the checks because QVERIFY2 leaves at the first bad
        // value, and the message should show the later ones too.
        QStringList seen;
        for (int i = 0; i < m_progress.size(); ++i)
            seen << QString("%1 at %2 ms").arg(m_progress[i]).arg(m_progressTimes[i]);
        for (int i = 0; i < m_progress.size(); ++i) {
            // In a run of 3000 ms a value that arrives at 1500 ms has a time share of 50 and may
            // lie between 16 and 84.
            const double timeShare = 100.0 * double(m_progressTimes[i]) / total;
            QVERIFY2(qAbs(m_progress[i] - timeShare) <= 34, qPrintable(seen.join(", ")));
        }
        verifyRecognitionProgress();
    }

    void chinesePicture()
    {
        const QString chinese = QString::fromUtf8("中文识别测试");
        // The default family, DejaVu Sans, has no Chinese glyphs, so a font that has them is named
        // here. Without it the picture would not show the characters.
        const QString path = picture("chinese.png", {chinese, QString::fromUtf8("文档摄像头")}, "WenQuanYi Micro Hei", 40);
        const QString output = m_dir.path() + "/chinese.txt";
        QVERIFY(run({path}, output, OcrExportText, "ChinesePRC"));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(';')));
        QString text = QString::fromUtf8(readAll(output));
        // Recognition may put spaces between Chinese characters, and the lines end in breaks;
        // contains() needs the six characters in one run.
        text.remove(QRegularExpression("\\s"));
        QVERIFY2(text.contains(chinese), qPrintable(text));
    }

    void refusedRequests_data()
    {
        // The streamed values must have exactly the column's type, hence the int() casts around
        // the enum values. The message column holds the start of the error only, so the picture
        // rows can stop before the path.
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("exportType");
        QTest::addColumn<bool>("readablePicture");
        QTest::addColumn<QString>("message");
        // Names are separated by commas, and one unknown name refuses the request even when the
        // other is known. The message quotes just the unknown one.
        QTest::newRow("unknown language") << "English,Klingon" << int(OcrExportText) << true
                                          << "Unknown recognition language \"Klingon\"";
        QTest::newRow("model code is not a name") << "eng" << int(OcrExportText) << true
                                                  << "Unknown recognition language \"eng\"";
        QTest::newRow("path as a name") << "../../../tmp/eng" << int(OcrExportText) << true
                                        << "Unknown recognition language \"../../../tmp/eng\"";
        QTest::newRow("no language") << "" << int(OcrExportText) << true << "No recognition language was chosen";
        QTest::newRow("unknown language, DOCX") << "Klingon" << int(OcrExportWord) << true
                                                << "Unknown recognition language \"Klingon\"";
        QTest::newRow("unreadable picture, XLS") << "English" << int(OcrExportExcel) << false
                                                 << "Cannot read the picture ";
        QTest::newRow("unreadable picture") << "English" << int(OcrExportText) << false << "Cannot read the picture ";
    }
    void refusedRequests()
    {
        QFETCH(QString, languages);
        QFETCH(int, exportType);
        QFETCH(bool, readablePicture);
        QFETCH(QString, message);
        QString path = picture("one.png", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"});
        if (!readablePicture) {
            path = m_dir.path() + "/broken.png";
            // The file is closed at the end of this block, so its bytes are on disk before the
            // engine opens it.
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a picture");
        }
        // All rows share this name. The check at the end therefore relies on no row having written
        // it, and one faulty row can make later ones fail.
        const QString output = m_dir.path() + "/refused.out";
        QVERIFY(run({path}, output, exportType, languages));
        // run() also returns true on 100, so this count is what tells a refusal from a request
        // that went through.
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().startsWith(message), qPrintable(m_errors.first()));
        QVERIFY(!QFile::exists(output));
    }

    void missingModelNamesItsPackage()
    {
        // Japanese is in the table, its model is not among the installed ten.
        if (QFile::exists("/usr/share/tesseract-ocr/5/tessdata/jpn.traineddata"))
            QSKIP("the Japanese model is installed here");
        const QString path = picture("one.png", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"});
        // English is asked for as well, to show that the error speaks of the missing model only:
        // its package must be named and tesseract-ocr-eng must not.
        QVERIFY(run({path}, m_dir.path() + "/jpn.txt", OcrExportText, "English,Japanese"));
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(m_progress, QList<int>{1});  // checked before recognition starts
        QVERIFY2(m_errors.first().contains("Japanese"), qPrintable(m_errors.first()));
        QVERIFY2(m_errors.first().contains("install the Debian package tesseract-ocr-jpn"), qPrintable(m_errors.first()));
        QVERIFY(!m_errors.first().contains("tesseract-ocr-eng"));
    }

    // A picture that does not read whole is an error naming it, for every output; nothing is written.
    void badPictures_data()
    {
        QTest::addColumn<int>("exportType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Two export types with six kinds of damage give twelve rows. The type's number is part of
        // the row name, which keeps the names distinct.
        for (int type : {int(OcrExportText), int(OcrExportExcel)}) {
            for (const char* kind : {"empty", "cut jpeg", "cut png", "random bytes", "text named png", "huge"})
                QTest::addRow("%d, %s", type, kind)
                    << type << (QString(kind) == "cut jpeg" ? "bad.jpg" : "bad.png") << badpictures::bytesOf(kind);
        }
    }
    void badPictures()
    {
        QFETCH(int, exportType);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // A new folder for each row, so that an empty listing proves nothing was left, hidden
        // files included. The picture itself goes to m_dir.
        QTemporaryDir out;
        // Rows reuse bad.png with other bytes, so this must not go through picture(), which would
        // keep the file of an earlier row.
        const QString path = badpictures::write(m_dir.path(), name, bytes);
        // run() alone would wait up to ten minutes; this clock sets the tighter limit of one
        // minute.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run({path}, out.path() + "/bad.out", exportType, "English"));
        QVERIFY2(clock.elapsed() < 60000, "a bad picture is refused quickly");
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(path), qPrintable(m_errors.first()));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A document of any kind that the disk refuses is an error naming the file and the system's
    // reason in the driver's sentence; nothing is left in the folder. A full tmpfs where one can be
    // mounted; everywhere a file size limit (EFBIG at the same place in the write) and a folder
    // that cannot be made (a path under a regular file).
    void fullDiskNamesTheReason_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("exportType");
        const QList<QPair<const char*, int>> kinds{
            {"PDF", OcrExportPdf}, {"text", OcrExportText}, {"DOCX", OcrExportWord}, {"XLS", OcrExportExcel}};
        // Three ways to refuse the write times four document kinds, twelve rows. The texts in disk
        // are compared literally in the test, so both places must change together.
        for (const char* disk : {"full tmpfs", "size limit", "under a file"}) {
            for (const auto& kind : kinds)
                QTest::addRow("%s, %s", disk, kind.first) << QString(disk) << kind.second;
        }
    }
    void fullDiskNamesTheReason()
    {
        QFETCH(QString, disk);
        QFETCH(int, exportType);
        // Drawn before the size limit is set up, since the picture is far larger than 16 bytes and
        // its own writing would be hit.
        const QString path = picture("one.png", {"Quokka marmalade 4711", "Zebra crossing Lumadesk"});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString folder = dir.filePath("full");
        QVERIFY(QDir().mkpath(folder));
        QStringList filled;
        // Stays null except in the tmpfs rows. It is kept outside the branch because the small
        // disk has to last until the run is over and the folder has been listed.
        std::unique_ptr<SmallDisk> small;
        if (disk == "full tmpfs") {
            small = std::make_unique<SmallDisk>(folder, 64 * 1024);
            if (!small->mounted())
                QSKIP("no tmpfs can be mounted here");
            QFile filler(folder + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            // Writes blocks until one is cut short or refused, which means the disk is full.
            // Without Unbuffered, QFile could accept a block into its own buffer and report
            // success before the disk had refused it.
            while (filler.write(QByteArray(4096, 'f')) == 4096) {
            }
            filler.close();
            // Collects what the test itself put into the folder, the only entries allowed to be
            // there afterwards. For the size limit it stays empty.
            filled << "filler";
        } else if (disk == "under a file") {
            // The output path then runs through this regular file, as in full/plain/Scan
            // result.pdf, so its folder cannot be made and the system answers ENOTDIR.
            QFile plain(folder + "/plain");
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            filled << "plain";
        }
        // Less than the shortest text.
        auto limit = std::make_unique<FileSizeLimit>(disk == "size limit" ? 16 : 0);
        const QString suffix = exportType == OcrExportPdf ? ".pdf"
            : exportType == OcrExportText                 ? ".txt"
            : exportType == OcrExportWord                 ? ".docx"
                                                          : ".xls";
        const QString output = (disk == "under a file" ? folder + "/plain" : folder) + "/Scan result" + suffix;
        // The order matters up to the resets: the folder is listed while the tmpfs is still
        // mounted, as its files vanish with it. The result is kept in a variable so that no check
        // can leave the test before limit and disk are released.
        const bool ended = run({path}, output, exportType, "English");
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        limit.reset();
        small.reset();

        QVERIFY(ended);
        QCOMPARE(m_errors.size(), 1);
        // Each way of refusing has its own errno: ENOSPC for the full disk, EFBIG for the size
        // limit and ENOTDIR for the path under a file.
        const QString reason = fileErrorText(disk == "full tmpfs" ? ENOSPC : disk == "size limit" ? EFBIG : ENOTDIR);
        // exportError() with an empty reason gives the sentence alone, and the reason is appended
        // to it. The comparison is exact, so the reason must be the end of the message with
        // nothing after it.
        QCOMPARE(m_errors.first(), IOcrEngine::exportError(output, QString()) + reason);
        QCOMPARE(left, filled);
    }

    // The engine finds its libraries of the build relative to itself, so a moved folder keeps OCR.
    void engineRunPathIsRelative()
    {
        QProcess readelf;
        readelf.start("readelf", {"-d", ocrEngineLibraryPath(QCoreApplication::applicationDirPath())});
        if (!readelf.waitForFinished(60000) || readelf.exitCode() != 0)
            QSKIP("readelf is not available");
        const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
        // Matches either tag, RPATH or RUNPATH. Group 1 is the optional "UN", so the list is group
        // 2: from "(RUNPATH) Library runpath: [$ORIGIN:$ORIGIN/../lib]" it takes
        // "$ORIGIN:$ORIGIN/../lib".
        const QRegularExpressionMatch runPath = QRegularExpression("R(UN)?PATH\\).*\\[(.*)\\]").match(dynamic);
        QVERIFY2(runPath.hasMatch(), qPrintable(dynamic));
        // The dynamic loader replaces $ORIGIN by the folder of the library itself. One absolute
        // entry, or an empty one, fails the test even if the others are relative.
        for (const QString& entry : runPath.captured(2).split(':'))
            QVERIFY2(entry.startsWith("$ORIGIN"), qPrintable(runPath.captured(2)));
    }
};

// Creates the application object that applicationDirPath() and the waiting in run() depend on,
// then runs the private slots. The moc file is included below because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestOcrTesseract)
#include "tst_ocrtesseract.moc"

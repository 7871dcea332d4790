// The engine library's DOCX and XLS writers on made-up recognised text, read back by Python's
// zipfile, XML parser and xlrd: paragraphs, line and page breaks, escaping and dropped
// characters; sheets, rows, cells cut at wide gaps, long shared strings across records and
// the format's row, cell and text limits; the written file's mode.
#include <QtTest>

#include <sys/stat.h>

#include "docxwriter.h"
#include "outputfile.h"
#include "officereader.h"
#include "xlswriter.h"

using namespace frengine;

namespace {

// Each word's right edge is its left edge plus 20 per byte of text, so "Name" at 0 ends at 80.
// Gaps between words follow from these edges, and the XLS tests rely on them against the line
// height of 40. The size counts bytes, so a CJK character widens a word by 60.
TextLine line(const std::vector<std::pair<std::string, int>>& words, int height = 40)
{
    TextLine made;
    made.height = height;
    for (const auto& [text, left] : words)
        made.words.push_back({text, left, left + 20 * int(text.size())});
    return made;
}

// A page of one paragraph per entry, the entry's lines set with single gaps.
PageText page(const std::vector<std::vector<std::string>>& paragraphs)
{
    PageText made;
    for (const auto& lines : paragraphs) {
        TextParagraph paragraph;
        for (const std::string& text : lines) {
            std::vector<std::pair<std::string, int>> words;
            int x = 0;
            std::size_t start = 0;
            // find returns npos after the last space and min turns that into the text's length, so
            // the last word is cut there and start then passes the size and ends the loop. An
            // empty text still gives one empty word.
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find(' ', start), text.size());
                words.push_back({text.substr(start, end - start), x});
                // The 10 added here is the gap between words, well under the default height of 40,
                // so the words of a line stay in one XLS cell: "First" covers 0 to 100 and "line"
                // begins at 110.
                x += 20 * int(end - start) + 10;
                start = end + 1;
            }
            paragraph.lines.push_back(line(words));
        }
        made.paragraphs.push_back(paragraph);
    }
    return made;
}

QStringList strings(const QJsonArray& array)
{
    QStringList out;
    for (const QJsonValue& v : array)
        out << v.toString();
    return out;
}

} // namespace

class TestOfficeWriters : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Writes the pages as out.docx or out.xls and reads that file back. An empty object stands for
    // a failed write or an empty read, with the reason in the log, so callers check isEmpty before
    // they look at any content.
    QJsonObject writeAndRead(const QString& kind, const std::vector<PageText>& pages)
    {
        const QString path = m_dir.filePath("out." + kind);
        // A file left by an earlier test is removed first; otherwise a writer that reported
        // success without writing would have the old file read back as its result.
        QFile::remove(path);
        std::string error;
        const bool written = kind == "docx" ? writeDocx(pages, path.toStdString(), error)
                                            : writeXls(pages, path.toStdString(), error);
        if (!written) {
            qWarning("%s", error.c_str());
            return QJsonObject();
        }
        QString readError;
        const QJsonObject read = readOfficeDocument(kind, path, &readError);
        if (read.isEmpty())
            qWarning("%s", qPrintable(readError));
        return read;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void docxParagraphsAndBreaks()
    {
        const std::vector<PageText> pages{page({{"First line", "second line"}, {"Another paragraph"}}),
                                          page({{"Page two"}})};
        const QJsonObject doc = writeAndRead("docx", pages);
        QVERIFY(!doc.isEmpty());
        // Two pages give one break: it stands between pages, with none after the last.
        QCOMPARE(doc["pageBreaks"].toInt(), 1);
        QStringList paragraphs = strings(doc["paragraphs"].toArray());
        // Empty paragraphs are dropped before the comparison, so the test does not settle whether
        // the page break sits in a paragraph of its own.
        paragraphs.removeAll(QString());
        QCOMPARE(paragraphs, QStringList({"First line\nsecond line", "Another paragraph", "Page two"}));
        QVERIFY(strings(doc["overrides"].toArray()).contains("/word/document.xml"));
        QVERIFY2(fileType(m_dir.filePath("out.docx")).contains("Microsoft Word 2007+"),
                 qPrintable(fileType(m_dir.filePath("out.docx"))));
        // Nothing but the document is left in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".out.docx"), QStringList());
    }

    void docxEscapesAndDrops_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("markup") << QByteArray("a<b>&\"c\"") << QString("a<b>&\"c\"");
        QTest::newRow("control characters") << QByteArray("x\x01y\x1f" "z\x0b") << QString("xyz");
        // The literal is split because a hex escape takes in all hex digits that follow, and the
        // letter b is one. The row below splits before c for the same reason.
        QTest::newRow("non-characters") << QByteArray("a\xef\xbf\xbe" "b") << QString("ab");
        // The lead byte c3 has no continuation byte after it, so it alone goes and the bracket
        // stays; the three bytes from ed encode a surrogate, which valid UTF-8 does not allow, and
        // go together.
        QTest::newRow("broken UTF-8") << QByteArray("a\xc3(b\xed\xa0\x80" "c") << QString("a(bc");
        QTest::newRow("CJK and beyond") << QByteArray("中文 \xf0\x9f\x98\x80") << QString::fromUtf8("中文 \xf0\x9f\x98\x80");
    }
    void docxEscapesAndDrops()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        PageText one;
        // The text is set as a single word rather than through page(), which would split it at its
        // spaces.
        one.paragraphs.push_back({{line({{text.toStdString(), 0}})}});
        const QJsonObject doc = writeAndRead("docx", {one});
        QVERIFY(!doc.isEmpty());
        QCOMPARE(strings(doc["paragraphs"].toArray()).value(0), expected);
    }

    void xlsSheetsRowsAndCells()
    {
        PageText first = page({{"Quokka marmalade", "Zebra"}, {"Third row"}});
        // Gap wider than the line is high: a new cell; a narrower one: the same cell.
        PageText second;
        // With a height of 40, "Name" ends at 80 and "Price" starts 120 further on, so a new cell
        // begins; "Price" ends at 300, 60 before "4711", again a new cell. "4711" ends at 440,
        // only 20 before "EUR", so these two share a cell, joined by a space.
        second.paragraphs.push_back({{line({{"Name", 0}, {"Price", 200}, {"4711", 360}, {"EUR", 460}}, 40)}});
        const QJsonObject book = writeAndRead("xls", {first, second});
        QVERIFY(!book.isEmpty());
        const QJsonArray sheets = book["sheets"].toArray();
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets[0].toObject()["name"].toString(), QString("Page 1"));
        QCOMPARE(sheets[1].toObject()["name"].toString(), QString("Page 2"));
        const QJsonArray rows = sheets[0].toObject()["rows"].toArray();
        // Each line becomes a row, and the paragraph change adds no blank one: two lines and one
        // line make three rows.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(strings(rows[0].toArray()), QStringList{"Quokka marmalade"});
        QCOMPARE(strings(rows[2].toArray()), QStringList{"Third row"});
        QCOMPARE(strings(sheets[1].toObject()["rows"].toArray()[0].toArray()),
                 QStringList({"Name", "Price", "4711 EUR"}));
        const QString type = fileType(m_dir.filePath("out.xls"));
        QVERIFY2(type.contains("Excel"), qPrintable(type));
    }

    // Long and many strings: the shared-string table runs on in CONTINUE records, splitting
    // strings between them.
    void xlsLongSharedStrings()
    {
        PageText one;
        TextParagraph paragraph;
        QStringList expected;
        for (int i = 0; i < 400; ++i) {
            // The row number makes each string different, so none can be shared with another.
            // Lengths vary from row to row to move the places where records end, and each seventh
            // string has characters beyond Latin-1 to mix the two string widths.
            const std::string text = "Row " + std::to_string(i) + " " + std::string(std::size_t(17 + i % 53), char('a' + i % 26))
                + (i % 7 == 0 ? " \xe4\xb8\xad\xe6\x96\x87" : "");
            paragraph.lines.push_back(line({{text, 0}}));
            expected << QString::fromStdString(text);
        }
        // One string longer than a whole record.
        const std::string huge(9000, 'Q');
        paragraph.lines.push_back(line({{huge, 0}}));
        expected << QString::fromStdString(huge);
        one.paragraphs.push_back(paragraph);
        const QJsonObject book = writeAndRead("xls", {one});
        QVERIFY(!book.isEmpty());
        const QJsonArray rows = book["sheets"].toArray()[0].toObject()["rows"].toArray();
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].toArray()[0].toString(), expected[i]);
    }

    void xlsLimits()
    {
        PageText one;
        TextParagraph paragraph;
        // 65537 lines: the last does not fit.
        for (int i = 0; i < 65537; ++i)
            paragraph.lines.push_back(line({{i == 65536 ? "lost" : "r", 0}}));
        // And a first line of 300 cells and an over-long text in the second.
        std::vector<std::pair<std::string, int>> wide;
        // The words start 1000 apart and are at most 80 wide, so each would be a cell of its own
        // if the sheet had room for 300 columns.
        for (int c = 0; c < 300; ++c)
            wide.push_back({"c" + std::to_string(c), c * 1000});
        // The first two lines are replaced, not added, so the count stays at 65537 and only the
        // line "lost" is beyond the last row.
        paragraph.lines[0] = line(wide);
        paragraph.lines[1] = line({{std::string(40000, 'L'), 0}});
        one.paragraphs.push_back(paragraph);
        const QJsonObject book = writeAndRead("xls", {one});
        QVERIFY(!book.isEmpty());
        const QJsonArray rows = book["sheets"].toArray()[0].toObject()["rows"].toArray();
        QCOMPARE(rows.size(), 65536);
        const QStringList first = strings(rows[0].toArray());
        QCOMPARE(first.size(), 256);
        QCOMPARE(first[254], QString("c254"));
        // The words past the last column are not dropped: c255 to c299 are joined with spaces in
        // cell 255.
        QVERIFY(first[255].startsWith("c255 c256 "));
        QVERIFY(first[255].endsWith(" c299"));
        QCOMPARE(rows[1].toArray()[0].toString().size(), 32767);
        QCOMPARE(rows[65535].toArray()[0].toString(), QString("r"));
    }

    void xlsEmptyPage()
    {
        const QJsonObject book = writeAndRead("xls", {PageText()});
        QVERIFY(!book.isEmpty());
        QCOMPARE(book["sheets"].toArray().size(), 1);
        QCOMPARE(book["sheets"].toArray()[0].toObject()["rows"].toArray().size(), 0);
    }

    // A written document follows the umask, as a plainly written file does.
    void modeFollowsUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("022") << 022;
        QTest::newRow("027") << 027;
        QTest::newRow("002") << 002;
    }
    void modeFollowsUmask()
    {
        QFETCH(int, mask);
        // The umask belongs to the whole process, so it is put back right after the write and
        // before any check, since a failing check returns from the test at once.
        const mode_t saved = ::umask(mode_t(mask));
        // The mask in octal is part of the name, as in mode022.docx, so each row creates a new
        // file and cannot inherit the mode of an earlier one.
        const std::string target = (m_dir.path() + QString("/mode%1.docx").arg(mask, 3, 8, QChar('0'))).toStdString();
        std::string error;
        const bool written = frengine::writeOutputFile(target, "document", error);
        ::umask(saved);
        QVERIFY2(written, error.c_str());
        struct stat info {};
        QCOMPARE(::stat(target.c_str(), &info), 0);
        // A new file starts from 0666 less the masked bits: 022 gives 0644, 027 gives 0640 and 002
        // gives 0664.
        QCOMPARE(int(info.st_mode & 0777), 0666 & ~mask);
    }

    void unwritableFolder()
    {
        std::string error;
        QVERIFY(!writeXls({PageText()}, "/nonexistent-folder/out.xls", error));
        QVERIFY(error.find("/nonexistent-folder/out.xls") != std::string::npos);
        // Cleared so that the text left by the XLS writer cannot satisfy the check on the DOCX
        // writer's error.
        error.clear();
        QVERIFY(!writeDocx({PageText()}, "/nonexistent-folder/out.docx", error));
        QVERIFY(!error.empty());
    }
};

QTEST_GUILESS_MAIN(TestOfficeWriters)
#include "tst_officewriters.moc"

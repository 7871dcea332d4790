// The log file held open by the message handler: lines land in today's file in order, byte for
// byte as formatted, and the file is opened anew when it was removed or moved away, or the data
// folder moved.
#include <QtTest>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include "service/logwriter.h"
#include "specialfiles.h"

namespace {

// Splits the file at its CRLF ends: "a\r\nb\r\n" gives "a", "b" and an empty last piece, which is
// dropped. An empty file and one that can't be opened both give an empty list.
QStringList linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Calls the handler directly with a fixed place, so lines written through here end in
// File:(file.cpp) Line:(7) Function(void f()). linesInOrder and the pattern in
// fileTakenAwayIsMadeAgain match that ending word for word; change them together.
void log(const QString& message)
{
    QMessageLogContext context("file.cpp", 7, "void f()", "default");
    logMessageHandler(QtDebugMsg, context, message);
}

} // namespace

class tst_LogWriter : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. The new folder is made before reset() deletes the
    // old one, so the two paths differ and the writer has to leave the file of the test before.
    // That lets the tests count lines from zero.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    }

    void linesInOrder()
    {
        for (int i = 0; i < 50; ++i)
            log(QStringLiteral("line %1 äö").arg(i));
        appendLogLine(QStringLiteral("plain line"));
        const QStringList lines = linesOf(logFilePath(QDate::currentDate()));
        QCOMPARE(lines.size(), 51);
        for (int i = 0; i < 50; ++i) {
            // The line begins with a time the test can't know, so it looks for the rest of the
            // text inside the line.
            QVERIFY2(lines[i].contains(QStringLiteral("Debug: line %1 äö    File:(file.cpp) Line:(7) Function(void f())").arg(i)),
                     qPrintable(lines[i]));
        }
        // appendLogLine adds its text bare, without time, level or place, so here the whole line
        // is compared.
        QCOMPARE(lines.last(), QStringLiteral("plain line"));
    }

    // The bytes a line leaves in the file: "(time) level message    File:(f) Line:(n) Function(g)\r\n".
    void lineBytes_data()
    {
        // The message type travels as an int, which a test column takes without a metatype
        // declaration; lineBytes casts it back to QtMsgType.
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("expected"); // after "(time) "

        const QByteArray file("src/a.cpp");
        const QByteArray fn("void A::f()");
        QTest::newRow("debug") << int(QtDebugMsg) << file << 12 << fn << "frame 640x360"
                               << QByteArray("Debug: frame 640x360    File:(src/a.cpp) Line:(12) Function(void A::f())");
        // This level has no text, yet the blank after it stays: the file holds "(time)", two
        // blanks, then "x". The first blank belongs to the prefix that lineBytes adds, the second
        // begins the expected bytes.
        QTest::newRow("info, empty level") << int(QtInfoMsg) << file << 12 << fn << "x"
                                           << QByteArray(" x    File:(src/a.cpp) Line:(12) Function(void A::f())");
        QTest::newRow("critical") << int(QtCriticalMsg) << file << 1 << fn << "x"
                                  << QByteArray("Critical: x    File:(src/a.cpp) Line:(1) Function(void A::f())");
        // Qt ends the program after the handler returns from a fatal message, not in the handler,
        // so a direct call can test this level. The empty message leaves five blanks in a row: one
        // after "Fatal:" and four before "File:".
        QTest::newRow("fatal") << int(QtFatalMsg) << file << 2147483647 << fn << ""
                               << QByteArray("Fatal:     File:(src/a.cpp) Line:(2147483647) Function(void A::f())");
        // Null byte arrays, not empty ones: lineBytes turns them into null pointers, as in a
        // message logged without a context.
        QTest::newRow("no context") << int(QtDebugMsg) << QByteArray() << 0 << QByteArray() << "x"
                                    << QByteArray("Debug: x    File:() Line:(0) Function()");
        QTest::newRow("negative line") << int(QtDebugMsg) << file << -3 << fn << "x"
                                       << QByteArray("Debug: x    File:(src/a.cpp) Line:(-3) Function(void A::f())");
        QTest::newRow("UTF-8 message") << int(QtDebugMsg) << file << 5 << fn << QString::fromUtf8("相机 äö €")
                                       << QByteArray("Debug: 相机 äö €    File:(src/a.cpp) Line:(5) Function(void A::f())");
        QTest::newRow("UTF-8 file and function")
            << int(QtDebugMsg) << QByteArray("src/dé.cpp") << 5 << QByteArray("void Ä::f()") << "x"
            << QByteArray("Debug: x    File:(src/dé.cpp) Line:(5) Function(void Ä::f())");
        // The byte ff can't occur in UTF-8, so decoding puts U+FFFD in its place, written back as
        // the three bytes ef bf bd.
        QTest::newRow("invalid UTF-8 in file") << int(QtDebugMsg) << QByteArray("a\xff.cpp") << 5 << fn << "x"
                                               << QByteArray("Debug: x    File:(a\xef\xbf\xbd.cpp) Line:(5) Function(void A::f())");
        QTest::newRow("credentials") << int(QtDebugMsg) << file << 5 << fn << "open rtsp://admin:pw@10.0.0.1/stream/main"
                                     << QByteArray("Debug: open rtsp://***@10.0.0.1/stream/main    File:(src/a.cpp) Line:(5) Function(void A::f())");
        // The Chinese text and its blank are 3 characters but 7 bytes, so a position counted in
        // one unit and used in the other would cut the address at the wrong place.
        QTest::newRow("credentials after UTF-8") << int(QtDebugMsg) << file << 5 << fn << QString::fromUtf8("相机 rtsp://u:p@h/x")
                                                 << QByteArray("Debug: 相机 rtsp://***@h/x    File:(src/a.cpp) Line:(5) Function(void A::f())");
        // Place markers in any field are text like any other.
        QTest::newRow("place markers") << int(QtDebugMsg) << QByteArray("a%1.cpp") << 5 << QByteArray("f%2()") << "%1 %2"
                                       << QByteArray("Debug: %1 %2    File:(a%1.cpp) Line:(5) Function(f%2())");
    }

    // Writes one line into the fresh folder and checks the whole file: its frame, then the time,
    // then every byte after the time.
    void lineBytes()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QByteArray, function);
        QFETCH(QString, message);
        QFETCH(QByteArray, expected);

        // The context keeps the bare pointers, so file and function have to live until the handler
        // has returned.
        QMessageLogContext context(file.isNull() ? nullptr : file.constData(), line,
                                   function.isNull() ? nullptr : function.constData(), "default");
        // The two clock readings enclose the call. Both ends count as valid below, since all three
        // times may fall in the same millisecond.
        const QDateTime before = QDateTime::currentDateTime();
        logMessageHandler(QtMsgType(type), context, message);
        const QDateTime after = QDateTime::currentDateTime();

        QFile f(logFilePath(QDate::currentDate()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY2(bytes.startsWith('(') && bytes.endsWith("\r\n") && bytes.count("\r\n") == 1, bytes.constData());
        // The time takes 23 bytes (10 for the date, 8 for the clock, 3 for the milliseconds, 2
        // blanks) after the bracket at index 0. The closing bracket is therefore at index 24,
        // where the last comparison starts.
        const QDateTime written = QDateTime::fromString(QString::fromLatin1(bytes.mid(1, 23)), "yyyy-MM-dd hh:mm:ss zzz");
        QVERIFY2(written.isValid() && before <= written && written <= after, bytes.constData());
        QCOMPARE(bytes.mid(24), ") " + expected + "\r\n");
    }

    // The file taken away under the writer: lines go on, the writer notices within a moment and
    // starts the file at its path again. Nothing is written twice or cut, and the lines after the
    // change stay in order; a file renamed away keeps what came before the writer noticed.
    void fileTakenAwayIsMadeAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("file removed") << "remove";
        QTest::newRow("data folder removed") << "remove folder";
        QTest::newRow("file renamed away") << "rename";
        QTest::newRow("another file renamed over it") << "replace";
    }

    void fileTakenAwayIsMadeAgain()
    {
        QFETCH(QString, change);
        log(QStringLiteral("before"));
        const QString path = logFilePath(QDate::currentDate());
        // Makes sure the writer has put a line into the file at this path before the file is taken
        // away.
        QCOMPARE(linesOf(path).size(), 1);
        const QString moved = path + QStringLiteral(".1");
        if (change == "remove") {
            QVERIFY(QFile::remove(path));
        } else if (change == "remove folder") {
            QVERIFY(QDir(m_dir->path()).removeRecursively());
        } else if (change == "rename") {
            QVERIFY(QFile::rename(path, moved));
        } else {
            // The path is never without a file here: the other one is finished first and then
            // renamed over it. A check that merely asks whether the path exists would miss the
            // change. std::rename is used because QFile::rename refuses to overwrite.
            const QString other = path + QStringLiteral(".new");
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("foreign\r\n");
            f.close();
            QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        }

        const auto hasAfterLine = [&] {
            for (const QString& line : linesOf(path)) {
                if (line.contains(QStringLiteral("Debug: after ")))
                    return true;
            }
            return false;
        };
        // Both the count of "after" lines written so far and the number the next one gets.
        int written = 0;
        QElapsedTimer clock;
        clock.start();
        // Keeps logging until a line turns up at the path, for at most 30 seconds. Lines written
        // before the writer notices still go to the old file, so how many rounds this takes is not
        // fixed.
        while (!hasAfterLine() && clock.elapsed() < 30000) {
            log(QStringLiteral("after %1").arg(written++));
            QTest::qWait(5);
        }
        QVERIFY2(hasAfterLine(), qPrintable(QStringLiteral("%1 lines written, none at the path").arg(written)));
        // One line more once the new file is in use. If the loop wrote 0 to 3, this one is 4 and
        // written becomes 5, so the last number at the path has to be 4.
        log(QStringLiteral("after %1").arg(written++));

        // The numbers of the "after" lines in a file, checking that each line is whole.
        const auto afterNumbers = [](const QStringList& lines, QStringList* others) {
            QList<int> numbers;
            // Anchored at both ends, so a line that is cut or run together with another doesn't
            // match and lands in others, where the comparisons below report it.
            const QRegularExpression whole(
                QStringLiteral("^\\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{3}\\) Debug: (.*)    "
                               "File:\\(file\\.cpp\\) Line:\\(7\\) Function\\(void f\\(\\)\\)$"));
            for (const QString& line : lines) {
                const QRegularExpressionMatch m = whole.match(line);
                if (m.hasMatch() && m.captured(1).startsWith(QStringLiteral("after ")))
                    numbers.append(m.captured(1).mid(6).toInt());
                else
                    others->append(m.hasMatch() ? m.captured(1) : line);
            }
            return numbers;
        };
        QStringList others;
        const QList<int> atPath = afterNumbers(linesOf(path), &others);
        // "before" must not show up at the path, as it went to the old file. The foreign line
        // stays because the writer appends to the file it finds.
        QCOMPARE(others, change == "replace" ? QStringList{QStringLiteral("foreign")} : QStringList());
        QVERIFY(!atPath.isEmpty());
        QCOMPARE(atPath.last(), written - 1);
        // The first number may be above 0, but from there on none may be missing, doubled or out
        // of order: 3, 4, 5 passes, 3, 5 fails.
        for (int i = 1; i < atPath.size(); ++i)
            QCOMPARE(atPath[i], atPath[i - 1] + 1);
        if (change == "rename") {
            // Renamed away: the earlier lines stayed with the file; together, every line once.
            QStringList movedOthers;
            const QList<int> inMoved = afterNumbers(linesOf(moved), &movedOthers);
            QCOMPARE(movedOthers, QStringList{QStringLiteral("before")});
            QCOMPARE(inMoved + atPath, [&] {
                QList<int> all;
                for (int i = 0; i < written; ++i)
                    all.append(i);
                return all;
            }());
        }
    }

    // A FIFO at the day's log path (no reader on its other end) would hold the first line for
    // ever: the writer leaves it alone and goes on; once it is gone, the next line starts the file.
    void fifoAtThePathIsLeftAlone()
    {
        const QString path = logFilePath(QDate::currentDate());
        QVERIFY(SpecialFiles::make(QStringLiteral("fifo"), path));
        QVERIFY2(SpecialFiles::returnsWithin(10000, [] { log(QStringLiteral("into the fifo")); }, path),
                 "the log line waited on the FIFO");
        // A second line, because the writer meets the FIFO again and must not wait on a later try
        // either.
        QVERIFY(SpecialFiles::returnsWithin(10000, [] { log(QStringLiteral("again")); }, path));
        QCOMPARE(SpecialFiles::kindAt(path), QStringLiteral("fifo"));

        QVERIFY(QFile::remove(path));
        log(QStringLiteral("after"));
        // One line in all: the two logged while the FIFO stood there were dropped, not kept and
        // written later.
        const QStringList lines = linesOf(path);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("Debug: after")));
    }

    // The variable changes between two lines, and the very next line has to be in the new folder.
    // Unlike a file taken away, this change allows no delay.
    void movedDataFolderGetsTheNextLine()
    {
        log(QStringLiteral("first folder"));
        const QString first = logFilePath(QDate::currentDate());
        QTemporaryDir other;
        qputenv("XDG_DATA_HOME", QFile::encodeName(other.path()));
        log(QStringLiteral("second folder"));
        const QString second = logFilePath(QDate::currentDate());
        QVERIFY(second.startsWith(other.path()));
        QCOMPARE(linesOf(first).size(), 1);
        QCOMPARE(linesOf(second).size(), 1);
        QVERIFY(linesOf(second)[0].contains(QStringLiteral("second folder")));
    }

    // The critical line proves that the handler does write here, so the count of 1 means that the
    // warning was dropped.
    void warningsAreLeftOut()
    {
        QMessageLogContext context("file.cpp", 7, "void f()", "default");
        logMessageHandler(QtWarningMsg, context, QStringLiteral("warned"));
        logMessageHandler(QtCriticalMsg, context, QStringLiteral("critical"));
        const QStringList lines = linesOf(logFilePath(QDate::currentDate()));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("Critical: critical")));
    }

private:
    // Owns the current test's data folder; deleting the object removes the folder from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_LogWriter)
#include "tst_logwriter.moc"

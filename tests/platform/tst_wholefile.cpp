// Tests of the whole-file writer: free names without replacing, nothing left behind on
// failure, never a partial file under the final name, concurrent writers of one name.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cstring>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "disklimits.h"
#include "platform/fileerror.h"
#include "platform/wholefile.h"

namespace {

// Every entry of the folder, hidden ones included.
QStringList entriesIn(const QString& folder)
{
    // Hidden is needed because the writer's temporary file begins with a dot, and without it a
    // leftover would go unnoticed. Sorting by name gives the list a fixed order, so tests can
    // compare it with a literal one.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
    // the expected bytes fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// The tests call writeWholeFile with ready bytes or with a fill callback, then look at three
// things: the returned status and path, the content under the final name, and the full listing of
// the folder. That listing is what shows a leftover temporary file. Every test works in its own
// QTemporaryDir, so names cannot clash between them. The remaining tests cover the error helpers
// whose numbers and texts the results use: fileErrorText, makeFolders, reportedErrorNumber,
// reportedFileError and folderError.
class tst_WholeFile : public QObject
{
    Q_OBJECT

private slots:
    void takesFirstFreeName_data();
    void takesFirstFreeName();
    void folderIsMadeAndModeIsUsual();
    void failedFillLeavesNothing();
    void failedMoveLeavesNothing();
    void folderThatCannotBeMade();
    void userReasons_data();
    void userReasons();
    void makeFoldersKeepsTheReason();
    void reportedReasons_data();
    void reportedReasons();
    void folderErrors();
    void fullDiskNamesTheReason_data();
    void fullDiskNamesTheReason();
    void finalNameAppearsOnlyWhole();
    void concurrentWritersNeverShareAName();
};

void tst_WholeFile::takesFirstFreeName_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free") << QStringList() << ".jpeg" << "pic.jpeg";
    QTest::newRow("taken") << QStringList{"pic.jpeg"} << ".jpeg" << "pic_1.jpeg";
    QTest::newRow("taken twice") << QStringList{"pic.jpeg", "pic_1.jpeg"} << ".jpeg" << "pic_2.jpeg";
    // The lowest free number wins, not the highest plus one: with pic_2.jpeg taken and pic_1.jpeg
    // free, the result is pic_1.jpeg.
    QTest::newRow("gap is used") << QStringList{"pic.jpeg", "pic_2.jpeg"} << ".jpeg" << "pic_1.jpeg";
    QTest::newRow("other suffix does not count") << QStringList{"pic.png"} << ".jpeg" << "pic.jpeg";
    // The number goes between stem and suffix, so with an empty suffix it simply ends the name.
    QTest::newRow("no suffix") << QStringList{"pic"} << "" << "pic_1";
    // The trailing slash is a mark for takesFirstFreeName to make a folder instead of a file. A
    // folder blocks the name just as a file does.
    QTest::newRow("a folder takes the name") << QStringList{"pic.jpeg/"} << ".jpeg" << "pic_1.jpeg";
}

void tst_WholeFile::takesFirstFreeName()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : taken) {
        if (name.endsWith('/'))
            QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
        else
            writeFile(dir.filePath(name), "earlier " + name.toUtf8());
    }

    // The folder is passed with its separator here, and the path compared below must still contain
    // only one.
    const WholeFileResult result = writeWholeFile(dir.path() + "/", "pic", suffix, QByteArray("new picture"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.path, dir.path() + "/" + expected);
    QCOMPARE(contentOf(result.path), QByteArray("new picture"));
    // Each earlier file holds its own name as content, so a replaced or swapped file would show.
    for (const QString& name : taken) {
        if (!name.endsWith('/'))
            QCOMPARE(contentOf(dir.filePath(name)), "earlier " + name.toUtf8());
    }
    // Only the earlier entries and the new file: no temporary file stays behind.
    QStringList all = taken;
    // Drops the folder mark, so "pic.jpeg/" becomes "pic.jpeg" as the listing gives it.
    for (QString& name : all)
        name.remove('/');
    all << expected;
    // The listing comes sorted. With pic.jpeg and pic_2.jpeg taken, the appended pic_1.jpeg has to
    // move between them before the lists can match.
    all.sort();
    QCOMPARE(entriesIn(dir.path()), all);
}

void tst_WholeFile::folderIsMadeAndModeIsUsual()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Without the trailing separator, too.
    const QString folder = dir.path() + "/not/yet";
    // Two levels are missing, "not" and "yet", so the writer has to make the whole path and not
    // only its last part.
    const WholeFileResult result = writeWholeFile(folder, "doc", ".pdf", QByteArray("%PDF"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.path, folder + "/doc.pdf");
    QCOMPARE(entriesIn(folder), QStringList{"doc.pdf"});

    // The same permissions as a file the program makes directly (not the private temp mode).
    writeFile(dir.filePath("plain"), "x");
    QCOMPARE(QFileInfo(result.path).permissions(), QFileInfo(dir.filePath("plain")).permissions());
}

void tst_WholeFile::failedFillLeavesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("pic.jpeg"), "earlier");
    const WholeFileResult result =
        writeWholeFile(dir.path(), "pic", ".jpeg", [](QIODevice* device, QString* error) {
            // Some bytes reach the device before the fill gives up, so there is a started file to
            // remove. The text set in *error must come back unchanged as the result's error.
            device->write("half a pic");
            *error = QStringLiteral("encoder gave up");
            return false;
        });
    QCOMPARE(result.status, WholeFileResult::WriteError);
    QCOMPARE(result.error, QStringLiteral("encoder gave up"));
    // Only the earlier file remains: neither a temporary file nor a pic_1.jpeg, which would have
    // been the next free name.
    QCOMPARE(entriesIn(dir.path()), QStringList{"pic.jpeg"});
    QCOMPARE(contentOf(dir.filePath("pic.jpeg")), QByteArray("earlier"));
}

void tst_WholeFile::failedMoveLeavesNothing()
{
    // The temporary name is short enough, the final name is not: the move fails.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // With ".png" the final name has 304 characters, above the 255 bytes that common Linux file
    // systems allow for one name.
    const QString stem(300, QLatin1Char('a'));
    const WholeFileResult result = writeWholeFile(dir.path(), stem, ".png", QByteArray("picture"));
    QCOMPARE(result.status, WholeFileResult::WriteError);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(entriesIn(dir.path()).isEmpty());
}

void tst_WholeFile::folderThatCannotBeMade()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("blocker"), "a file, not a folder");
    // "blocker" is a plain file, so no folder can be made below it and the attempt ends before
    // anything is written.
    const WholeFileResult result = writeWholeFile(dir.filePath("blocker/photo"), "pic", ".jpeg", QByteArray("x"));
    QCOMPARE(result.status, WholeFileResult::FolderError);
    // The path is filled in on failure too, with the name that was wanted, so a message can say
    // which file was not written.
    QCOMPARE(result.path, dir.filePath("blocker/photo/pic.jpeg"));
    QCOMPARE(result.errorCode, ENOTDIR);
    QCOMPARE(result.reason(), QString("A part of the path is a file, not a folder."));
    QCOMPARE(entriesIn(dir.path()), QStringList{"blocker"});
}

// The reasons a user meets most are said in the program's words; any other in the system's.
void tst_WholeFile::userReasons_data()
{
    QTest::addColumn<int>("errnum");
    QTest::addColumn<QString>("text");
    QTest::newRow("full") << ENOSPC << "The disk is full.";
    QTest::newRow("quota") << EDQUOT << "The disk quota is used up.";
    QTest::newRow("too large") << EFBIG << "The file is larger than the disk or the system allows.";
    QTest::newRow("no permission") << EACCES << "Permission denied.";
    QTest::newRow("read-only disk") << EROFS << "The disk is read-only.";
    QTest::newRow("file in the path") << ENOTDIR << "A part of the path is a file, not a folder.";
    QTest::newRow("folder in the way") << EISDIR << "A folder stands where the file should be.";
    QTest::newRow("folder not empty") << ENOTEMPTY << "The folder is not empty.";
    QTest::newRow("in use") << EBUSY << "The file or folder is in use.";
    QTest::newRow("too many open") << EMFILE << "Too many files are open.";
    // EXDEV stands for the errors without words of the program's own; their text is the one the
    // system gives.
    QTest::newRow("other") << EXDEV << qt_error_string(EXDEV);
    QTest::newRow("none") << 0 << QString();
}

void tst_WholeFile::userReasons()
{
    QFETCH(int, errnum);
    QFETCH(QString, text);
    QCOMPARE(fileErrorText(errnum), text);
}

// Making a folder path keeps the reason of the part that failed.
void tst_WholeFile::makeFoldersKeepsTheReason()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 0 means the folder is there, whether it was just made or existed before; otherwise the errno
    // value comes back.
    QCOMPARE(makeFolders(dir.filePath("a/b/c")), 0);
    QVERIFY(QFileInfo(dir.filePath("a/b/c")).isDir());
    QCOMPARE(makeFolders(dir.filePath("a/b/c")), 0);  // there already
    writeFile(dir.filePath("plain"), "x");
    QCOMPARE(makeFolders(dir.filePath("plain/sub")), ENOTDIR);
    // Something already stands at the path itself, but it is a file, so the answer is ENOTDIR and
    // not success.
    QCOMPARE(makeFolders(dir.filePath("plain")), ENOTDIR);
    // Root is not held back by permission bits and would get no EACCES, so this part runs only for
    // other users.
    if (::geteuid() != 0) {
        // Read and execute without write: the path through "a" can still be followed, but nothing
        // new can be made in it.
        QVERIFY(QFile::setPermissions(dir.filePath("a"), QFile::ReadOwner | QFile::ExeOwner));
        QCOMPARE(makeFolders(dir.filePath("a/new/deeper")), EACCES);
        // Write permission is given back because the temporary folder has to delete "b" out of "a"
        // when it goes out of scope.
        QVERIFY(QFile::setPermissions(dir.filePath("a"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
}

// Another program's report that ends in a system reason (strerror's English words) is said in
// the program's words; any other report stays as it came.
void tst_WholeFile::reportedReasons_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("errnum");
    QTest::newRow("after the program's words") << "writing failed: No space left on device" << ENOSPC;
    QTest::newRow("two levels") << "recording not written: cannot write the trailer: File too large" << EFBIG;
    QTest::newRow("the reason alone") << "Permission denied" << EACCES;
    QTest::newRow("not a folder") << "cannot create the file: Not a directory" << ENOTDIR;
    QTest::newRow("folder in the way") << "cannot open: Is a directory" << EISDIR;
    QTest::newRow("trailing line break") << "writing failed: Read-only file system\n" << EROFS;
    // A system reason that the program has no words for gives 0, and the report is then kept as it
    // is.
    QTest::newRow("reason without words") << "writing failed: Invalid argument" << 0;
    // The reason counts only at the end of the report, and, as the next row shows, only when it is
    // not the tail of a longer word.
    QTest::newRow("in the middle") << "No space left on device, retrying" << 0;
    QTest::newRow("glued to a word") << "xNo space left on device" << 0;
    QTest::newRow("own words") << "cannot open display :9" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_WholeFile::reportedReasons()
{
    QFETCH(QString, report);
    QFETCH(int, errnum);
    QCOMPARE(reportedErrorNumber(report), errnum);
    // With number 0 the report must come back untouched; otherwise the whole report is replaced by
    // the program's sentence, including the words before the reason.
    QCOMPARE(reportedFileError(report), errnum ? fileErrorText(errnum) : report);
}

// Why a folder cannot be written into: missing, or a file somewhere in its path.
void tst_WholeFile::folderErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("plain"), "x");
    QCOMPARE(folderError(dir.path()), 0);
    QCOMPARE(folderError(dir.path() + "/"), 0);
    QCOMPARE(folderError(dir.filePath("gone")), ENOENT);
    // A missing parent gives the same ENOENT as a missing folder, while a file anywhere in the
    // path gives ENOTDIR.
    QCOMPARE(folderError(dir.filePath("gone/deeper/")), ENOENT);
    QCOMPARE(folderError(dir.filePath("plain")), ENOTDIR);
    QCOMPARE(folderError(dir.filePath("plain/sub/")), ENOTDIR);
}

// A write that the disk refuses names the system's reason, whether the fill writes bytes or
// encodes a picture, and leaves nothing behind. A full tmpfs where one can be mounted; everywhere
// a file size limit (EFBIG at the same place in the write).
void tst_WholeFile::fullDiskNamesTheReason_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::addColumn<bool>("picture");
    QTest::newRow("full tmpfs, bytes") << true << false;
    QTest::newRow("full tmpfs, picture") << true << true;
    QTest::newRow("size limit, bytes") << false << false;
    QTest::newRow("size limit, picture") << false << true;
}

void tst_WholeFile::fullDiskNamesTheReason()
{
    QFETCH(bool, tmpfs);
    QFETCH(bool, picture);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("full");
    QVERIFY(QDir().mkpath(folder));
    // Held by pointer so that the disk can be released before the checks, at a chosen point and
    // not at the end of the function.
    std::unique_ptr<SmallDisk> small;
    if (tmpfs) {
        small = std::make_unique<SmallDisk>(folder, 64 * 1024);
        if (!small->mounted())
            QSKIP("no tmpfs can be mounted here");
    }
    // Only the "size limit" rows set 64 KiB here. The tmpfs rows pass 0, as their bound is the
    // small disk itself.
    auto limit = std::make_unique<FileSizeLimit>(tmpfs ? 0 : 64 * 1024);

    // At three bytes a pixel this picture takes 512 * 512 * 3 = 786432 bytes as an uncompressed
    // BMP, twelve times the 65536 bytes available, so the write must fail partway.
    QImage noise(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) & 255, (x * y) & 255, (x ^ y) & 255));
    WholeFileResult result;
    if (picture) {
        result = writeWholeFile(folder, "pic", ".bmp", [&](QIODevice* device, QString* error) {
            QImageWriter writer(device, "bmp");  // Qt's PNG writer leaks on a failed write
            if (writer.write(noise))
                return true;
            *error = writer.errorString();
            return false;
        });
    } else {
        // 1 MiB is sixteen times the space or limit of 64 KiB.
        result = writeWholeFile(folder, "doc", ".pdf", QByteArray(1024 * 1024, 'x'));
    }
    // The folder is listed while the small disk is still held, since its files cannot be expected
    // there afterwards. The limit and the disk are then dropped, so the checks and their output
    // run without them.
    const QStringList left = entriesIn(folder);
    limit.reset();
    small.reset();

    QCOMPARE(result.status, WholeFileResult::WriteError);
    // The system's reason is expected in the picture rows too, although their fill sets the image
    // writer's own message: the error number of the failed write takes precedence over the text of
    // the fill.
    QCOMPARE(result.error, qt_error_string(tmpfs ? ENOSPC : EFBIG));
    QCOMPARE(result.reason(), fileErrorText(tmpfs ? ENOSPC : EFBIG));
    QCOMPARE(left, QStringList());
}

void tst_WholeFile::finalNameAppearsOnlyWhole()
{
    // Halfway through the writing, nothing is under the final name; only a hidden temporary
    // file in the same folder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList seenMidway;
    QStringList visibleMidway;
    const WholeFileResult result =
        writeWholeFile(dir.path(), "pic", ".png", [&](QIODevice* device, QString*) {
            // The fill runs inside writeWholeFile, so the folder can be looked at between two
            // writes, and the lists captured by reference are complete once the call returns.
            device->write(QByteArray(100000, 'a'));
            seenMidway = entriesIn(dir.path());
            visibleMidway = QDir(dir.path()).entryList(QDir::Files);
            // A short second write makes the fill report failure, so a result that is ok means
            // both halves were accepted.
            return device->write(QByteArray(100000, 'b')) == 100000;
        });
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(seenMidway.size(), 1);
    // The pattern is a dot, the final name, another dot and six word characters, for example
    // ".pic.png.aB3xYz". The leading dot is why visibleMidway, listed without hidden files, must
    // be empty.
    QVERIFY2(QRegularExpression("^\\.pic\\.png\\.\\w{6}$").match(seenMidway.first()).hasMatch(),
             qPrintable(seenMidway.first()));
    QVERIFY(visibleMidway.isEmpty());
    QCOMPARE(entriesIn(dir.path()), QStringList{"pic.png"});
    QCOMPARE(QFileInfo(result.path).size(), qint64(200000));
}

void tst_WholeFile::concurrentWritersNeverShareAName()
{
    // Many writers of the same name at once: each gets its own name, none is replaced.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    constexpr int kWriters = 8;
    constexpr int kEach = 10;
    // Holds the threads back until all of them exist, so that their writes overlap; without it the
    // first could finish before the last has started.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Sized before any thread starts and never resized after that. Each thread appends only to the
    // list at its own index, so no lock is needed.
    std::vector<QStringList> paths(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        // The writer's number is captured by value because the loop goes on changing w while the
        // threads run.
        threads.emplace_back([&, w] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // The content identifies the write: writer 3 in round 7 repeats "3007" 5000 times,
                // 20000 bytes. As kEach is below 1000, no two writes share a number.
                const QByteArray bytes = QByteArray::number(w * 1000 + i).repeated(5000);
                const WholeFileResult result = writeWholeFile(dir.path(), "same", ".bin", bytes);
                // A failure is stored as an empty path and not checked here, which keeps the list
                // index equal to the round and leaves the checks to the main thread after the
                // join.
                paths[w] << (result.ok() ? result.path : QString());
            }
        });
    }
    go = true;
    for (std::thread& t : threads)
        t.join();

    // A set drops duplicates, so a path given to two writers would leave fewer than 8 * 10 = 80
    // names.
    QSet<QString> names;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kEach; ++i) {
            const QString& path = paths[w][i];
            QVERIFY(!path.isEmpty());
            names.insert(path);
            QCOMPARE(contentOf(path), QByteArray::number(w * 1000 + i).repeated(5000));
        }
    }
    QCOMPARE(names.size(), kWriters * kEach);
    // Exactly 80 entries also means that no temporary file is left, as the listing includes hidden
    // ones.
    QCOMPARE(entriesIn(dir.path()).size(), kWriters * kEach);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_WholeFile)

#include "tst_wholefile.moc"

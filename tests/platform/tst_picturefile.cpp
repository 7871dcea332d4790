// Tests of the whole-picture reader: good pictures read whole, and every bad file (empty, cut,
// random, text, a header claiming too many pixels) is an error naming the file, never a part.
#include <QtTest>

#include <QTemporaryDir>

#include "badpictures.h"
#include "platform/picturefile.h"
#include "specialfiles.h"

class tst_PictureFile : public QObject
{
    Q_OBJECT

private slots:
    void goodPicturesReadWhole_data();
    void goodPicturesReadWhole();
    void badPicturesAreErrors_data();
    void badPicturesAreErrors();
    void reasons_data();
    void reasons();
};

void tst_PictureFile::goodPicturesReadWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("jpeg") << "a.jpg" << badpictures::encoded("JPG");
    QTest::newRow("png") << "a.png" << badpictures::encoded("PNG");
    QTest::newRow("png named jpg") << "b.jpg" << badpictures::encoded("PNG");
}

void tst_PictureFile::goodPicturesReadWhole()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const PictureFile read = readPictureFile(badpictures::write(dir.path(), name, bytes));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.image.size(), QSize(320, 240));
    QVERIFY(read.error.isEmpty());
}

void tst_PictureFile::badPicturesAreErrors_data()
{
    badpictures::addRows();
}

void tst_PictureFile::badPicturesAreErrors()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = badpictures::write(dir.path(), name, bytes);
    QElapsedTimer clock;
    clock.start();
    const PictureFile read = readPictureFile(path);
    QVERIFY2(clock.elapsed() < 20000, "a bad picture is refused quickly, not decoded at length");
    QVERIFY(read.image.isNull());
    QVERIFY2(read.error.endsWith(": " + path), qPrintable(read.error));
    QCOMPARE(read.tooLarge, name == "huge.png");
}


// The reason of each kind of bad file, in the log's English and on the screen (the same text
// without a translation); a folder in place of a file cannot be read; a FIFO (which would hold
// the reading until something writes to it) or a socket is no picture file.
void tst_PictureFile::reasons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << "empty" << "the file is empty";
    QTest::newRow("cut jpeg") << "cut jpeg" << "the picture file is cut short";
    QTest::newRow("cut png") << "cut png" << "the picture cannot be read whole (";
    QTest::newRow("random bytes") << "random bytes" << "not a picture file";
    QTest::newRow("text named png") << "text named png" << "not a picture file";
    QTest::newRow("huge") << "huge" << "the picture is too large (30000 x 30000 pixels)";
    QTest::newRow("folder") << "folder" << "the file cannot be read (";
    QTest::newRow("FIFO") << "fifo" << "not a picture file";
    QTest::newRow("socket") << "socket" << "not a picture file";
}

void tst_PictureFile::reasons()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.path() + "/node.png";
    if (kind == "folder" || kind == "fifo" || kind == "socket")
        QVERIFY(SpecialFiles::make(kind, path));
    else
        path = badpictures::write(dir.path(), "bad.png", badpictures::bytesOf(kind));
    PictureFile read;
    QVERIFY2(SpecialFiles::returnsWithin(10000, [&] { read = readPictureFile(path); }, path), "the reading waited");
    QVERIFY(!read.ok());
    QVERIFY2(read.reason.startsWith(reason), qPrintable(read.reason));
    QCOMPARE(read.error, read.reason + ": " + path);
}

QTEST_GUILESS_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"

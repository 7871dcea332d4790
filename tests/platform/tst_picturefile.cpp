// Tests of the whole-picture reader: good pictures read whole, and every bad file (empty, cut,
// random, text, a header claiming too many pixels) is an error naming the file, never a part.
#include <QtTest>

#include <QTemporaryDir>

#include "badpictures.h"
#include "platform/picturefile.h"

class tst_PictureFile : public QObject
{
    Q_OBJECT

private slots:
    void goodPicturesReadWhole_data();
    void goodPicturesReadWhole();
    void badPicturesAreErrors_data();
    void badPicturesAreErrors();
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

QTEST_GUILESS_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"

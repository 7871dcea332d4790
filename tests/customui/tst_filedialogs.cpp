// The file-dialog indirection: answers replace the dialogs; a name typed without suffix gets the
// chosen filter's; open filters get upper-case patterns.
#include <QApplication>
#include <QtTest>

#include "customui/filedialogs.h"

// Each test first checks a helper on plain strings, then the same rule through the dialog call,
// with an answerer in place of the user.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row. The answerers installed below capture locals by reference, so one
    // left in place would refer to variables that no longer exist.
    void cleanup() { FileDialogs::setAnswerer(FileDialogs::Answerer()); }

    void filterSuffix_data()
    {
        // The suffix is taken from the filter's first pattern and added only if the file name has
        // none; the dot in the folder /a.b does not count.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no suffix") << "/a/shot" << "JPEG File(*.jpeg)" << "/a/shot.jpeg";
        QTest::newRow("pdf filter with space") << "/a/book" << "PDF File (*.pdf)" << "/a/book.pdf";
        QTest::newRow("own suffix kept") << "/a/shot.png" << "JPEG File(*.jpeg)" << "/a/shot.png";
        QTest::newRow("dot in the folder only") << "/a.b/shot" << "BMP File(*.bmp)" << "/a.b/shot.bmp";
        QTest::newRow("first pattern") << "/a/x" << "Pictures (*.tiff *.png)" << "/a/x.tiff";
        QTest::newRow("filter without pattern") << "/a/x" << "All files" << "/a/x";
        QTest::newRow("cancelled") << "" << "PNG File(*.png)" << "";
    }
    void filterSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(FileDialogs::withFilterSuffix(typed, filter), expected);

        // The same through the save dialog, answered.
        FileDialogs::Request asked;
        FileDialogs::setAnswerer([&](const FileDialogs::Request& request) {
            // Keeps a copy, as the checks on the request run after the call has returned.
            asked = request;
            FileDialogs::Answer answer;
            // An answer without files stands for a cancelled dialog.
            if (!typed.isEmpty())
                answer.files << typed;
            answer.selectedFilter = filter;
            return answer;
        });
        // Another filter comes first in the list, so the right suffix can only come from the
        // filter reported as selected.
        QCOMPARE(FileDialogs::getSaveFileName(nullptr, "Save", "/start/name", "A(*.a);;" + filter), expected);
        QCOMPARE(asked.kind, FileDialogs::Request::SaveFile);
        QCOMPARE(asked.caption, QString("Save"));
        QCOMPARE(asked.directory, QString("/start/name"));
    }

    void upperCasePatterns_data()
    {
        // A pattern without letters, such as (*), is not doubled, and an upper-case form already
        // present is not added again.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("import") << "*.png *.jpg *.jpeg *.bmp *.tiff"
                                << "*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.tiff *.TIFF";
        QTest::newRow("named") << "Pictures (*.png);;All (*)" << "Pictures (*.png *.PNG);;All (*)";
        QTest::newRow("already there") << "*.png *.PNG" << "*.png *.PNG";
    }
    void upperCasePatterns()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(FileDialogs::withUpperCasePatterns(filter), expected);

        FileDialogs::Request asked;
        FileDialogs::setAnswerer([&](const FileDialogs::Request& request) {
            asked = request;
            FileDialogs::Answer answer;
            answer.files << "/x/a.PNG" << "/x/b.png";
            return answer;
        });
        // The chosen names come back unchanged and in order.
        QCOMPARE(FileDialogs::getOpenFileNames(nullptr, "Import", "/x/", filter), (QStringList{"/x/a.PNG", "/x/b.png"}));
        QCOMPARE(asked.kind, FileDialogs::Request::OpenFiles);
        // The extended filter has to reach the dialog itself, not just the helper's result.
        QCOMPARE(asked.filter, expected);
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"

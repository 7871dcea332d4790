// The OCR dialog and the progress dialog in the main window, on the recording fake engine: the
// pages from the gallery or an import, the language list and its two-language rule, the
// validation messages, the export choice, the output file's suffix and the request, the
// engine's success and error, the dialogs' placement, and how readable the language list is.
#include <QHash>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QtTest>

#include <cmath>

#include "disklimits.h"
#include "ocrframefixture.h"
#include "ocr/iocrengine.h"
#include "service/iconfigureservice.h"
#include "testlanguage.h"

namespace {

// WCAG contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The most frequent colour of the rectangle.
QColor commonest(const QImage& image, const QRect& rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(best))
            best = it.key();
    return QColor(best);
}

// The share of the rectangle's pixels that stand out from the colour by at least the ratio.
double standingOut(const QImage& image, const QRect& rect, const QColor& from, double ratio)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (contrast(image.pixelColor(x, y), from) >= ratio)
                ++count;
    return double(count) / (rect.width() * rect.height());
}

} // namespace

class TestOcrFrame : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BarsFixture> m_fixture;
    QTemporaryDir m_dir;
    QStringList m_pictures;
    QString m_log;
    QString m_link;

    QStringList calls() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    static void failAt(const char* call)
    {
        static int tag = 0;
        qputenv("FAKE_FRENGINE_FAIL", QByteArray(call) + "@" + QByteArray::number(++tag));
    }
    static void saveShot(QWidget* widget, const char* name)
    {
        const QByteArray folder = qgetenv("LUMADESK_SHOT_DIR");
        if (!folder.isEmpty())
            widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        g_scale = g_scaleX = g_scaleY = 1.0;
        g_appTitle = "Lumadesk";
        // The fake engine beside the test program.
        const QString libDir = QCoreApplication::applicationDirPath() + "/PXOCR/lib";
        QVERIFY(QDir().mkpath(libDir));
        m_link = libDir + "/libFREngine.so";
        QFile::remove(m_link);
        QVERIFY(QFile::link(FAKE_ENGINE, m_link));
        m_log = m_dir.filePath("calls.log");
        qputenv("FAKE_FRENGINE_LOG", QFile::encodeName(m_log));
        failAt("");
        g_languageId = "1033";
        g_ocrLanguages = QStringList{"English"};
        m_fixture.reset(new BarsFixture);
        QVERIFY(m_fixture->waitForPicture());
        QVERIFY(m_fixture->frame->findChild<IOcrFrame*>());
        for (int i = 1; i <= 3; ++i)
            m_pictures << writePicture(m_dir.filePath(QString("page %1.png").arg(i)), QSize(320 * i, 240),
                                       QColor::fromHsv(i * 90, 200, 200));
    }

    void cleanupTestCase()
    {
        m_fixture.reset();
        QFile::remove(m_link);
    }

    void init()
    {
        failAt("");
        // No folder remembered from an earlier test.
        g_fileDialogPath.clear();
        g_ocrDocumentPath.clear();
        QFile::remove(m_log);
        m_fixture->frame->m_pImgListWidget->imageList()->setAllSelected(false);
    }

    // Runs before any run loaded the engine. Without the engine library the box names the
    // library's path and the loader's reason, in the chosen language; nothing else is named.
    void missingEngineLibrary_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << "1031";
    }
    void missingEngineLibrary()
    {
        QFETCH(QString, language);
        QFile::remove(m_link);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        g_ocrLanguages = QStringList{"English"};
        markInGallery(*m_fixture, m_pictures.mid(0, 1));
        DialogScript script;
        script.answer({m_dir.filePath("unloaded")});
        BoxAnswerer boxes;
        boxes.shot = QString("ocr-load-error-%1.png").arg(language.isEmpty() ? "1033" : language);
        const QString sentence =
            QCoreApplication::translate("FREngineLoader", "The OCR engine library %1 could not be loaded: %2")
                .arg(m_link, QString());
        const bool ran = runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            languageBox(dialog, "English")->setChecked(true);
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        });
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(QFile::link(FAKE_ENGINE, m_link));
        QVERIFY(ran);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(sentence), qPrintable(boxes.texts.first()));
        QVERIFY2(boxes.texts.first().contains("cannot open shared object file"), qPrintable(boxes.texts.first()));
        if (!language.isEmpty())
            QVERIFY2(!sentence.startsWith("The OCR engine library"), qPrintable(sentence));
        QVERIFY(!IOcrProgressBar::instance()->isVisible());
    }

    // Three marked pictures: first page and "1/3"; Last page stops at 1, Next Page at 3.
    void pagesFromGallery()
    {
        markInGallery(*m_fixture, m_pictures);
        QStringList labels;
        QList<bool> pictureShown;
        QPoint placed;
        QSize size;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            placed = dialog->pos();
            size = dialog->size();
            auto step = [&](IIToolButton* button) {
                if (button)
                    QTest::mouseClick(button, Qt::LeftButton);
                labels << dialog->pageLabel()->text();
                pictureShown << !dialog->pictureLabel()->pixmap(Qt::ReturnByValue).isNull();
            };
            step(nullptr);
            step(dialog->lastPageButton());
            step(dialog->nextPageButton());
            step(dialog->nextPageButton());
            step(dialog->nextPageButton());
            step(dialog->lastPageButton());
            saveShot(dialog, "ocr-dialog.png");
        }));
        QCOMPARE(labels, QStringList({"1/3", "1/3", "2/3", "3/3", "3/3", "2/3"}));
        QCOMPARE(pictureShown, QList<bool>({true, true, true, true, true, true}));
        // Centred as the window on the cursor's screen.
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        QCOMPARE(placed, QPoint(area.left() + (m_fixture->frame->width() - size.width()) / 2,
                                area.top() + (m_fixture->frame->height() - size.height()) / 2));
    }

    // Each opening starts from PDF and the gallery, whatever the last one left.
    void openingResets()
    {
        markInGallery(*m_fixture, m_pictures.mid(0, 2));
        QList<int> types;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            dialog->exportButtons().at(2)->click();
            types << dialog->exportType();
        }));
        m_fixture->frame->m_pImgListWidget->imageList()->setAllSelected(false);
        QString label;
        bool pictureEmpty = false;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            types << dialog->exportType();
            types << int(dialog->exportButtons().at(0)->isChecked());
            label = dialog->pageLabel()->text();
            pictureEmpty = dialog->pictureLabel()->pixmap(Qt::ReturnByValue).isNull();
        }));
        QCOMPARE(types, QList<int>({2, 0, 1}));
        QCOMPARE(label, QString());
        QVERIFY(pictureEmpty);
    }

    // Import replaces the pages; the filter offers every suffix in both cases; a cancelled
    // import leaves no pictures.
    void importFiles()
    {
        DialogScript script;
        script.answer({m_pictures[2], m_pictures[0]});
        script.answer({});
        QStringList labels;
        QStringList files;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
            labels << dialog->pageLabel()->text();
            files = dialog->pictureFiles();
            QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
            labels << dialog->pageLabel()->text();
            files << QString::number(dialog->pictureFiles().size());
        }));
        QCOMPARE(labels, QStringList({"1/2", ""}));
        QCOMPARE(files, QStringList({m_pictures[2], m_pictures[0], "0"}));
        QCOMPARE(script.requests.size(), 2);
        QCOMPARE(script.requests[0].caption, QString("Open Picture"));
        // Pictures are looked for in the photo folder, never in the working directory.
        QCOMPARE(script.requests[0].directory, QDir::cleanPath(IConfigureService::instance()->photoPath()) + "/");
        const QStringList patterns = script.requests[0].filter.split(' ');
        for (const char* pattern : {"*.jpg", "*.JPG", "*.jpeg", "*.JPEG", "*.png", "*.PNG", "*.bmp", "*.BMP", "*.tiff",
                                    "*.TIFF", "*.tif", "*.TIF"})
            QVERIFY2(patterns.contains(pattern), pattern);
    }

    // Both dialogs start in the folder last used: the pictures' one (shared with the gallery's
    // Import) in the photo folder at first, the documents' one in the documents folder (the home
    // folder while there is none); a remembered folder that is gone counts as none. The folders
    // are stored at once.
    void dialogsStartInRememberedFolders()
    {
        const QString pictures = m_dir.filePath("Scans/");
        const QString documents = m_dir.filePath("Texte 2024/");
        QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(documents));
        const QString picture = writePicture(pictures + "page.png", QSize(64, 48), Qt::blue);
        const QString usualDocuments = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString firstDocuments = (QFileInfo(usualDocuments).isDir() ? usualDocuments : QDir::homePath()) + "/";
        const QString photo = QDir::cleanPath(IConfigureService::instance()->photoPath()) + "/";
        g_ocrLanguages = QStringList{"English"};

        BoxAnswerer boxes;
        DialogScript script;
        script.answer({picture});           // first import
        script.answer({documents + "one"}); // first document
        script.answer({picture});           // second import
        script.answer({documents + "two"}); // second document
        for (int run = 0; run < 2; ++run) {
            QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
                languageBox(dialog, "English")->setChecked(true);
                QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
                QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
            }));
        }
        QCOMPARE(script.requests.size(), 4);
        QCOMPARE(script.requests[0].directory, photo);
        QCOMPARE(script.requests[1].directory, firstDocuments);
        QCOMPARE(script.requests[2].directory, pictures);
        QCOMPARE(script.requests[3].directory, documents);
        QCOMPARE(g_fileDialogPath, pictures);
        QCOMPARE(g_ocrDocumentPath, documents);

        // Stored at once.
        QCOMPARE(IConfigureService::instance()->value("other/filedialog").toString(), pictures);
        QCOMPARE(IConfigureService::instance()->value(kOcrDocumentPathKey).toString(), documents);

        // A remembered folder that is gone: the first folders again.
        QVERIFY(QDir(pictures).removeRecursively() && QDir(documents).removeRecursively());
        DialogScript again;
        again.answer({});
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
        }));
        markInGallery(*m_fixture, m_pictures.mid(0, 1));
        again.answer({});
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            languageBox(dialog, "English")->setChecked(true);
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        }));
        QCOMPARE(again.requests.size(), 2);
        QCOMPARE(again.requests[0].directory, photo);
        QCOMPARE(again.requests[1].directory, firstDocuments);
    }

    // The row of the user-interface language comes first; the others keep the table order.
    void languageOrder_data()
    {
        QTest::addColumn<QString>("languageId");
        QTest::addColumn<QString>("first");
        QTest::newRow("German") << "1031" << "German";
        QTest::newRow("English") << "1033" << "English";
        QTest::newRow("Chinese") << "2052" << "ChinesePRC";
        QTest::newRow("Dutch has no row") << "1043" << "English";
    }
    void languageOrder()
    {
        QFETCH(QString, languageId);
        QFETCH(QString, first);
        const QString kept = g_languageId;
        g_languageId = languageId;
        IOcrFrame dialog(qApp, m_fixture->frame.get());
        g_languageId = kept;
        const QStringList shown = shownLanguages(&dialog);
        QCOMPARE(shown.size(), 34);
        QCOMPARE(shown.first(), first);
        QStringList rest = shown.mid(1);
        QStringList table;
        for (QCheckBox* box : dialog.languageBoxes())
            table << box->property("lang").toString();
        table.removeOne(first);
        QCOMPARE(rest, table);
        QCOMPARE(dialog.languageBoxes().at(1)->text(), QString("Chinese (Simplified)"));
    }

    // The table's Chinese is the engine's Simplified Chinese: every language names it so, and the
    // list gives the name its whole width.
    void simplifiedChineseNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("source") << "" << "Chinese (Simplified)";
        QTest::newRow("English") << "1033" << "Chinese (Simplified)";
        QTest::newRow("Traditional Chinese") << "1028" << QString::fromUtf8("簡體中文");
        QTest::newRow("Simplified Chinese") << "2052" << QString::fromUtf8("简体中文");
        QTest::newRow("German") << "1031" << "Chinesisch (vereinfacht)";
        QTest::newRow("Spanish") << "1034" << "Chino (simplificado)";
        QTest::newRow("French") << "1036" << QString::fromUtf8("Chinois (simplifié)");
        QTest::newRow("Italian") << "1040" << "Cinese (semplificato)";
        QTest::newRow("Korean") << "1042" << QString::fromUtf8("중국어(간체)");
        QTest::newRow("Dutch") << "1043" << "Chinees (vereenvoudigd)";
        QTest::newRow("Turkish") << "1055" << QString::fromUtf8("Çince (Basitleştirilmiş)");
    }
    void simplifiedChineseNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QTranslator translator;
        QVERIFY2(installLanguage(translator, language), qPrintable(languageFile(language)));
        IOcrFrame dialog(qApp, m_fixture->frame.get());
        QCoreApplication::removeTranslator(&translator);
        QCheckBox* chinese = languageBox(&dialog, "ChinesePRC");
        QVERIFY(chinese);
        QCOMPARE(chinese->text(), name);
        // The engine's names stay as they were: one Chinese, the simplified one.
        QCOMPARE(shownLanguages(&dialog).filter("Chinese"), QStringList{"ChinesePRC"});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int needed = chinese->sizeHint().width();
        QVERIFY2(needed <= chinese->width(), qPrintable(QString("needs %1, has %2").arg(needed).arg(chinese->width())));
        dialog.hide();
    }

    // At most two languages through clicks: a third is undone at once; the kept ones are stored
    // in table order; settings with more check them all.
    void twoLanguages()
    {
        g_ocrLanguages = QStringList{"Japanese", "English", "Korean"};
        IOcrFrame dialog(qApp, m_fixture->frame.get());
        QCOMPARE(dialog.checkedLanguages(), QString("English,Japanese,Korean"));
        languageBox(&dialog, "Korean")->click();
        QCOMPARE(dialog.checkedLanguages(), QString("English,Japanese"));
        QCOMPARE(g_ocrLanguages, QStringList({"English", "Japanese"}));
        languageBox(&dialog, "German")->click();
        QVERIFY(!languageBox(&dialog, "German")->isChecked());
        QCOMPARE(g_ocrLanguages, QStringList({"English", "Japanese"}));
        languageBox(&dialog, "English")->click();
        languageBox(&dialog, "Japanese")->click();
        QCOMPARE(g_ocrLanguages, QStringList{QString()});
        // A later dialog made from that setting checks nothing.
        IOcrFrame later(qApp, m_fixture->frame.get());
        QCOMPARE(later.checkedLanguages(), QString());
    }

    // Start without pictures or without a language: the message, nothing started, still open.
    void startRefused_data()
    {
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("message");
        QTest::newRow("no picture") << false << QStringList{"English"} << "Please import a picture for parsing.";
        QTest::newRow("no language") << true << QStringList{""} << "Please select a language for parsing.";
        QTest::newRow("neither") << false << QStringList{""} << "Please import a picture for parsing.";
    }
    void startRefused()
    {
        QFETCH(bool, pictures);
        QFETCH(QStringList, languages);
        QFETCH(QString, message);
        const QStringList kept = g_ocrLanguages;
        // The window's own dialog keeps its boxes: check them as the setting says.
        if (pictures)
            markInGallery(*m_fixture, m_pictures.mid(0, 1));
        DialogScript script;
        BoxAnswerer boxes;
        bool stillOpen = false;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            for (QCheckBox* box : dialog->languageBoxes())
                box->setChecked(languages.contains(box->property("lang").toString()));
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
            stillOpen = dialog->isVisible();
        }));
        g_ocrLanguages = kept;
        QCOMPARE(boxes.texts, QStringList{message});
        QVERIFY(stillOpen);
        QVERIFY(script.requests.isEmpty());
        QVERIFY(!calls().join('\n').contains("AddImageFile"));
    }

    // The save chooser's filter follows the export choice; the suffix is appended when
    // missing; a taken name gets the next number; one request reaches the engine and the
    // success message follows.
    void startRequest_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("format");
        QTest::newRow("PDF") << 0 << "scan" << "(*.pdf)" << "scan.pdf" << 4;
        QTest::newRow("WORD") << 1 << "scan" << "(*.docx)" << "scan.docx" << 8;
        QTest::newRow("EXCEL, dotted name") << 2 << "scan.v2" << "(*.xls)" << "scan.v2.xls" << 3;
        QTest::newRow("TEXT, upper-case suffix") << 3 << "scan.TXT" << "(*.txt)" << "scan.TXT" << 6;
        QTest::newRow("TEXT, taken name") << 3 << "taken.txt" << "(*.txt)" << "taken_1.txt" << 6;
    }
    void startRequest()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(int, format);
        g_ocrLanguages = QStringList{"English", "German"};
        const QString folder = m_dir.filePath("out");
        QVERIFY(QDir().mkpath(folder));
        QFile taken(folder + "/taken.txt");
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        markInGallery(*m_fixture, m_pictures.mid(1, 2));
        DialogScript script;
        script.answer({folder + "/" + typed});
        BoxAnswerer boxes;
        boxes.shot = "ocr-success.png";
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            for (QCheckBox* box : dialog->languageBoxes())
                box->setChecked(g_ocrLanguages.contains(box->property("lang").toString()));
            dialog->exportButtons().at(type)->click();
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        }));
        QCOMPARE(script.requests.size(), 1);
        QCOMPARE(script.requests[0].kind, FileDialogs::Request::SaveFile);
        QCOMPARE(script.requests[0].caption, QString("Save"));
        QCOMPARE(script.requests[0].filter, filter);
        // The text goes to the user's documents folder (the home folder while there is none).
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(script.requests[0].directory, (QFileInfo(documents).isDir() ? documents : QDir::homePath()) + "/");
        QVERIFY(!m_fixture->frame->findChild<IOcrFrame*>()->isVisible());
        QVERIFY(!IOcrProgressBar::instance()->isVisible());
        // The message names the document written.
        QCOMPARE(boxes.texts, QStringList{"Text recognition succeeded. The document is saved as:\n" + folder + "/"
                                          + written});
        const QStringList log = calls();
        QVERIFY2(log.contains(QString("Export %1/%2 %3 %3").arg(folder, written).arg(format)), qPrintable(log.join('\n')));
        QCOMPARE(log.filter("SetLanguages").value(0), QString("SetLanguages English,German"));
        QCOMPARE(log.filter("AddImageFile").size(), 2);
        QVERIFY(log.filter("AddImageFile").at(0).contains(m_pictures[1]));
    }

    // A cancelled save chooser: no request, the dialog stays open with its pages and choices.
    void cancelledSave()
    {
        markInGallery(*m_fixture, m_pictures);
        DialogScript script;
        script.answer({});
        bool open = false;
        QString label;
        int type = -1;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            QTest::mouseClick(dialog->nextPageButton(), Qt::LeftButton);
            dialog->exportButtons().at(1)->click();
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
            open = dialog->isVisible();
            label = dialog->pageLabel()->text();
            type = dialog->exportType();
        }));
        QVERIFY(open);
        QCOMPARE(label, QString("2/3"));
        QCOMPARE(type, 1);
        QCOMPARE(script.requests.size(), 1);
        QVERIFY(!calls().join('\n').contains("AddImageFile"));
    }

    // The engine's error closes the progress dialog and is shown; a failed export names the file.
    void engineError()
    {
        g_ocrLanguages = QStringList{"English"};
        failAt("Export");
        markInGallery(*m_fixture, m_pictures.mid(0, 1));
        DialogScript script;
        script.answer({m_dir.filePath("failing")});
        BoxAnswerer boxes;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            languageBox(dialog, "English")->setChecked(true);
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        }));
        const QString expected = IOcrEngine::exportError(m_dir.filePath("failing.pdf"), "fake failure in Export");
        QCOMPARE(boxes.texts, QStringList{expected});
        QVERIFY(!IOcrProgressBar::instance()->isVisible());
    }

    // A document under a regular file or on a disk with no free block: the box says why at
    // once, and no picture reaches the engine.
    void outputNotWritable_data()
    {
        QTest::addColumn<QString>("typed");  // under the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("under a regular file") << "plain.txt/scan" << "A part of the path is a file, not a folder.";
        QTest::newRow("full disk") << "full/scan" << "The disk is full.";
    }
    void outputNotWritable()
    {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        g_ocrLanguages = QStringList{"English"};
        QFile plain(m_dir.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        std::unique_ptr<FullFolder> full;
        if (typed.startsWith("full/")) {
            full = std::make_unique<FullFolder>(m_dir.filePath("full"));
            if (!full->isFull())
                QSKIP("no full disk can be made here (a tmpfs needs root)");
        }
        markInGallery(*m_fixture, m_pictures.mid(0, 2));
        DialogScript script;
        script.answer({m_dir.filePath(typed)});
        BoxAnswerer boxes;
        boxes.shot = QString("ocr-output-%1.png").arg(QString(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            languageBox(dialog, "English")->setChecked(true);
            QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
        }));
        QCOMPARE(boxes.texts,
                 QStringList{"The OCR result " + m_dir.filePath(typed + ".pdf") + " was not written: " + reason});
        QVERIFY(!IOcrProgressBar::instance()->isVisible());
        QVERIFY2(calls().filter("AddImageFile").isEmpty(), qPrintable(calls().join('\n')));
    }

    // The language list: its names stand out from its background (WCAG AA, 4.5:1), and a
    // checked mark is filled so that it stands out (3:1) where an unchecked one shows its rim.
    void languageListReadable()
    {
        double namesContrast = 0;
        QString background;
        double checkedShare = 0;
        double uncheckedShare = 0;
        QVERIFY(runOcrDialog(*m_fixture, [&](IOcrFrame* dialog) {
            if (!QTest::qWaitForWindowExposed(dialog, 10000))
                return;
            QCheckBox* checked = languageBox(dialog, "English");
            QCheckBox* unchecked = languageBox(dialog, "ChinesePRC");
            checked->setChecked(true);
            unchecked->setChecked(false);
            // As the screen shows it, over the dark window.
            QImage shown(dialog->size(), QImage::Format_RGB32);
            shown.fill(Qt::black);
            {
                QPainter painter(&shown);
                painter.drawPixmap(0, 0, dialog->grab());
            }
            saveShot(dialog, "ocr-languages.png");
            QListWidget* list = dialog->languageList();
            const QRect listRect(list->viewport()->mapTo(dialog, QPoint(0, 0)), list->viewport()->size());
            const QColor common = commonest(shown, listRect);
            background = common.name();
            namesContrast = contrast(Qt::white, common);
            auto markShare = [&](QCheckBox* box) {
                QStyleOptionButton option;
                option.initFrom(box);
                const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
                return standingOut(shown, mark.translated(box->mapTo(dialog, QPoint(0, 0))), common, 3.0);
            };
            checkedShare = markShare(checked);
            uncheckedShare = markShare(unchecked);
        }));
        QVERIFY2(namesContrast >= 4.5, qPrintable(QString("white names on %1: %2:1").arg(background).arg(namesContrast)));
        QVERIFY2(checkedShare >= 0.6, qPrintable(QString("checked mark: %1 stands out").arg(checkedShare)));
        QVERIFY2(uncheckedShare > 0.1 && uncheckedShare < 0.5,
                 qPrintable(QString("unchecked mark: %1 stands out").arg(uncheckedShare)));
    }

    // The progress dialog: centred on the whole desktop, at 0 at every opening, moved by the
    // engine's values, its percentage as the program's language writes it.
    void progressDialog_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "1033" << "60%";
        QTest::newRow("German") << "1031" << QString::fromUtf8("60\u00a0%");
        QTest::newRow("Turkish") << "1055" << "%60";
    }
    void progressDialog()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        const QString before = g_languageId;
        g_languageId = language;
        const auto restore = qScopeGuard([&] { g_languageId = before; });
        IOcrProgressBar* bar = IOcrProgressBar::instance();
        QList<int> opened;
        QString shown;
        for (int run = 0; run < 2; ++run) {
            QTimer::singleShot(0, bar, [&] {
                opened << bar->progressBar()->value();
                bar->setProgress(60);
                opened << bar->progressBar()->value();
                shown = bar->progressBar()->text();
                if (run == 0)
                    saveShot(bar, qPrintable("ocr-progress-" + language + ".png"));
                bar->showFrame(false);
            });
            bar->showFrame(true);
        }
        QCOMPARE(opened, QList<int>({0, 60, 0, 60}));
        QCOMPARE(shown, text);
        QRect desktop;
        for (const QScreen* screen : QGuiApplication::screens())
            desktop = desktop.united(screen->geometry());
        QCOMPARE(bar->pos(), QPoint((desktop.width() - bar->width()) / 2, (desktop.height() - bar->height()) / 2));
        QCOMPARE(bar->progressBar()->size(), QSize(250, 30));
    }
};

int main(int argc, char** argv)
{
    BarsApplication app("Lumadesk", argc, argv);
    TestOcrFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ocrframe.moc"

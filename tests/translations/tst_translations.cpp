// The compiled translations beside the program: one Lang/<id>.qm for every language of the
// settings dialog; each loads, carries every translation of its .ts file, translates the bars'
// texts (not copies of the English), leaves the texts that stay untranslated alone, writes no
// Chinese outside the two Chinese languages, and uses only characters that the program's UI font
// families draw.
#include <memory>
#include <vector>

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "fontcachereset.h"
#include "testlanguage.h"
#include "customui/icaptureframe.h"
#include "customui/imsgbox.h"
#include "customui/iparameterframe.h"
#include "customui/isettingframe.h"
#include "customui/itimercapturecontrolframe.h"
#include "customui/itimercaptureframe.h"
#include "customui/ivideorecordmsgbox.h"
#include "customui/scaledfont.h"
#include "customui/uifontfamilies.h"
#include "customui/uiscale.h"

namespace {

// One entry of a .ts file. Context and source together are the key a QTranslator is asked with;
// the translation is the answer expected from it.
struct TsMessage
{
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

// What readTs found. Language and messages stay empty when the file can't be opened, so users must
// check for that before they loop over the messages.
struct TsFile
{
    QString language;
    QList<TsMessage> messages;
};

// Reads the elements as a flat stream and relies on their order in the file: a context's name
// comes before its messages, a source before its translation. An entry is stored when its
// translation element is reached. Broken XML ends the loop early and leaves the entries read so
// far.
TsFile readTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ts;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        // False means that an end tag came next, not that the file is over, so the loop goes on to
        // the next sibling or parent.
        if (!xml.readNextStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("TS")) {
            ts.language = xml.attributes().value("language").toString();
        } else if (name == QLatin1String("name")) {
            // Holds for all the messages that follow, until the next name element replaces it.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts from a blank entry, so nothing of the message before can remain in this one.
            message = TsMessage();
            message.context = context;
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            message.translation = xml.readElementText();
            ts.messages << message;
        }
    }
    return ts;
}

// Points into the source tree, whose path is built in as a string literal, so the tests need the
// sources in place when they run.
QString tsPath(const QString& id)
{
    return QStringLiteral(LUMADESK_SOURCE_DIR "/translations/") + id + ".ts";
}

// The settings dialog's language list: id and Qt locale of its .ts file.
const QList<QPair<QString, QString>> kLanguages{
    {"2052", "zh_CN"}, {"1028", "zh_TW"}, {"1033", "en_US"}, {"1034", "es_ES"}, {"1031", "de_DE"},
    {"1042", "ko_KR"}, {"1036", "fr_FR"}, {"1040", "it_IT"}, {"1043", "nl_NL"}, {"1055", "tr_TR"}};

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    // Sets the scale factors before any dialog is built, so the button widths and fonts measured
    // later rest on one fixed scale.
    void initTestCase()
    {
        g_scale = g_scaleX = g_scaleY = 1.0;
        installUiFontFamilies(QString());
    }

    // The dialog offers exactly the languages that have a translation file.
    void everyOfferedLanguageHasItsFile()
    {
        ISettingFrame dialog(nullptr, nullptr);
        QStringList offered;
        for (const ISettingFrame::LanguageEntry& entry : dialog.languages())
            offered << entry.first;
        QStringList known;
        for (const auto& language : kLanguages)
            known << language.first;
        // Compares the order as well as the ids: a language moved within the dialog's list needs
        // the same move in kLanguages.
        QCOMPARE(offered, known);
        for (const QString& id : offered) {
            QVERIFY2(QFile::exists(tsPath(id)), qPrintable(tsPath(id)));
            // The leading :: is needed, since inside this class the plain name means the test slot
            // languageFile, which takes no id.
            QVERIFY2(QFile::exists(::languageFile(id)), qPrintable(::languageFile(id)));
        }
    }

    // One row per language. Other tests call this function for their own rows, so a column added
    // here reaches them too.
    void languageFile_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("locale");
        for (const auto& language : kLanguages)
            QTest::newRow(qPrintable(language.first)) << language.first << language.second;
    }

    // The .qm loads and answers every text of its .ts file with that file's translation.
    void languageFile()
    {
        QFETCH(QString, id);
        QFETCH(QString, locale);
        const TsFile ts = readTs(tsPath(id));
        QCOMPARE(ts.language, locale);
        // Without a lower bound, a file read as empty or nearly empty would let the loop below
        // pass with little or nothing checked.
        QVERIFY(ts.messages.size() > 100);

        QTranslator translator;
        QVERIFY2(translator.load(::languageFile(id)), qPrintable(::languageFile(id)));
        QCOMPARE(translator.language(), locale);
        QVERIFY(!translator.isEmpty());
        int copies = 0;
        for (const TsMessage& m : ts.messages) {
            const QString what = QString("%1 \"%2\"").arg(m.context, m.source);
            QVERIFY2(!m.unfinished && !m.translation.isEmpty(), qPrintable("unfinished: " + what));
            // Asks the translator itself, not the application: an unknown text comes back empty
            // instead of as its source, and so differs from the translation, which was just
            // checked not to be empty.
            const QString answer = translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData());
            QVERIFY2(answer == m.translation,
                     qPrintable(QString("%1 gives \"%2\", the .ts file \"%3\" (stale .qm?)").arg(what, answer, m.translation)));
            // Counts the texts left as they are. The limit below is under a tenth: with 300
            // messages, 29 copies pass (290 < 300) and 30 fail.
            if (m.translation == m.source)
                ++copies;
        }
        // English keeps its texts; every other language translates nearly all of them (a few
        // words are the same in both, such as "OK" or "Video", and the firm's name stays).
        if (id != QLatin1String("1033"))
            QVERIFY2(copies * 10 < ts.messages.size(), qPrintable(QString("%1 texts left English").arg(copies)));
    }

    void barTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zh_CN right bar") << "2052" << "IRightToolBar" << "Rotate" << QString::fromUtf8("旋转");
        QTest::newRow("zh_TW camera bar") << "1028" << "ICameraToolBar" << "Resolution" << QString::fromUtf8("解析度");
        QTest::newRow("en camera bar") << "1033" << "ICameraToolBar" << "Snap" << "Snap";
        QTest::newRow("es board bar") << "1034" << "IBoardToolBar" << "Eraser" << "Borrador";
        QTest::newRow("de right bar") << "1031" << "IRightToolBar" << "Board" << "Tafel";
        QTest::newRow("ko camera bar") << "1042" << "ICameraToolBar" << "Magnifier" << QString::fromUtf8("돋보기");
        QTest::newRow("fr board bar") << "1036" << "IBoardToolBar" << "Pencil" << "Crayon";
        QTest::newRow("it right bar") << "1040" << "IRightToolBar" << "Zoom-in" << "Ingrandisci";
        QTest::newRow("nl camera bar") << "1043" << "ICameraToolBar" << "Freeze" << "Bevriezen";
        QTest::newRow("tr board bar") << "1055" << "IBoardToolBar" << "Shape" << QString::fromUtf8("Şekil");
        // The source text is Chinese here, so English needs a real translation too and can't
        // simply show its sources.
        QTest::newRow("en shutter sound") << "1033" << "ICaptureModeFrame" << QString::fromUtf8("拍照提示音") << "Shutter sound";
        QTest::newRow("de camera preset") << "1031" << "IVideoRecordFrame" << QString::fromUtf8("自动判断")
                                          << "Automatisch erkennen";
        QTest::newRow("zh_TW debug title") << "1028" << "IDebugFrame" << QString::fromUtf8("Corvan 专属调试框 --- XMPP")
                                           << QString::fromUtf8("Corvan 專屬偵錯視窗 --- XMPP");
        // Source and expected text are the same. QCoreApplication::translate falls back on the
        // source, so the row holds with or without an entry in the file; it fails when the file
        // gives another text.
        QTest::newRow("zh_CN export stays") << "2052" << "IDebugFrame" << QString::fromUtf8("导出")
                                            << QString::fromUtf8("导出");
        QTest::newRow("title stays in German") << "1031" << "QObject" << "Norvalt Lumadesk" << "Norvalt Lumadesk";
    }

    // A text of each bar through the installed translator, as the program sees it.
    void barTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QTranslator translator;
        QVERIFY(translator.load(::languageFile(id)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString answer = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
        // The answer is already taken. Removing the translator comes before the comparison because
        // a failed QCOMPARE returns at once.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(answer, expected);
    }

    // The texts shown as they stand are in no translation file: the camera bar's "PDF", the
    // network camera's name.
    void untranslatedTextsStay_data() { languageFile_data(); }
    // An empty answer from the translator means that it has no entry; the application then shows
    // the source text unchanged. Asking through QCoreApplication would return the source and hide
    // the difference.
    void untranslatedTextsStay()
    {
        QFETCH(QString, id);
        QTranslator translator;
        QVERIFY(translator.load(::languageFile(id)));
        for (const char* context : {"ICameraToolBar", "IMainTitleWidget", "MainFrame", "QObject"}) {
            QVERIFY(translator.translate(context, "PDF").isEmpty());
            QVERIFY(translator.translate(context, "Pellarin WIFI").isEmpty());
        }
    }

    // Languages other than Chinese answer every text, Chinese sources included, without a Chinese
    // character.
    void noChineseOutsideChinese_data()
    {
        QTest::addColumn<QString>("id");
        // The locale decides, not the id: zh_CN and zh_TW drop out, which leaves eight of the ten
        // languages.
        for (const auto& language : kLanguages) {
            if (!language.second.startsWith("zh_"))
                QTest::newRow(qPrintable(language.first)) << language.first;
        }
    }
    // Collects every offending text before it fails, so one run lists them all. A text without an
    // answer passes here, being empty; languageFile is the test that catches it.
    void noChineseOutsideChinese()
    {
        QFETCH(QString, id);
        QTranslator translator;
        QVERIFY(translator.load(::languageFile(id)));
        QStringList chinese;
        for (const TsMessage& m : readTs(tsPath(id)).messages) {
            const QString answer = translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData());
            // Goes by whole code points, so a rare character stored as a surrogate pair is judged
            // as one. The Han script doesn't include Hangul, so Korean texts pass as long as they
            // hold no Chinese characters.
            for (const uint c : answer.toUcs4()) {
                if (QChar::script(c) == QChar::Script_Han) {
                    chinese << QString("%1 \"%2\": \"%3\"").arg(m.context, m.source, answer);
                    break;
                }
            }
        }
        QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join("; ")));
    }

    // The dialogs' fixed-width text buttons hold their translated texts whole. (The permission
    // box sizes its button to the text when it shows.)
    void textButtonsHoldTheirTexts_data() { languageFile_data(); }
    // Builds the dialogs under each language without showing them, then measures the text of every
    // fixed-width button with the button's own font.
    void textButtonsHoldTheirTexts()
    {
        QFETCH(QString, id);
        QTranslator translator;
        QVERIFY(translator.load(::languageFile(id)));
        // Has to come before the dialogs are made, since the texts they set while being built are
        // looked up at that moment.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The widgets have no parent, so this list owns them and deletes them when the test
        // returns, also after a failed check.
        std::vector<std::unique_ptr<QWidget>> widgets;
        for (int type : {0, 1, 2, 3, 4, 5})
            widgets.emplace_back(new IMsgBox("text", type, "title"));
        widgets.emplace_back(new IVideoRecordMsgBox);
        widgets.emplace_back(new ITimerCaptureFrame(nullptr, nullptr));
        widgets.emplace_back(new ITimerCaptureControlFrame(nullptr, nullptr));
        widgets.emplace_back(new IParameterFrame(nullptr, nullptr));
        widgets.emplace_back(new ICaptureFrame(nullptr, nullptr));
        widgets.emplace_back(new ISettingFrame(nullptr, nullptr));
        QStringList cut;
        for (const auto& widget : widgets) {
            for (QToolButton* button : widget->findChildren<QToolButton*>()) {
                // Equal limits mark a width that can't grow. Buttons without text or with room to
                // stretch are passed over, as no text can be cut there for this reason.
                if (button->text().isEmpty() || button->minimumWidth() != button->maximumWidth())
                    continue;
                const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
                // A text that needs 70 pixels in a button of 64 is reported, an exact fit passes.
                // The margins of the button's style are not counted.
                if (needed > button->width())
                    cut << QString("%1 \"%2\" needs %3 of %4").arg(widget->metaObject()->className(), button->text())
                               .arg(needed).arg(button->width());
            }
        }
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    // Every character of every translation has a glyph in the UI font families of its language
    // (no missing-glyph boxes), Chinese, Korean and Turkish included.
    void everyCharacterHasAGlyph_data() { languageFile_data(); }
    void everyCharacterHasAGlyph()
    {
        QFETCH(QString, id);
        installUiFontFamilies(id);
        // Fonts resolved for an earlier language must not be reused, or this row would check the
        // wrong families.
        QVERIFY(resetFontCache());
        // The checks below return from the middle of the loops when they fail. The guard puts the
        // families back on every way out, so later tests don't run with this language's fonts.
        auto reset = qScopeGuard([] {
            installUiFontFamilies(QString());
            resetFontCache();
        });
        const QStringList families = uiFontFamilies(id);
        for (const QFont& ui : {scaledFont(12, 50), scaledFont(12, 75)}) {
            for (const TsMessage& m : readTs(tsPath(id)).messages) {
                // A line feed has no glyph of its own, so it is laid out as a blank and can't be
                // mistaken for a missing character.
                QTextLayout layout(QString(m.translation).replace('\n', ' '), ui);
                layout.beginLayout();
                // A single line without a set width takes the whole text, so no character escapes
                // the check.
                layout.createLine();
                layout.endLayout();
                // Text that needs several fonts comes back as several runs, each with the font
                // really used, so a silent switch to a fallback font shows up here.
                for (const QGlyphRun& run : layout.glyphRuns()) {
                    const QString family = run.rawFont().familyName();
                    // A fallback font outside the list fails even if it has the glyph, because the
                    // text would then depend on the fonts of the machine.
                    QVERIFY2(families.contains(family, Qt::CaseInsensitive),
                             qPrintable(QString("\"%1\" drawn in %2").arg(m.translation, family)));
                    // Glyph 0 is the one a font draws for a character it doesn't have, usually an
                    // empty box.
                    QVERIFY2(!run.glyphIndexes().contains(0),
                             qPrintable(QString("\"%1\" lacks a glyph in %2").arg(m.translation, family)));
                }
            }
        }
    }

    void timedCaptureUnits_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("pages");
        QTest::newRow("en") << "1033" << "S" << "P";
        QTest::newRow("de") << "1031" << "Sek." << "Seiten";
        QTest::newRow("zh_TW") << "1028" << QString::fromUtf8("秒") << QString::fromUtf8("張");
        QTest::newRow("ko") << "1042" << QString::fromUtf8("초") << QString::fromUtf8("장");
    }

    // The timed-capture dialog names its units, seconds and pages, in the language.
    void timedCaptureUnits()
    {
        QFETCH(QString, id);
        QFETCH(QString, seconds);
        QFETCH(QString, pages);
        QTranslator translator;
        QVERIFY(translator.load(::languageFile(id)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        ITimerCaptureFrame dialog(nullptr, nullptr);
        // The labels got their texts while the dialog was built, so they can still be read after
        // the translator is gone.
        QCoreApplication::removeTranslator(&translator);
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        // contains() on a string list compares whole entries: the English "S" needs a label that
        // reads just "S", and a longer text that starts with S doesn't count.
        QVERIFY2(texts.contains(seconds) && texts.contains(pages), qPrintable(texts.join(", ")));
    }
};

// The tests build widgets and lay out fonts, so they need a full QApplication and a platform
// plugin to run on, not just a core application.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

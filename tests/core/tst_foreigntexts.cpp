// The texts that do not come from our own translation files, in the chosen language: Qt's own
// file dialog (labels, buttons, column titles) and colour dialog (buttons) once the program's
// language loading has run, and the OCR engine's messages as the OCR dialog shows them. Saves a
// picture of the file dialog in each language for a look by eye (LUMADESK_SHOT_DIR).
#include <QAbstractItemModel>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include "mainframe/startup.h"
#include "ocr/enginemessages.h"
#include "service/iconfigureservice.h"

namespace {

void storeLanguage(const QString& id)
{
    // The settings object is destroyed at the end of this function, which writes the id out before
    // the caller goes on to loadLanguage().
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    settings.setValue("lang/langid", id);
}

// Works on its own copy, as remove() edits in place. Every ampersand goes but the rest stays:
// "&Save" gives "Save", and a Chinese "保存(&S)" gives "保存(S)", which is why expected texts below
// still hold a letter in brackets.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Qt's own dialog, as the program shows it where the desktop offers no native one.
struct SaveDialog
{
    // The tests construct this after loading the language, so that the texts are looked up with
    // the new translators in place.
    QFileDialog dialog;
    SaveDialog()
        : dialog(nullptr, "caption", QDir::tempPath(), "PDF (*.pdf)")
    {
        // The lookups below need Qt's own child widgets, which a native dialog would not have.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Makes the accepting button "Save" instead of "Open", as the expected button lists have
        // it.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    // The name must be the object name Qt gives one of the dialog's labels, since the found
    // pointer is used directly. The text comes with its mnemonic still in it.
    QString label(const char* name) const { return dialog.findChild<QLabel*>(name)->text(); }
    QStringList buttons() const
    {
        QStringList texts;
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>("buttonBox")->buttons())
            texts << withoutMnemonic(button->text());
        // The order of buttons in the box depends on the platform's layout, so sorting makes the
        // lists comparable. It goes by character code, not by alphabet: "Kaydet" comes before
        // "İptal", because İ (U+0130) is above K (U+004B). An expected list has to be written in
        // that same order.
        texts.sort();
        return texts;
    }
    // Titles are read from the model behind the detail view and stay in column order, so a changed
    // order fails the comparison too.
    QStringList columns() const
    {
        const QAbstractItemModel* model = dialog.findChild<QTreeView*>("treeView")->model();
        QStringList titles;
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
        return titles;
    }
};

} // namespace

// The tests share state that outlives each of them: the language id in the settings file and the
// translators installed in the application.
class TestForeignTexts : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after every test function and every data row, also a failed one, so each
    // starts from English.
    void cleanup()
    {
        storeLanguage("1033");
        loadLanguage(nullptr);
    }

    void fileDialogSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("lookIn");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("German") << "1031" << "Suchen in:" << "Dateiname:" << "Dateien des Typs:"
                                << QStringList{"Abbrechen", "Speichern"}
                                << QStringList{"Name", QString::fromUtf8("Größe"), "Typ", QString::fromUtf8("Änderungsdatum")};
        QTest::newRow("French") << "1036" << "Voir dans :" << "Nom de fichier :" << "Fichiers de type :"
                                << QStringList{"Annuler", "Enregistrer"}
                                << QStringList{"Nom", "Taille", "Type", QString::fromUtf8("Dernière modification")};
        QTest::newRow("Turkish") << "1055" << "Arama konumu:" << QString::fromUtf8("Dosya adı:")
                                 << QString::fromUtf8("Dosyaların türü:")
                                 << QStringList{QString::fromUtf8("Kaydet"), QString::fromUtf8("İptal")}
                                 << QStringList{"Ad", "Boyut", QString::fromUtf8("Tür"), QString::fromUtf8("Değiştirilme Tarihi")};
        QTest::newRow("Chinese simplified")
            << "2052" << QString::fromUtf8("查找范围：") << QString::fromUtf8("文件名称(N)：") << QString::fromUtf8("文件类型：")
            << QStringList{QString::fromUtf8("保存(S)"), QString::fromUtf8("取消")}
            << QStringList{QString::fromUtf8("名称"), QString::fromUtf8("体积"), QString::fromUtf8("类型"), QString::fromUtf8("修改日期")};
        QTest::newRow("Chinese traditional")
            << "1028" << QString::fromUtf8("尋找於：") << QString::fromUtf8("檔名(N)：") << QString::fromUtf8("檔案型態：")
            << QStringList{QString::fromUtf8("儲存(S)"), QString::fromUtf8("取消")}
            << QStringList{QString::fromUtf8("名稱"), QString::fromUtf8("大小"), QString::fromUtf8("型態"), QString::fromUtf8("修改日期")};
        QTest::newRow("English") << "1033" << "Look in:" << "File name:" << "Files of type:"
                                 << QStringList{"Cancel", "Save"}
                                 << QStringList{"Name", "Size", "Type", "Date Modified"};
    }

    // The stored language loaded as at start: the dialog's labels, buttons and column titles in it.
    void fileDialogSpeaksTheLanguage()
    {
        QFETCH(QString, id);
        QFETCH(QString, lookIn);
        QFETCH(QString, fileName);
        QFETCH(QString, fileType);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, columns);
        // loadLanguage() gets no id here, so the language reaches it through the settings file;
        // storing has to come first.
        storeLanguage(id);
        QVERIFY(loadLanguage(nullptr));
        SaveDialog save;
        QCOMPARE(save.label("lookInLabel"), lookIn);
        // Only this label is compared without its mnemonic; the other two must match exactly as Qt
        // gives them.
        QCOMPARE(withoutMnemonic(save.label("fileNameLabel")), fileName);
        QCOMPARE(save.label("fileTypeLabel"), fileType);
        QCOMPARE(save.buttons(), buttons);
        QCOMPARE(save.columns(), columns);
        const QString shots = qEnvironmentVariable("LUMADESK_SHOT_DIR");
        // Reached only when all comparisons above passed, since a failed QCOMPARE returns from the
        // function. The result of save() is not checked, so a picture that cannot be written does
        // not fail the test.
        if (!shots.isEmpty())
            save.dialog.grab().save(shots + "/filedialog-" + id + ".png");
    }

    // The colour pop-up's custom colour opens Qt's colour dialog: its standard buttons too.
    void colourDialogButtons()
    {
        storeLanguage("1031");
        QVERIFY(loadLanguage(nullptr));
        QColorDialog dialog;
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        QStringList texts;
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            texts << withoutMnemonic(button->text());
        texts.sort();
        // "OK" reads the same in English; "Abbrechen" is the text that shows the German catalogue
        // is in use.
        QCOMPARE(texts, (QStringList{"Abbrechen", "OK"}));
    }

    // A second language replaces the first one's Qt texts (the settings dialog's change of
    // language ends in a new start, which loads it the same way).
    void laterLanguageReplacesTheFirst()
    {
        // Calls the Qt part directly, without the settings file. The dialog is built only after
        // the second call, so its texts must be Italian.
        QVERIFY(loadQtTranslation("1031"));
        QVERIFY(loadQtTranslation("1040"));
        SaveDialog save;
        QCOMPARE(save.label("lookInLabel"), QString("Cerca in:"));
        QCOMPARE(save.buttons(), (QStringList{"Annulla", "Salva"}));
    }

    // Every offered language finds Qt's catalogue; an id outside the list falls back to English.
    void everyLanguageHasQtTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("locale");
        for (const auto& row : QList<QPair<QString, QString>>{{"2052", "zh_CN"}, {"1028", "zh_TW"}, {"1033", "en_US"},
                                                             {"1034", "es_ES"}, {"1031", "de_DE"}, {"1042", "ko_KR"},
                                                             {"1036", "fr_FR"}, {"1040", "it_IT"}, {"1043", "nl_NL"},
                                                             {"1055", "tr_TR"}, {"1049", "en_US"}, {"x", "en_US"}})
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }
    void everyLanguageHasQtTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, locale);
        QCOMPARE(qtLocaleName(id), locale);
        QVERIFY(loadQtTranslation(id));
        // translate() hands back the source text when no translator knows it, so a catalogue
        // without this text would leave "Cancel".
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        // Compares two truth values: for "1031" both are false, as the word must differ from
        // English; for "1049", expected as en_US, both are true.
        QCOMPARE(cancel == QLatin1String("Cancel"), locale.startsWith("en_"));
    }

    void engineMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The English sentence as the engine words it; %1 takes the language name and %2 the
        // package.
        const QString missing("The recognition model for %1 is not installed; install the Debian package %2.");
        QTest::newRow("model missing")
            << missing.arg("Japanese", "tesseract-ocr-jpn")
            << QString::fromUtf8("Das Erkennungsmodell für Japanisch ist nicht installiert; installieren Sie das "
                                 "Debian-Paket tesseract-ocr-jpn.");
        // Two sentences joined by one space: each has to be translated, with its own language name
        // and package.
        QTest::newRow("two models missing")
            << missing.arg("Japanese", "tesseract-ocr-jpn") + " " + missing.arg("Greek", "tesseract-ocr-ell")
            << QString::fromUtf8("Das Erkennungsmodell für Japanisch ist nicht installiert; installieren Sie das "
                                 "Debian-Paket tesseract-ocr-jpn. Das Erkennungsmodell für Griechisch ist nicht "
                                 "installiert; installieren Sie das Debian-Paket tesseract-ocr-ell.");
        // The package list, comma included, has to come through as one piece.
        QTest::newRow("model broken")
            << "The recognition model could not be loaded; reinstall the Debian package tesseract-ocr-eng, tesseract-ocr-deu"
            << "Das Erkennungsmodell konnte nicht geladen werden; installieren Sie das Debian-Paket "
               "tesseract-ocr-eng, tesseract-ocr-deu erneut.";
        // The path holds a space, which must not cut it short.
        QTest::newRow("picture unread") << "Cannot read the picture /tmp/a b.png"
                                        << "Das Bild /tmp/a b.png kann nicht gelesen werden.";
        QTest::newRow("picture too large")
            << "The picture is too large (30000 x 20000 pixels): /tmp/big.png"
            << QString::fromUtf8("Das Bild ist zu groß (30000 x 20000 Pixel): /tmp/big.png");
        // Anything else comes as it is, also a known sentence with more around it.
        QTest::newRow("other") << "fake failure in Export" << "fake failure in Export";
        // The leading "x " keeps the known sentence from being the whole message, so not even its
        // language name is translated.
        QTest::newRow("missing with more") << "x " + missing.arg("Japanese", "tesseract-ocr-jpn")
                                           << "x " + missing.arg("Japanese", "tesseract-ocr-jpn");
    }

    // The OCR dialog's message of an engine failure, in German: its words and the language name.
    void engineMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        storeLanguage("1031");
        QVERIFY(loadLanguage(nullptr));
        // Turns the engine's English language name into the shown one, "Japanese" into
        // "Japanisch", from the texts of the "IOcrFrame" context; a name without a translation
        // stays as it is. The temporary UTF-8 bytes live until translate() has returned.
        const auto names = [](const QString& engineName) {
            return QCoreApplication::translate("IOcrFrame", engineName.toUtf8().constData());
        };
        QCOMPARE(EngineMessages::forUser(message, names), shown);
    }
};

// Supplies main() with the application object that the dialogs and translators need. The moc file
// is included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestForeignTexts)

#include "tst_foreigntexts.moc"

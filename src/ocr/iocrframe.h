// IOcrFrame: the modal OCR dialog. Takes the gallery's marked pictures (or imported files) as
// pages, up to two recognition languages (kept in g_ocrLanguages) and one export format, asks
// for the output file and hands one request to the OCR engine driver; then follows the run in
// the progress dialog and reports success or the engine's error. Built once by the main window;
// GUI thread only.
#ifndef OCR_IOCRFRAME_H
#define OCR_IOCRFRAME_H

#include <QList>
#include <QString>
#include <QStringList>

#include "customui/icustomwidget.h"
#include "ocr/ocrparameter.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class IIToolButton;

class IOcrFrame : public ICustomWidget
{
    Q_OBJECT
public:
    using ExportFileType = OcrExportFileType;

    IOcrFrame(QObject* app, QWidget* parent);

    // true: centred as the main window on the cursor's screen, reset, filled from the gallery and
    // run modally; false: accept().
    virtual void showFrame(const bool& show);
    virtual void resetFrame();
    virtual void createUI();
    virtual void initLanguageTable();
    // The checked languages' engine names in table order, joined by ",".
    virtual QString checkedLanguages();
    virtual QRadioButton* createExportButton(int type, const QString& text);
    virtual QCheckBox* createLanguageCheckBox(const QString& engineName, const QString& displayText);
    virtual QListWidget* createLanguageList();
    virtual void addLanguageItem(QCheckBox* box);
    virtual QString exportFilter(ExportFileType type);
    virtual void loadGalleryPictures();
    // The Windows language id of an engine language name; empty when none.
    virtual QString languageToLcid(const QString& engineName);

    // Asks the engine to unload on its thread; returns at once.
    static void destroyOcrEngine();

    // For the tests: the controls and the state.
    QListWidget* languageList() const { return m_pLanguageList; }
    const QList<QCheckBox*>& languageBoxes() const { return m_languageBoxes; }
    const QList<QRadioButton*>& exportButtons() const { return m_exportButtons; }
    QLabel* pictureLabel() const { return m_pPictureLabel; }
    QLabel* pageLabel() const { return m_pPageLabel; }
    const QStringList& pictureFiles() const { return m_pictureFiles; }
    int currentPage() const { return m_currentPage; }
    int exportType() const { return m_exportType; }
    IIToolButton* importButton() const { return m_pImportButton; }
    IIToolButton* startButton() const { return m_pStartButton; }
    IIToolButton* lastPageButton() const { return m_pLastButton; }
    IIToolButton* nextPageButton() const { return m_pNextButton; }

public slots:
    void slButtonClick();
    void slOcrImageError(QString text);
    void slOcrImageProgress(int value);

protected:
    // The picture is scaled again once the dialog is laid out on the screen.
    void showEvent(QShowEvent* event) override;
    QWidget* mainWindow() const;
    virtual void importPictures();
    virtual void startRecognition();
    virtual void showPreviousPage();
    virtual void showNextPage();
    virtual void languageClicked(QCheckBox* box);
    void setPictures(const QStringList& files);
    void showPage(int page);
    void showMessage(const QString& text);

    QObject* m_pApp = nullptr;
    QListWidget* m_pLanguageList = nullptr;
    int m_exportType = OcrExportPdf;
    QList<QStringList> m_languageTable;
    QList<QCheckBox*> m_languageBoxes;
    QList<QRadioButton*> m_exportButtons;
    QLabel* m_pPictureLabel = nullptr;
    QLabel* m_pPageLabel = nullptr;
    QStringList m_pictureFiles;
    int m_currentPage = 0;
    int m_pageCount = 0;
    QString m_outputFile;   // the document of the run under way, named by the success message

private:
    IIToolButton* m_pImportButton = nullptr;
    IIToolButton* m_pStartButton = nullptr;
    IIToolButton* m_pLastButton = nullptr;
    IIToolButton* m_pNextButton = nullptr;
};

#endif // OCR_IOCRFRAME_H

// The OCR dialog: pages, languages, export format, and the start of a recognition run.
#include "ocr/iocrframe.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "customui/filedialogs.h"
#include "customui/iitoolbutton.h"
#include "customui/imsgbox.h"
#include "customui/pointerscreen.h"
#include "customui/radiomarkstyle.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "customui/iimglistwidget.h"
#include "mainframe.h"
#include "ocr/enginemessages.h"
#include "ocr/iocrengine.h"
#include "ocr/iocrprogressbar.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

// Pictures the dialog imports; Qt's dialog on Linux matches case-sensitively, so the
// file-dialog layer adds the upper-case twins.
const char* const kPictureFilter = "*.jpg *.jpeg *.png *.bmp *.tiff *.tif";

QString number(double value)
{
    // Writes a point as the decimal separator in every locale, as style sheets require: 12.5 gives
    // "12.5".
    return QString::number(value);
}

// The folder of a chosen path: up to and including its last "/".
QString folderOf(const QString& path)
{
    // "/scans/a.jpg" gives "/scans/". Without a slash lastIndexOf returns -1, so the length is 0
    // and the result is empty.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// Builds the dialog once; each showing resets it through showFrame. The table has to be filled
// before createUI, which makes one check box per row. Asking for the engine instance here creates
// the driver and starts its thread if nothing has done so yet. Its signals are emitted on the
// engine thread while this object lives on the GUI thread, so both slots are called through the
// event queue and may touch widgets.
IOcrFrame::IOcrFrame(QObject* app, QWidget* parent) : ICustomWidget(tr("OCR"), true, parent), m_pApp(app)
{
    setMovable(true);
    setGradientBackground(true);
    initLanguageTable();
    createUI();
    connect(IOcrEngine::instance(), SIGNAL(sgOcrImageProgress(int)), this, SLOT(slOcrImageProgress(int)));
    connect(IOcrEngine::instance(), SIGNAL(sgOcrImageError(QString)), this, SLOT(slOcrImageError(QString)));
}

// The first column goes into the request, the saved choice and the look-up of names in error
// messages, so it stays untranslated; only the second is shown. The row order sets the order of
// the list and of the names in a request. The texts are translated once, when the dialog is built.
void IOcrFrame::initLanguageTable()
{
    // Engine name, then the text shown. "ChinesePRC" is Simplified Chinese (chi_sim): its name
    // says so, as a page in traditional characters comes back in simplified ones.
    m_languageTable = {{"English", tr("English")}, {"ChinesePRC", tr("Chinese (Simplified)")},
                       {"Armenian", tr("Armenian")}, {"Bashkir", tr("Bashkir")}, {"Bulgarian", tr("Bulgarian")}, {"Catalan", tr("Catalan")},
                       {"Croatian", tr("Croatian")}, {"Czech", tr("Czech")}, {"Danish", tr("Danish")},
                       {"Dutch", tr("Dutch")}, {"Estonian", tr("Estonian")}, {"Finnish", tr("Finnish")},
                       {"French", tr("French")}, {"German", tr("German")}, {"Greek", tr("Greek")},
                       {"Hungarian", tr("Hungarian")}, {"Italian", tr("Italian")},
                       {"Indonesian", tr("Indonesian")}, {"Latvian", tr("Latvian")},
                       {"Lithuanian", tr("Lithuanian")}, {"Norwegian", tr("Norwegian")}, {"Polish", tr("Polish")},
                       {"Portuguese", tr("Portuguese")}, {"Romanian", tr("Romanian")}, {"Russian", tr("Russian")},
                       {"Slovak", tr("Slovak")}, {"Slovenian", tr("Slovenian")}, {"Spanish", tr("Spanish")},
                       {"Swedish", tr("Swedish")}, {"Tatar", tr("Tatar")}, {"Turkish", tr("Turkish")},
                       {"Ukrainian", tr("Ukrainian")}, {"Japanese", tr("Japanese")}, {"Korean", tr("Korean")}};
}

void IOcrFrame::createUI()
{
    const QString radioStyle = radioMarkStyleSheet();
    const QStringList exportTexts{tr("PDF"), tr("WORD"), tr("EXCEL"), tr("TEXT")};
    // The position in exportTexts is stored as the button's export type and later cast to
    // ExportFileType, so the order of the texts has to match the values of that enum.
    for (int type = 0; type < exportTexts.size(); ++type)
        createExportButton(type, exportTexts.at(type))->setStyleSheet(radioStyle);

    m_pLanguageList = createLanguageList();
    int widestName = 0;
    // The list must exist before this loop, as addLanguageItem inserts into it.
    for (const QStringList& row : qAsConst(m_languageTable)) {
        QCheckBox* box = createLanguageCheckBox(row.at(0), row.at(1));
        widestName = qMax(widestName, box->sizeHint().width());
        addLanguageItem(box);
    }
    // Wider than the design's where a language's longest name needs it, beside the scroll bar.
    const int listWidth = widestName + m_pLanguageList->verticalScrollBar()->sizeHint().width()
                          + 2 * m_pLanguageList->frameWidth();
    // 160 is the least width. With a widest name of 170, a scroll bar of 12 and no frame, the list
    // becomes 182 wide.
    if (listWidth > m_pLanguageList->width())
        m_pLanguageList->setFixedWidth(listWidth);

    m_pImportButton = new IIToolButton(QVariant(0), tr("Import File"), 180, 35, 1, false, this);
    m_pStartButton = new IIToolButton(QVariant(0), tr("OCR Recognizing"), 180, 35, 1, false, this);
    m_pLastButton = new IIToolButton(QVariant(0), tr("Last page"), 150, 35, 1, false, this);
    m_pNextButton = new IIToolButton(QVariant(0), tr("Next Page"), 150, 35, 1, false, this);
    connect(m_pImportButton, &QAbstractButton::clicked, this, [this] { importPictures(); }, Qt::DirectConnection);
    connect(m_pStartButton, &QAbstractButton::clicked, this, [this] { startRecognition(); }, Qt::DirectConnection);
    connect(m_pLastButton, &QAbstractButton::clicked, this, [this] { showPreviousPage(); }, Qt::DirectConnection);
    connect(m_pNextButton, &QAbstractButton::clicked, this, [this] { showNextPage(); }, Qt::DirectConnection);

    auto* languageLabel = new QLabel(tr("Language Identification"), this);
    languageLabel->setStyleSheet("color:white;background-color:transparent;");
    languageLabel->setFont(scaledFont(12, 75));

    m_pPictureLabel = new QLabel(this);
    // Only the width is fixed; the height comes from the layout, which is why showEvent scales the
    // page again.
    m_pPictureLabel->setFixedWidth(600);
    m_pPictureLabel->setAlignment(Qt::AlignCenter);
    m_pPictureLabel->setStyleSheet("background-color:rgb(255,255,255,150)");

    m_pPageLabel = new QLabel(this);
    m_pPageLabel->setStyleSheet("color:white;background-color:transparent;");
    m_pPageLabel->setFont(scaledFont(12, 75));

    auto* left = new QVBoxLayout;
    left->addWidget(m_pImportButton);
    left->addSpacing(10);
    for (QRadioButton* button : qAsConst(m_exportButtons))
        left->addWidget(button);
    left->addSpacing(10);
    left->addWidget(languageLabel);
    left->addWidget(m_pLanguageList);
    left->addSpacing(10);
    left->addWidget(m_pStartButton);

    auto* pageRow = new QHBoxLayout;
    pageRow->addStretch();
    pageRow->addWidget(m_pLastButton);
    pageRow->addSpacing(30);
    pageRow->addWidget(m_pPageLabel);
    pageRow->addSpacing(30);
    pageRow->addWidget(m_pNextButton);
    pageRow->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(m_pPictureLabel);
    right->addSpacing(10);
    right->addLayout(pageRow);

    auto* layout = new QHBoxLayout(this);
    // Only the top margin follows the vertical scale: at g_scaleY 1.5 it is 65, while the other
    // sides stay at 20.
    layout->setContentsMargins(20, int(30 * g_scaleY + 20), 20, 20);
    layout->addLayout(left);
    layout->addSpacing(20);
    layout->addLayout(right);
    adjustSize();
}

QRadioButton* IOcrFrame::createExportButton(int type, const QString& text)
{
    // All export buttons share this dialog as parent, so Qt unchecks the others when one is
    // chosen.
    auto* button = new QRadioButton(text, this);
    button->setFont(scaledFont(12, 87));
    button->setProperty("ExportFileType", type);
    connect(button, &QRadioButton::clicked, this, &IOcrFrame::slButtonClick);
    m_exportButtons << button;
    return button;
}

QCheckBox* IOcrFrame::createLanguageCheckBox(const QString& engineName, const QString& displayText)
{
    // Made without a parent; the list takes it over when addLanguageItem sets it as an item's
    // widget.
    auto* box = new QCheckBox(displayText);
    box->setFont(scaledFont(12, 87));
    // White text and a white-rimmed mark on the dark list; a checked mark is blue with a white
    // tick.
    const int side = int(14 * g_scale);
    // %1 is the side of the mark and %2 its corner radius: a g_scale of 1.5 gives 21 and 3 pixels.
    box->setStyleSheet(QString("QCheckBox{color:white;background-color:transparent;}"
                               "QCheckBox::indicator{width:%1px;height:%1px;border:1px solid white;"
                               "border-radius:%2px;background-color:transparent;}"
                               "QCheckBox::indicator:checked{background-color:rgb(51,133,255);"
                               "image:url(:/ui/ui/checkmark.svg);}")
                           .arg(side)
                           .arg(int(2 * g_scale)));
    // checkedLanguages and addLanguageItem read the engine name from this property, since the
    // visible text is translated.
    box->setProperty("lang", engineName);
    box->setChecked(g_ocrLanguages.contains(engineName));
    // Uses clicked, which setChecked does not emit, so unchecking the box inside languageClicked
    // does not call it again.
    connect(box, &QCheckBox::clicked, this, [this, box] { languageClicked(box); });
    m_languageBoxes << box;
    return box;
}

QListWidget* IOcrFrame::createLanguageList()
{
    auto* list = new QListWidget(this);
    list->setFixedSize(160, 300);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dark, so that the white names and marks stand out.
    list->setStyleSheet(QString("QListWidget{border:none; color:white; background-color:rgba(0,0,0,90);}"
                                "QListWidget::Item{margin:0px,%1px,0px,%1px;}"
                                "QListWidget::Item:hover{background:rgba(255,255,255,40); }")
                            .arg(number(10 * g_scale)));
    // Made even so that half of it is an exact corner radius: a g_scale of 1.2 gives 9, raised to
    // 10, with a radius of 5.
    int width = int(8 * g_scale);
    if (width % 2)
        ++width;
    list->verticalScrollBar()->setStyleSheet(
        QString("QScrollBar:vertical{    width:%1px;    background:rgba(0,0,0,0%);    margin:0px,0px,0px,0px;}"
                "QScrollBar::handle:vertical{    width:%1px;    background:rgba(255,255,255,35%);    border-radius:%2px;"
                "    min-height:%3;}"
                "QScrollBar::handle:vertical:hover{    width:%1px;    background:rgba(255,255,255,60%);"
                "    border-radius:%2px;    min-height:%3;}"
                "QScrollBar::add-line:vertical{    height:%1px;width:%1px;    background-color:transparent;"
                "    subcontrol-position:bottom;}"
                "QScrollBar::sub-line:vertical{    height:%1px;width:%1px;    background-color:transparent;"
                "    subcontrol-position:top;}"
                "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{    background:rgba(255,255,255,8%);}")
            .arg(width)
            .arg(width / 2)
            .arg(number(20 * g_scale)));
    return list;
}

void IOcrFrame::addLanguageItem(QCheckBox* box)
{
    auto* item = new QListWidgetItem;
    // The row itself can be neither selected nor activated; the check box placed on it takes the
    // clicks.
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    // The item has no text and does not take its size from the check box, so the row height is set
    // here.
    item->setSizeHint(QSize(int(40 * g_scale), int(30 * g_scale)));
    // The language matching the program's own goes to the top of the list; the others keep the
    // order of the table.
    if (languageToLcid(box->property("lang").toString()) == g_languageId)
        m_pLanguageList->insertItem(0, item);
    else
        m_pLanguageList->addItem(item);
    // Must follow the insertion, as Qt can attach a widget only to an item that is already in the
    // list.
    m_pLanguageList->setItemWidget(item, box);
}

QString IOcrFrame::languageToLcid(const QString& engineName)
{
    static const QHash<QString, QString> ids{{"ChinesePRC", "2052"}, {"English", "1033"}, {"Spanish", "1034"},
                                             {"Russian", "1049"},    {"German", "1031"},  {"Korean", "1042"},
                                             {"French", "1036"},     {"Italian", "1040"}};
    // A name not in the table gives a null string.
    return ids.value(engineName);
}

// The text serves twice: as the filter of the save dialog and as the source of the suffix, which
// startRecognition cuts out between the "." and the ")". A new format has to keep this form.
QString IOcrFrame::exportFilter(ExportFileType type)
{
    switch (type) {
    case OcrExportWord: return "(*.docx)";
    case OcrExportExcel: return "(*.xls)";
    case OcrExportText: return "(*.txt)";
    default: return "(*.pdf)";
    }
}

QString IOcrFrame::checkedLanguages()
{
    QString languages;
    // Goes through the boxes in table order, so the result does not depend on the order of
    // clicking: English and French give "English,French".
    for (QCheckBox* box : qAsConst(m_languageBoxes)) {
        if (box->isChecked())
            languages += box->property("lang").toString() + ",";
    }
    // Removes the last comma; with nothing checked the string stays empty, which startRecognition
    // tests for.
    languages.chop(languages.isEmpty() ? 0 : 1);
    return languages;
}

// Showing blocks in exec() until the dialog is closed; hiding ends that call through accept(). The
// reset comes before the gallery's selection is taken over, as it would otherwise clear those
// pictures again.
void IOcrFrame::showFrame(const bool& show)
{
    if (!show) {
        accept();
        return;
    }
    const QRect area = pointerScreenArea();
    const QWidget* owner = parentWidget();
    const int W = owner ? owner->width() : area.width();
    const int H = owner ? owner->height() : area.height();
    move(area.left() + (W - width()) / 2, area.top() + (H - height()) / 2);
    resetFrame();
    loadGalleryPictures();
    exec();
}

void IOcrFrame::resetFrame()
{
    setPictures(QStringList());
    // Set directly, because setChecked below does not emit clicked and so does not reach
    // slButtonClick. The loop then looks for the button with this type.
    m_exportType = OcrExportPdf;
    for (QRadioButton* button : qAsConst(m_exportButtons)) {
        if (button->property("ExportFileType").toInt() == m_exportType) {
            button->setChecked(true);
            break;
        }
    }
}

void IOcrFrame::showEvent(QShowEvent* event)
{
    ICustomWidget::showEvent(event);
    // showFrame sets the pictures before the dialog is visible, when the label may not have its
    // final height, so the page is scaled again here. Page 0 means that there are no pictures.
    if (m_currentPage > 0)
        showPage(m_currentPage);
}

QWidget* IOcrFrame::mainWindow() const
{
    auto* app = qobject_cast<IApplication*>(m_pApp);
    // Null when the application object is missing or of another type; the file dialogs then open
    // without a parent.
    return app ? app->mainFrame() : nullptr;
}

void IOcrFrame::loadGalleryPictures()
{
    auto* app = qobject_cast<IApplication*>(m_pApp);
    MainFrame* frame = app ? app->mainFrame() : nullptr;
    if (!frame || !frame->m_pImgListWidget)
        return;
    const QStringList selected = frame->m_pImgListWidget->selectedFiles(true);
    // Without a selection the dialog keeps the empty state that resetFrame left.
    if (!selected.isEmpty())
        setPictures(selected);
}

// Replaces the whole list and goes to its first page. It keeps m_currentPage counting from 1, with
// 0 for an empty list, and m_pageCount equal to the number of files.
void IOcrFrame::setPictures(const QStringList& files)
{
    m_pictureFiles = files;
    if (files.isEmpty()) {
        m_currentPage = 0;
        m_pageCount = 0;
        m_pPageLabel->clear();
        m_pPictureLabel->setPixmap(QPixmap());
        return;
    }
    m_currentPage = 1;
    m_pageCount = files.size();
    m_pPageLabel->setText(QString("%1/%2").arg(m_currentPage).arg(m_pageCount));
    showPage(m_currentPage);
}

void IOcrFrame::showPage(int page)
{
    // Pages count from 1 and the list from 0. value() gives an empty path for a page out of range,
    // which loads as a null picture.
    QPixmap picture(m_pictureFiles.value(page - 1));
    // A file that cannot be read gives a null picture, which is not scaled and leaves the label
    // blank.
    if (!picture.isNull())
        picture = picture.scaled(m_pPictureLabel->width() - 10, m_pPictureLabel->height() - 10, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    m_pPictureLabel->setPixmap(picture);
}

void IOcrFrame::importPictures()
{
    const QStringList chosen = FileDialogs::getOpenFileNames(
        mainWindow(), tr("Open Picture"),
        FileDialogs::startFolder(g_fileDialogPath, IConfigureService::instance()->photoPath()), kPictureFilter);
    // The pictures' folder is the gallery's import folder too.
    if (!chosen.isEmpty()) {
        // The last chosen file decides the folder, which is also saved in the settings for later
        // sessions.
        g_fileDialogPath = folderOf(chosen.last());
        IConfigureService::instance()->setValue(QStringLiteral("other/filedialog"), g_fileDialogPath);
    }
    setPictures(chosen);
}

void IOcrFrame::showPreviousPage()
{
    // Covers both the first page and the empty list, where the page is 0.
    if (m_currentPage <= 1)
        return;
    --m_currentPage;
    m_pPageLabel->setText(QString("%1/%2").arg(m_currentPage).arg(m_pageCount));
    showPage(m_currentPage);
}

void IOcrFrame::showNextPage()
{
    // With an empty list both numbers are 0, so this returns as well.
    if (m_currentPage >= m_pageCount)
        return;
    ++m_currentPage;
    m_pPageLabel->setText(QString("%1/%2").arg(m_currentPage).arg(m_pageCount));
    showPage(m_currentPage);
}

// Allows at most two languages. Clicking a third makes the list three long, so that box is
// unchecked again and g_ocrLanguages keeps the two from before; an accepted choice is stored
// there, and the boxes of a dialog built later start from it.
void IOcrFrame::languageClicked(QCheckBox* box)
{
    const QStringList languages = checkedLanguages().split(',');
    if (languages.size() > 2) {
        box->setChecked(false);
        return;
    }
    g_ocrLanguages = languages;
}

void IOcrFrame::slButtonClick()
{
    // sender() is set only while a signal is being delivered; a direct call would find no button
    // and change nothing.
    if (auto* button = qobject_cast<QRadioButton*>(sender()))
        m_exportType = button->property("ExportFileType").toInt();
}

// Checks the input, settles the output name and hands the run to the engine thread. Returning
// early leaves the dialog open with its choices unchanged, so the user can correct them.
void IOcrFrame::startRecognition()
{
    if (m_pictureFiles.isEmpty()) {
        showMessage(tr("Please import a picture for parsing."));
        return;
    }
    if (checkedLanguages().isEmpty()) {
        showMessage(tr("Please select a language for parsing."));
        return;
    }
    const QString filter = exportFilter(ExportFileType(m_exportType));
    QString output = FileDialogs::getSaveFileName(
        mainWindow(), tr("Save"), FileDialogs::startFolder(g_ocrDocumentPath, FileDialogs::documentsFolder()), filter);
    if (output.isEmpty())
        return;
    // Remembered as soon as a name is chosen, whether or not the run succeeds later.
    g_ocrDocumentPath = folderOf(output);
    IConfigureService::instance()->setValue(QString::fromLatin1(kOcrDocumentPathKey), g_ocrDocumentPath);
    // The format's suffix, whatever the typed name ends with.
    const QString suffix = filter.mid(filter.indexOf('.'), filter.indexOf(')') - filter.indexOf('.'));
    // Ignoring case keeps "a.PDF" as it is, while "a.pdf" saved as a Word document becomes
    // "a.pdf.docx". The suffix is cut from the filter: "(*.docx)" has its point at 2 and its
    // bracket at 7, which gives the five characters ".docx".
    if (!output.endsWith(suffix, Qt::CaseInsensitive))
        output += suffix;
    // A taken name is not replaced: the document gets the next free numbered name.
    if (QFileInfo::exists(output)) {
        // The name surely ends with the suffix by now, in whatever case, so cutting by length is
        // enough.
        const QString stem = output.left(output.size() - suffix.size());
        for (int n = 1;; ++n) {
            // If report.pdf and report_1.pdf exist, the result is report_2.pdf.
            const QString candidate = QString("%1_%2%3").arg(stem).arg(n).arg(suffix);
            if (!QFileInfo::exists(candidate)) {
                output = candidate;
                break;
            }
        }
    }
    OcrParameter request;
    request.imageFiles = m_pictureFiles;
    request.outputFile = output;
    request.exportType = m_exportType;
    request.languages = checkedLanguages();
    // Kept for the success message, since the engine's progress signal carries only a number.
    m_outputFile = output;
    // Closes the dialog before the run starts. The request is queued before the progress bar is
    // shown, so the run does not depend on how long that call takes.
    accept();
    IOcrEngine::instance()->startOcrImage(request);
    IOcrProgressBar::instance()->showFrame(true);
}

void IOcrFrame::showMessage(const QString& text)
{
    IMsgBox::information(text, nullptr);
}

void IOcrFrame::slOcrImageProgress(int value)
{
    IOcrProgressBar::instance()->setProgress(value);
    // The engine sends 100 only after the document is written and closed, so the file can be named
    // as saved here. A failed run does not reach this value and ends in slOcrImageError.
    if (value == 100) {
        IOcrProgressBar::instance()->showFrame(false);
        showMessage(tr("Text recognition succeeded. The document is saved as:\n%1")
                        .arg(QDir::toNativeSeparators(m_outputFile)));
    }
}

void IOcrFrame::slOcrImageError(QString text)
{
    // The progress bar is taken away before the message opens. Failures to load or unload the
    // engine arrive here too, not only those of a recognition.
    IOcrProgressBar::instance()->showFrame(false);
    // The function passed along turns an engine language name into the text shown in the list, so
    // that messages use the user's words; a name missing from the table is returned unchanged.
    showMessage(EngineMessages::forUser(text, [this](const QString& engineName) {
        for (const QStringList& row : qAsConst(m_languageTable)) {
            if (row.at(0) == engineName)
                return row.at(1);
        }
        return engineName;
    }));
}

void IOcrFrame::destroyOcrEngine()
{
    // Queued to the engine thread, so a recognition in progress finishes before the engine is
    // unloaded. A later run loads it again.
    emit IOcrEngine::instance()->sgDestoryOcrEngine();
}

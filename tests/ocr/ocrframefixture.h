// The OCR dialog in the main window for the dialog tests: the window with its gallery (a
// synthetic camera), pictures marked in the gallery, answered file dialogs and message boxes,
// and a helper that runs the modal dialog while a script acts in it.
#ifndef TESTS_OCR_OCRFRAMEFIXTURE_H
#define TESTS_OCR_OCRFRAMEFIXTURE_H

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include "barsfixture.h"
#include "galleryfixture.h"
#include "customui/iimglist.h"
#include "customui/iimglistitem.h"
#include "customui/iimglistwidget.h"
#include "ocr/iocrframe.h"
#include "ocr/iocrprogressbar.h"
#include "service/settingsvalues.h"

// Runs the dialog modally through the window's camera bar button 13; `script` runs inside the
// dialog's event loop and must leave it closed (Start, showFrame(false) or a close). True when
// the script ran.
inline bool runOcrDialog(BarsFixture& fixture, const std::function<void(IOcrFrame*)>& script)
{
    IOcrFrame* dialog = fixture.frame->findChild<IOcrFrame*>();
    bool ran = false;
    QTimer::singleShot(0, dialog, [&] {
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 60000))
            return;
        ran = true;
        script(dialog);
        if (dialog->isVisible())
            dialog->showFrame(false);
    });
    fixture.click(3, 13);
    return ran;
}

// Marks exactly the gallery rows that hold the given files (added once, when not there yet).
inline void markInGallery(BarsFixture& fixture, const QStringList& files)
{
    IImgList* list = fixture.frame->m_pImgListWidget->imageList();
    list->setAllSelected(false);
    const QStringList listed = list->selectedFiles(false);
    for (const QString& file : files) {
        if (!listed.contains(file))
            list->addImageFile(file);
    }
    for (int row = 0; row < list->count(); ++row) {
        auto* item = qobject_cast<IImgListItem*>(list->itemWidget(list->item(row)));
        if (item && files.contains(item->filePath()))
            item->setSelected(true);
    }
}

// The language boxes in the list's on-screen order.
inline QStringList shownLanguages(IOcrFrame* dialog)
{
    QStringList names;
    QListWidget* list = dialog->languageList();
    for (int row = 0; row < list->count(); ++row)
        names << list->itemWidget(list->item(row))->property("lang").toString();
    return names;
}

inline QCheckBox* languageBox(IOcrFrame* dialog, const QString& engineName)
{
    for (QCheckBox* box : dialog->languageBoxes())
        if (box->property("lang").toString() == engineName)
            return box;
    return nullptr;
}

#endif // TESTS_OCR_OCRFRAMEFIXTURE_H

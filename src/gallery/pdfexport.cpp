// The camera bar's PDF export of the gallery's marked pictures.
#include "gallery/pdfexport.h"
#include "gallery/savedfilestext.h"

#include <QDateTime>
#include <QDebug>
#include <QPoint>

#include "customui/filedialogs.h"
#include "customui/imsgbox.h"
#include "customui/itimemsgbox.h"
#include "gallery/galleryfiles.h"
#include "customui/iimglistwidget.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

QString PdfExport::exportMarked(IImgListWidget* gallery)
{
    // A null gallery is treated like one with nothing marked.
    const QStringList files = gallery ? gallery->selectedFiles(true) : QStringList();
    if (files.isEmpty()) {
        ITimeMsgBox::instance()->showTimedText(QCoreApplication::translate("MainFrame", "请先选择左边列表文件"), 1000,
                                               kToastCentred);
        return QString();
    }
    const QString proposed = FileDialogs::startFolder(g_fileDialogPath, IConfigureService::instance()->photoPath())
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString chosen = FileDialogs::getSaveFileName(nullptr, QCoreApplication::translate("MainFrame", "Save"),
                                                        proposed, QStringLiteral("PDF File (*.pdf)"));
    // A cancelled dialog ends quietly, leaving the remembered folder as it was.
    if (chosen.isEmpty())
        return QString();

    // The folder keeps its trailing slash: "/a/b/x.pdf" gives "/a/b/". It is stored before the
    // export runs, so it is remembered even if writing fails.
    g_fileDialogPath = chosen.left(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    IConfigureService::instance()->setValue(QStringLiteral("other/filedialog"), g_fileDialogPath);

    QString error;
    // For a 1920 x 1080 camera the resolution is 232 + 60 = 292, the width deciding (1920 / 8.27
    // against 1080 / 11.69).
    const QString written = GalleryFiles::writeNewPdf(
        files, chosen, GalleryFiles::pdfResolution(IConfigureService::instance()->cameraResolution()), &error);
    // The error already names the file concerned, which may be one of the pictures and not the
    // PDF.
    if (written.isEmpty()) {
        qCritical().noquote() << QStringLiteral("PDF export failed, %1").arg(error);
        IMsgBox::information(QCoreApplication::translate("MainFrame", "Save failed: %1").arg(error), nullptr);
        return QString();
    }
    qDebug().noquote() << QStringLiteral("PDF exported: %1 (%2 pages)").arg(written).arg(files.size());
    // The message shows the written path, not the chosen one: they differ when the chosen name was
    // taken and a numbered one was used.
    IMsgBox::information(QCoreApplication::translate("MainFrame", "Save Successful.") + QLatin1Char('\n')
                             + savedFilesText({written}),
                         nullptr);
    return written;
}

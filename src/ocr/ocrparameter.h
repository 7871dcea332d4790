// OcrParameter: one recognition request (pictures, output document, format, languages), copied
// whole into the engine thread; and the export types of the OCR dialog.
#ifndef OCR_OCRPARAMETER_H
#define OCR_OCRPARAMETER_H

#include <QMetaType>
#include <QString>
#include <QStringList>

// The export types; the OCR dialog names them IOcrFrame::ExportFileType.
enum OcrExportFileType : int { OcrExportPdf = 0, OcrExportWord = 1, OcrExportExcel = 2, OcrExportText = 3 };

struct OcrParameter
{
    QStringList imageFiles;   // pictures, in page order
    QString outputFile;       // the document to write
    int exportType = OcrExportPdf;
    QString languages;        // engine language names joined by ","
};

Q_DECLARE_METATYPE(OcrParameter)
Q_DECLARE_METATYPE(OcrExportFileType)

#endif // OCR_OCRPARAMETER_H

// The camera bar's PDF export: the gallery's marked pictures into one PDF, one per A4 page.
#ifndef PDFEXPORT_H
#define PDFEXPORT_H

#include <QCoreApplication>

class IImgListWidget;

// Asks for a file name (starting in the last file-dialog folder) and writes the gallery's marked
// pictures there, each scaled into the printable area keeping its aspect. Tells the user the
// outcome: "Save Successful." only after the file was written, otherwise why it was not.
// Its texts are the main window's (translation context MainFrame). GUI thread; blocks while it
// writes.
class PdfExport
{
public:
    // With nothing marked: the toast asking to choose pictures, no dialog. A cancelled dialog
    // does nothing. Returns the written path, or an empty text.
    static QString exportMarked(IImgListWidget* gallery);
};

#endif // PDFEXPORT_H

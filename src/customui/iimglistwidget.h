// The gallery panel: title, thumbnail list and the Select All, Deselect and Import File buttons.
#ifndef IIMGLISTWIDGET_H
#define IIMGLISTWIDGET_H

#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/wholefile.h"
#include "customui/boxlines.h"
#include "customui/icustomwidget.h"

class IImgList;
class QToolButton;

// The gallery's face towards the rest of the program: forwards adding, saving and the selected
// files to its list, and imports picture files the user picks (up to 50, recognised by their
// content, refusing oversized and unreadable pictures). Owns the list and the buttons as Qt children; the
// application object is kept, not owned. GUI thread only.
class IImgListWidget : public ICustomWidget
{
    Q_OBJECT
public:
    IImgListWidget(QObject* app, QWidget* parent = nullptr);

    virtual void addImageFile(const QString& path);
    // Writes the picture into the photo folder (made when missing) and lists it; the outcome
    // names the written file, or the file or folder meant and why not.
    virtual WholeFileResult saveImage(const QImage& picture);
    virtual void addImage(const QImage& thumbnail, const QString& path);
    virtual QStringList selectedFiles(const bool& selectedOnly);
    virtual void scrollToEnd();

    IImgList* imageList() const;
    // Asks for picture files and appends those that read whole, the first kMaxImportFiles of them
    // (the Import File button); then one message names every file refused, with its reason, and
    // says when files beyond the limit were left out.
    void importFiles();
    // That message's text for the "<name>: <reason>" lines, the first few of them listed.
    static QString importFailureText(const QStringList& refused);
    // Its text for the files left out when more than kMaxImportFiles were chosen.
    static QString importLimitText(int chosen);

    // Files taken from one import at most.
    static constexpr int kMaxImportFiles = 50;
    // Pictures with more pixels than this are refused before they are decoded.
    static constexpr qint64 kMaxImportPixels = 100LL * 1000 * 1000;
    // Files named one by one in the message of an import; the rest are counted.
    static constexpr int kListedImportFailures = BoxLines::kListed;

protected:
    virtual void CreateUI();
    virtual QToolButton* CreateToolButton(const QString& text, const QString& icon, int toolButtonStyle);

    IImgList* m_pImgList = nullptr;
    QObject* m_pApp = nullptr;
};

#endif // IIMGLISTWIDGET_H

// The gallery's list of numbered thumbnails: adding, marking, opening, deleting and saving as.
#ifndef IIMGLIST_H
#define IIMGLIST_H

#include <QImage>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include "platform/wholefile.h"

class QMenu;
class QTimer;

// Owns its rows and their IImgListItem widgets. The gallery's selection is each entry's own
// mark, toggled by a single click 200 ms after it; two clicks within 200 ms open the picture
// with the desktop's default program instead. Numbers always equal positions (1-based).
// Files are deleted only inside the photo folder (one box names the files kept elsewhere and
// those that could not be deleted, with the reason; these stay listed); files are written
// without ever replacing one, and a Save As that fails part way names the files it wrote and
// kept as well as the failure.
// GUI thread only.
class IImgList : public QListWidget
{
    Q_OBJECT
public:
    explicit IImgList(QWidget* parent = nullptr);

    // Appends an entry showing the whole picture of the file.
    virtual void addImageFile(const QString& path);
    // Writes the picture into the photo folder (made when missing) and lists it; the outcome
    // names the written file, or the file or folder meant and why not.
    virtual WholeFileResult saveImage(const QImage& picture);
    // Appends an entry showing the thumbnail for the file.
    virtual void addImage(const QImage& thumbnail, const QString& path);
    virtual void insertImageItem(QWidget* itemWidget);
    virtual void setAllSelected(const bool& selected);
    // The entries' files in list order: all, or only the marked ones.
    virtual QStringList selectedFiles(const bool& selectedOnly);
    virtual void scrollToEnd();

    // The context menu's commands, on the marked entries.
    void deleteSelected();
    void saveSelectedAs();

public slots:
    void slTimeout();
    virtual void slItemClicked(QListWidgetItem* item);
    virtual void slItemDoubleClicked(QListWidgetItem* item);
    virtual void slCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);

protected:
    virtual void CreateUI();
    // Appends the last 20 pictures of the photo folder.
    virtual void loadPhotoFolder();

    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    QMenu* m_pMenu = nullptr;
    QListWidgetItem* m_pClickedItem = nullptr;
    bool m_clickPending = false;

private:
    // Whether Delete may remove the file from the disk: only inside the photo folder.
    static bool insidePhotoFolder(const QString& path);
    void saveMessage(const QString& text);

    // The 200 ms decision between a single and a double click.
    QTimer* m_pClickTimer = nullptr;
};

#endif // IIMGLIST_H

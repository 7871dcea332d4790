// The gallery's list: appending, the click rule, opening, the context menu, Delete and Save As.
#include "customui/iimglist.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include "customui/boxlines.h"
#include "customui/desktopopener.h"
#include "customui/filedialogs.h"
#include "customui/imsgbox.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "gallery/galleryfiles.h"
#include "gallery/savedfilestext.h"
#include "customui/iimglistitem.h"
#include "platform/fileerror.h"
#include "platform/picturefile.h"
#include "service/iconfigureservice.h"

namespace {

const char* const kSaveFilter = "PNG File(*.png);;JPEG File(*.jpeg);;TIFF File(*.tiff);;PDF File (*.pdf);;BMP File(*.bmp)";
const int kClickDecisionMs = 200;
const int kPhotoFolderEntries = 20;

QSize rowSize()
{
    return QSize(int(180 * g_scale), int(110 * g_scale));
}

IImgListItem* entryOf(QListWidget* list, QListWidgetItem* row)
{
    // Null for a null row and for a row whose widget is missing or of another class, so callers
    // test the result before using it.
    return row ? qobject_cast<IImgListItem*>(list->itemWidget(row)) : nullptr;
}

// The picture format a Save As extension names; empty when it names none.
QString pictureFormat(const QString& extension)
{
    if (extension == QLatin1String("png") || extension == QLatin1String("jpeg") || extension == QLatin1String("tiff")
        || extension == QLatin1String("bmp"))
        return extension;
    if (extension == QLatin1String("jpg"))
        return QStringLiteral("jpeg");
    if (extension == QLatin1String("tif"))
        return QStringLiteral("tiff");
    // An empty result also covers "pdf", which saveSelectedAs checks for separately before it
    // calls a type unsupported.
    return QString();
}

// The path up to and including its last "/".
QString folderOf(const QString& path)
{
    // "/a/b/c.png" gives "/a/b/". Without a slash lastIndexOf returns -1, so the length is 0 and
    // the result is empty.
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

IImgList::IImgList(QWidget* parent)
    : QListWidget(parent)
{
    CreateUI();
}

void IImgList::CreateUI()
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QListWidget{border:none; color:black; background-color:transparent;}"
                                 "QListWidget::Item{margin:0px,%1px,0px,%1px;}"
                                 "QListWidget::Item:hover{background:skyblue; }")
                      .arg(QStringLiteral("0")));

    connect(this, &QListWidget::itemClicked, this, &IImgList::slItemClicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &IImgList::slItemDoubleClicked);
    connect(this, &QListWidget::currentItemChanged, this, &IImgList::slCurrentItemChanged);

    m_pClickTimer = new QTimer(this);
    m_pClickTimer->setObjectName(QStringLiteral("clickTimer"));
    // Each first click starts the timer anew; it fires once and slTimeout then decides whether the
    // click was a single one.
    m_pClickTimer->setSingleShot(true);
    m_pClickTimer->setInterval(kClickDecisionMs);
    connect(m_pClickTimer, &QTimer::timeout, this, &IImgList::slTimeout);

    const QFont font = scaledFont(10, 50);
    auto* deleteAction = new QAction(tr("Delete"), this);
    auto* viewAction = new QAction(tr("View"), this);
    auto* saveAsAction = new QAction(tr("Save As"), this);
    m_pMenu = new QMenu(this);
    for (QAction* action : {deleteAction, viewAction, saveAsAction}) {
        action->setFont(font);
        m_pMenu->addAction(action);
    }
    connect(deleteAction, &QAction::triggered, this, &IImgList::deleteSelected);
    // View opens the one row that contextMenuEvent stored in m_pClickedItem, whereas Delete and
    // Save As work on all marked entries.
    connect(viewAction, &QAction::triggered, this, [this] { slItemDoubleClicked(m_pClickedItem); });
    connect(saveAsAction, &QAction::triggered, this, &IImgList::saveSelectedAs);
}

void IImgList::addImageFile(const QString& path)
{
    // The row is appended, so its 1-based number is the count before insertion plus one: with 4
    // rows the new entry is number 5.
    insertImageItem(new IImgListItem(path, count() + 1));
}

WholeFileResult IImgList::saveImage(const QImage& picture)
{
    const WholeFileResult result =
        GalleryFiles::savePicture(picture, IConfigureService::instance()->photoPath(), g_photoFormat);
    // The row is added only after the file has been written, and under the path the writer
    // reports. On failure the list stays as it was and the caller learns why from the result.
    if (result.ok())
        addImageFile(result.path);
    return result;
}

void IImgList::addImage(const QImage& thumbnail, const QString& path)
{
    insertImageItem(new IImgListItem(thumbnail, path, count() + 1));
}

void IImgList::insertImageItem(QWidget* itemWidget)
{
    auto* row = new QListWidgetItem;
    // Qt's own selection is switched off for the row; the mark is kept in the entry widget and
    // changed through setSelected.
    row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    row->setSizeHint(rowSize());
    // The row must be in the list before setItemWidget can attach a widget to it. From then on the
    // list owns both the row and the widget.
    insertItem(count(), row);
    setItemWidget(row, itemWidget);
    scrollToEnd();
}

void IImgList::setAllSelected(const bool& selected)
{
    for (int i = 0; i < count(); ++i)
        if (IImgListItem* entry = entryOf(this, item(i)))
            entry->setSelected(selected);
}

QStringList IImgList::selectedFiles(const bool& selectedOnly)
{
    QStringList files;
    for (int i = 0; i < count(); ++i) {
        IImgListItem* entry = entryOf(this, item(i));
        if (entry && (!selectedOnly || entry->isSelected()))
            files << entry->filePath();
    }
    return files;
}

void IImgList::scrollToEnd()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void IImgList::slItemClicked(QListWidgetItem* item)
{
    m_pClickedItem = item;
    // The first click only opens the waiting time, since a second one may follow. A second click
    // clears the flag and opens the picture, so the timer, which is still running, finds nothing
    // pending and leaves the mark alone. A further click restarts the timer.
    if (!m_clickPending) {
        m_clickPending = true;
        m_pClickTimer->start();
    } else {
        m_clickPending = false;
        slItemDoubleClicked(item);
    }
}

void IImgList::slTimeout()
{
    // Nothing is pending when a second click has already opened the picture. The row is null when
    // deleteSelected removed it during the wait.
    if (!m_clickPending || !m_pClickedItem)
        return;
    if (IImgListItem* entry = entryOf(this, m_pClickedItem))
        entry->setSelected(!entry->isSelected());
    m_clickPending = false;
}

void IImgList::slItemDoubleClicked(QListWidgetItem* item)
{
    if (IImgListItem* entry = entryOf(this, item))
        DesktopOpener::open(entry->filePath(), parentWidget());
}

// The current row has no bearing on the marks, so nothing happens here; a derived list can
// override it.
void IImgList::slCurrentItemChanged(QListWidgetItem*, QListWidgetItem*)
{
}

void IImgList::loadPhotoFolder()
{
    // The empty path is tested by itself because QDir takes an empty path as the current
    // directory, which does exist.
    if (g_photoPath.isEmpty() || !QDir(g_photoPath).exists())
        return;
    const QFileInfoList entries =
        QDir(g_photoPath)
            .entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.jpeg"), QStringLiteral("*.tiff"),
                            QStringLiteral("*.bmp")},
                           QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Entries are sorted by name, so the last ones by name are taken: with 50 entries the loop
    // runs from 30 to 49, and with 5 the start is held at 0 instead of -15.
    for (int i = qMax(0, entries.size() - kPhotoFolderEntries); i < entries.size(); ++i)
        addImageFile(entries.at(i).absoluteFilePath());
}

void IImgList::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
}

void IImgList::contextMenuEvent(QContextMenuEvent* event)
{
    if (QListWidgetItem* row = itemAt(event->pos())) {
        // Remembered for the View command. The row is also marked, so Delete and Save As include
        // it; marks on other rows stay and are included too.
        m_pClickedItem = row;
        IImgListItem* entry = entryOf(this, row);
        if (entry && !entry->isSelected())
            entry->setSelected(true);
        // The call returns only when the menu has closed, and the chosen command has run by then.
        // Delete may have destroyed the row and its entry, so neither may be used after this line.
        m_pMenu->exec(event->globalPos());
    }
    QListWidget::contextMenuEvent(event);
}

bool IImgList::insidePhotoFolder(const QString& path)
{
    // Canonical paths resolve links and "..", so a link in the photo folder to a file elsewhere
    // counts as outside. A path that does not exist gives an empty string, and the answer is then
    // false.
    const QString folder = QDir(IConfigureService::instance()->photoPath()).canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // The added slash keeps a sibling folder out: with the folder "/photos", the file
    // "/photos2/a.png" does not match.
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

void IImgList::deleteSelected()
{
    QStringList kept;  // files outside the photo folder, in gallery order
    QStringList stuck;  // files in the photo folder that could not be removed
    QStringList stuckReasons;  // and why, in the user's words
    int index = 0;
    // The index advances only past rows that stay. Removing a row moves the next one into its
    // place, so the same index is looked at again. Rows that stay are renumbered on the way: with
    // the second of three marked, the third ends at index 1 and gets number 2.
    while (index < count()) {
        QListWidgetItem* row = item(index);
        IImgListItem* entry = entryOf(this, row);
        if (!entry || !entry->isSelected()) {
            if (entry)
                entry->setNumber(index + 1);
            ++index;
            continue;
        }
        const QString path = entry->filePath();
        // This test has to come first: insidePhotoFolder is false for a missing file too, and the
        // file would then be listed as kept although it is gone.
        if (!QFileInfo::exists(path)) {
            qDebug().noquote() << QStringLiteral("gallery entry removed, its file was already gone: %1").arg(path);
        } else if (!insidePhotoFolder(path)) {
            qDebug().noquote() << QStringLiteral("gallery entry removed, file kept outside the photo folder: %1").arg(path);
            // The file stays on disk but its entry goes, as the code continues to the removal
            // below; only the failed removal skips that step.
            kept << path;
        } else if (const int err = removeFile(path)) {
            // The file is still there: so is its entry, marked as it was.
            qDebug().noquote() << QStringLiteral("gallery file could not be removed: %1: %2").arg(path, qt_error_string(err));
            stuck << path;
            stuckReasons << fileErrorText(err);
            entry->setNumber(index + 1);
            ++index;
            continue;
        }
        // A pending click may still refer to this row. Clearing both members keeps slTimeout and
        // the View command from using a destroyed row.
        if (row == m_pClickedItem) {
            m_pClickedItem = nullptr;
            m_clickPending = false;
        }
        // takeItem hands the row back to the caller, so it has to be deleted here.
        delete takeItem(index);
    }
    // Both lists share the lines of one box, less the room the second heading takes; the files
    // that could not be deleted get the larger share, as long as every folder shows.
    const int shared = kept.isEmpty() || stuck.isEmpty() ? BoxLines::kListed : BoxLines::kListed - 4;
    const int keptNeeds = kept.isEmpty() ? 0 : BoxLines::linesNeeded(kept, QStringList(), false);
    const int stuckNeeds = stuck.isEmpty() ? 0 : BoxLines::linesNeeded(stuck, stuckReasons, false);
    // The stuck files get what they need, up to half the lines or whatever the kept files leave
    // over, if that is more. With 20 shared lines and 30 needed for stuck, 4 needed for kept gives
    // 16 and 4, while 15 needed for kept gives 10 and 10.
    int stuckLines = qMin(stuckNeeds, qMax(shared / 2, shared - keptNeeds));
    int keptLines = shared - stuckLines;
    // Each folder shows at least once where the lines allow: a list short of that takes lines
    // from the other, down to what the other needs for its own folders.
    const int keptLeast = kept.isEmpty() ? 0 : BoxLines::linesNeeded(kept, QStringList(), true);
    const int stuckLeast = stuck.isEmpty() ? 0 : BoxLines::linesNeeded(stuck, stuckReasons, true);
    if (stuckLines < stuckLeast) {
        // Lines only move between the lists, so their sum stays the same. With 10 lines each, a
        // least of 13 for stuck and 8 for kept, 3 are wanted but 2 can be spared, which gives 12
        // and 8.
        const int moved = qMin(stuckLeast - stuckLines, qMax(0, keptLines - keptLeast));
        stuckLines += moved;
        keptLines -= moved;
    } else if (keptLines < keptLeast) {
        const int moved = qMin(keptLeast - keptLines, qMax(0, stuckLines - stuckLeast));
        keptLines += moved;
        stuckLines -= moved;
    }
    QStringList parts;
    if (!kept.isEmpty())
        parts << tr("Removed from the gallery. Only files in the photo folder are deleted; these stay where they "
                    "are:\n%1")
                     .arg(BoxLines::listedFiles(kept, QStringList(), keptLines));
    if (!stuck.isEmpty())
        parts << tr("These files could not be deleted:\n%1").arg(BoxLines::listedFiles(stuck, stuckReasons, stuckLines));
    // Nothing is shown when each marked file was deleted or already gone.
    if (!parts.isEmpty())
        IMsgBox::information(parts.join(QStringLiteral("\n\n")), parentWidget());
}

void IImgList::saveSelectedAs()
{
    // The name offered is the current time down to the second, without an extension.
    const QString proposed = FileDialogs::startFolder(g_fileDialogPath, IConfigureService::instance()->photoPath())
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString chosen =
        FileDialogs::getSaveFileName(nullptr, tr("Save"), proposed, QString::fromLatin1(kSaveFilter));
    // A cancelled dialog leaves everything as it was, the remembered folder included.
    if (chosen.isEmpty())
        return;

    // The extension is looked for in the file name alone, so a dot in a folder does not count:
    // "/a.b/picture" has no extension and ends as unsupported. Lower case makes "PNG" equal to
    // "png".
    const QString name = chosen.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    const QString format = pictureFormat(extension);
    const QStringList files = selectedFiles(true);

    QString failure;
    QString unsupported;
    QStringList written;
    if (!format.isEmpty()) {
        // The first failure ends the loop, so later files are not tried; those already written
        // stay in the list for the message.
        for (int i = 0; i < files.size() && failure.isEmpty(); ++i) {
            // A single picture takes the chosen path itself. Several get numbered paths derived
            // from it, counted from 1 in gallery order.
            const QString target = files.size() == 1 ? chosen : GalleryFiles::numberedPath(chosen, i + 1);
            const PictureFile picture = readPictureFile(files.at(i));
            QString error;
            if (!picture.ok())
                failure = QStringLiteral("%1: %2").arg(files.at(i), picture.reason);
            else if (const QString path = GalleryFiles::writeNewPicture(
                         picture.image, target, format.toLatin1(), format == QLatin1String("jpeg") ? 100 : -1, &error);
                     !path.isEmpty())
                written.append(path);
            else
                failure = error;
        }
        // Later captures take the format only once it has been written.
        if (!files.isEmpty() && failure.isEmpty())
            IConfigureService::instance()->setPhotoFormat(format);
    } else if (extension == QLatin1String("pdf")) {
        QString error;
        // All marked files go into one document, so at most one path is written, and the format
        // for later captures is not changed.
        if (!files.isEmpty()) {
            const QString path = GalleryFiles::writeNewPdf(
                files, chosen, GalleryFiles::pdfResolution(IConfigureService::instance()->cameraResolution()), &error);
            if (path.isEmpty())
                failure = error;
            else
                written.append(path);
        }
    } else {
        unsupported = tr("Unsupported file type: %1").arg(name);
    }

    // At most one box appears. With a supported extension but no marked entry, none of the
    // branches applies and nothing is reported.
    if (!unsupported.isEmpty()) {
        saveMessage(unsupported);
    } else if (!failure.isEmpty()) {
        qCritical().noquote() << QStringLiteral("Save As failed, %1").arg(failure);
        QString text = tr("Save failed: %1").arg(failure);
        // Pictures written before the failure stay: the box names them too.
        if (!written.isEmpty()) {
            qDebug().noquote()
                << QStringLiteral("Save As wrote before the failure: %1").arg(written.join(QStringLiteral(", ")));
            text += QStringLiteral("\n\n") + tr("Written before the failure, and kept:") + QLatin1Char('\n')
                    + savedFilesText(written);
        }
        saveMessage(text);
    } else if (!files.isEmpty()) {
        saveMessage(tr("Save Successful.") + QLatin1Char('\n') + savedFilesText(written));
    }

    // Reached after failures and unsupported types as well, so the next dialog can start from this
    // folder whatever the outcome.
    g_fileDialogPath = folderOf(chosen);
    IConfigureService::instance()->setValue(QStringLiteral("other/filedialog"), g_fileDialogPath);
}

void IImgList::saveMessage(const QString& text)
{
    IMsgBox::information(text, parentWidget());
}

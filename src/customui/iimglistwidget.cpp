// The gallery panel and its import of picture files.
#include "customui/iimglistwidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "customui/filedialogs.h"
#include "customui/imsgbox.h"
#include "customui/scaledfont.h"
#include "customui/uiscale.h"
#include "customui/iimglist.h"
#include "platform/picturefile.h"
#include "service/iconfigureservice.h"

namespace {

// These patterns only go to the file dialog. Whether a chosen file counts as a picture is decided
// later by readPictureFile.
const char* const kImportFilter = "*.png *.jpg *.jpeg *.bmp *.tiff";

// %1 is the background at rest, %2 the one shared by hover and press, %3 the left padding in
// pixels.
const char* const kButtonStyle =
    "QToolButton{border:none;color:white;border:1px solid black;padding-left:%3px;background-color:%1;}"
    "QToolButton:hover{background-color:%2;color:rgb(235,120,7);}"
    "QToolButton:pressed{background-color:%2;color:rgb(235,120,7);}";
const char* const kButtonGradient = "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 rgba(80,80,80,255), stop:1 rgba(40,40,40,0))";
const char* const kHoverGradient = "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
                                   "stop:0 rgba(40,40,40,255), stop:0.5 rgba(40,40,40,0), "
                                   "stop:1 rgba(40,40,40,255))";

} // namespace

IImgListWidget::IImgListWidget(QObject* app, QWidget* parent)
    : ICustomWidget(parent)
    , m_pApp(app)
{
    // The width must be fixed before CreateUI runs, because the title and the buttons copy width()
    // into their own fixed widths. At a scale of 1.5 the panel is 300 pixels wide.
    setFixedWidth(int(200 * g_scale));
    CreateUI();
}

// Called from the constructor, so C++ runs this version even when a derived class overrides it.
void IImgListWidget::CreateUI()
{
    auto* title = new QLabel(tr("Gallery"));
    title->setStyleSheet(QStringLiteral("color:white;background-color:transparent;"));
    title->setFont(scaledFont(14, 75));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedWidth(width());

    // Made without a parent. Adding it to the layout below makes the panel its parent, which then
    // deletes it; the same holds for the title and the buttons.
    m_pImgList = new IImgList(nullptr);

    QToolButton* selectAll =
        CreateToolButton(tr("Select All"), QStringLiteral(":/root/root/rselectall.svg"), Qt::ToolButtonTextBesideIcon);
    QToolButton* deselect =
        CreateToolButton(tr("Deselect"), QStringLiteral(":/root/root/runselectall.svg"), Qt::ToolButtonTextBesideIcon);
    QToolButton* import =
        CreateToolButton(tr("Import File"), QStringLiteral(":/root/root/radd.svg"), Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(10);
    layout->addWidget(m_pImgList);
    layout->addWidget(selectAll);
    layout->addWidget(deselect);
    layout->addWidget(import);
    adjustSize();

    // Passing this as the context object ends the connection when the panel is destroyed, so the
    // lambda cannot run on a dead panel.
    connect(selectAll, &QToolButton::clicked, this, [this] { m_pImgList->setAllSelected(true); });
    connect(deselect, &QToolButton::clicked, this, [this] { m_pImgList->setAllSelected(false); });
    connect(import, &QToolButton::clicked, this, &IImgListWidget::importFiles);
}

// Takes the panel's current width, so it gives the right size only after the constructor has fixed
// that width. The button comes back without a parent and the caller must place it in a layout.
QToolButton* IImgListWidget::CreateToolButton(const QString& text, const QString& icon, int toolButtonStyle)
{
    auto* button = new QToolButton(nullptr);
    button->setToolButtonStyle(Qt::ToolButtonStyle(toolButtonStyle));
    button->setText(text);
    button->setFont(scaledFont(10, 50));
    button->setFixedSize(width(), int(40 * g_scale));
    button->setIconSize(QSize(int(30 * g_scale), int(30 * g_scale)));
    button->setIcon(QIcon(icon));
    const int padding = toolButtonStyle == Qt::ToolButtonTextBesideIcon ? 25 : 0;
    // The first arg call replaces %1 and %2 in one pass. The second then fills the lowest marker
    // left, which is %3, so the order of the two calls matters.
    button->setStyleSheet(QString::fromLatin1(kButtonStyle)
                              .arg(QLatin1String(kButtonGradient), QLatin1String(kHoverGradient))
                              .arg(padding));
    return button;
}

void IImgListWidget::importFiles()
{
    const QStringList chosen = FileDialogs::getOpenFileNames(
        nullptr, tr("Import File"), FileDialogs::startFolder(g_fileDialogPath, IConfigureService::instance()->photoPath()),
                                                             QString::fromLatin1(kImportFilter));
    // An empty choice ends here with the remembered folder unchanged. chosen.last() further down
    // relies on the list having an entry.
    if (chosen.isEmpty())
        return;

    const QSize thumb(int(139 * g_scale), int(94 * g_scale));
    QStringList refused;  // "<name>: <reason>", in the order chosen
    // mid returns the whole list when it is shorter than the limit. A refused file still uses up
    // its place: of 60 chosen with 5 refused among the first 50, 45 are added.
    for (const QString& path : chosen.mid(0, kMaxImportFiles)) {
        const PictureFile picture = readPictureFile(path, kMaxImportPixels);
        if (!picture.ok()) {
            if (picture.tooLarge)
                qDebug().noquote() << QStringLiteral("image too large, not imported: %1").arg(path);
            else
                qCritical().noquote() << QStringLiteral("Import failed, %1").arg(picture.error);
            // Both values go in with one arg call, so a file name that itself contains "%2" is
            // kept as it is.
            refused << QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), picture.reason);
            continue;
        }
        // The thumbnail is stretched to exactly the thumb size whatever the picture's proportions:
        // at scale 1, a 1000 x 1000 picture becomes 139 x 94. The path goes along with it, since
        // the full picture is not kept here.
        addImage(picture.image.scaled(thumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), path);
    }

    // The folder is taken from the last file chosen, even if that file was refused or lay beyond
    // the limit. "/a/b/c.png" gives "/a/b/", with the slash kept; a path without a slash gives an
    // empty string, as -1 + 1 is 0.
    const QString last = chosen.last();
    g_fileDialogPath = last.left(last.lastIndexOf(QLatin1Char('/')) + 1);
    IConfigureService::instance()->setValue(QStringLiteral("other/filedialog"), g_fileDialogPath);
    qDebug().noquote() << "import path:" + g_fileDialogPath;

    // One message: the files refused, then the files left out beyond the limit.
    QStringList told;
    if (!refused.isEmpty())
        told << importFailureText(refused);
    if (chosen.size() > kMaxImportFiles) {
        qDebug().noquote()
            << QStringLiteral("import limit: %1 of %2 files taken").arg(kMaxImportFiles).arg(chosen.size());
        told << importLimitText(chosen.size());
    }
    if (!told.isEmpty())
        IMsgBox::information(told.join(QStringLiteral("\n\n")), this);
}

QString IImgListWidget::importLimitText(int chosen)
{
    // The first arg call replaces both occurrences of %1, which leaves %2 for the number chosen.
    // With 60 files the text names 50, 60 and 50 again.
    return tr("An import takes at most %1 files: of the %2 chosen, only the first %1 were imported.")
        .arg(kMaxImportFiles)
        .arg(chosen);
}

QString IImgListWidget::importFailureText(const QStringList& refused)
{
    return tr("These files could not be imported:") + QLatin1Char('\n') + BoxLines::listed(refused, kListedImportFailures);
}

void IImgListWidget::addImageFile(const QString& path)
{
    m_pImgList->addImageFile(path);
}

WholeFileResult IImgListWidget::saveImage(const QImage& picture)
{
    return m_pImgList->saveImage(picture);
}

void IImgListWidget::addImage(const QImage& thumbnail, const QString& path)
{
    m_pImgList->addImage(thumbnail, path);
}

QStringList IImgListWidget::selectedFiles(const bool& selectedOnly)
{
    return m_pImgList->selectedFiles(selectedOnly);
}

void IImgListWidget::scrollToEnd()
{
    m_pImgList->scrollToEnd();
}

// The list stays owned by the panel, so callers must not delete it.
IImgList* IImgListWidget::imageList() const
{
    return m_pImgList;
}

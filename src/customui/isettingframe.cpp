// The settings dialog: its pages, the language restart, the folder and format choices.
#include "customui/isettingframe.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "customui/desktopopener.h"
#include "customui/filedialogs.h"
#include "customui/iitoolbutton.h"
#include "customui/imsgbox.h"
#include "customui/pointerscreen.h"
#include "customui/radiomarkstyle.h"
#include "customui/scaledfont.h"
#include "customui/styledcombobox.h"
#include "customui/uiscale.h"
#include "iapplication.h"
#include "mainframe.h"
#include "platform/restartrequest.h"
#include "service/iconfigureservice.h"
#include "service/settingsvalues.h"

namespace {

const char* const kLabelStyle = "color:white;background-color:transparent;";
const char* const kGroupStyle = "color:white;background-color: transparent;";

// A number as QString::arg writes a double in its shortest form.
QString shortest(double value)
{
    // Keeps the fraction for the style sheet: a radius of 6 at a scale of 1.25 is written as
    // "7.5", always with a dot, because a plain %1 ignores the locale.
    return QString("%1").arg(value, 0, 'g', -1);
}

QLabel* whiteLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(kLabelStyle);
    label->setFont(scaledFont(12, 75));
    return label;
}

QWidget* pageWidget()
{
    auto* page = new QWidget;
    page->setAttribute(Qt::WA_TranslucentBackground);
    return page;
}

QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    const int margin = int(20 * g_scale);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

} // namespace

ISettingFrame::ISettingFrame(QObject* app, QWidget* parent)
    : ICustomWidget(tr("Settings"), true, parent)
    , m_pApp(app)
{
    // The language list has to be filled first: CreateUI builds the About page, which copies
    // m_languages into the language box, and the box would stay empty the other way round.
    CreateLanguageList();
    CreateUI();
    setMovable(true);
    setGradientBackground(true);
}

MainFrame* ISettingFrame::mainFrame() const
{
    // qobject_cast gives null for a null pointer as well as for an object of another class, so
    // callers must be ready for a null main window.
    auto* app = qobject_cast<IApplication*>(m_pApp);
    return app ? app->mainFrame() : nullptr;
}

QToolButton* ISettingFrame::navigationButton(int page) const
{
    // The list follows the page order of the stack. QList::value returns null for a page outside 0
    // to 2, where at() would assert.
    const QList<QToolButton*> buttons{m_pAboutButton, m_pSaveButton, m_pFormatButton};
    return buttons.value(page);
}

void ISettingFrame::CreateLanguageList()
{
    m_languages.clear();
    // The first string is the key that is compared with g_languageId and passed to setLanguageId.
    // The names do not go through tr(), so each language reads the same whichever one is active.
    m_languages << LanguageEntry("2052", QString::fromUtf8("简体中文")) << LanguageEntry("1028", QString::fromUtf8("繁體中文"))
                << LanguageEntry("1033", "English") << LanguageEntry("1034", QString::fromUtf8("Español"))
                << LanguageEntry("1031", "Deutsch") << LanguageEntry("1042", QString::fromUtf8("한국어"))
                << LanguageEntry("1036", QString::fromUtf8("Français")) << LanguageEntry("1040", "Italiano")
                << LanguageEntry("1043", "Nederlands") << LanguageEntry("1055", QString::fromUtf8("Türkçe"));
}

void ISettingFrame::CreateUI()
{
    setFixedSize(int(650 * g_scale), int(450 * g_scale));

    m_pAboutButton = CreateButton(tr("About"));
    m_pSaveButton = CreateButton(tr("Save", "settings tab: the folders pictures and videos are saved in"));
    m_pFormatButton = CreateButton(tr("Format"));
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_pAboutButton);
    buttons->addWidget(m_pSaveButton);
    buttons->addWidget(m_pFormatButton);
    buttons->addStretch();

    m_pStackedWidget = new QStackedWidget;
    m_pStackedWidget->setAttribute(Qt::WA_TranslucentBackground);
    // The order of these calls fixes the page numbers: 0 About, 1 Save, 2 Format. The button lists
    // below, in showPage and in navigationButton must keep the same order, or a button would open
    // another page than its own.
    m_pStackedWidget->addWidget(CreateAboutPage());
    m_pStackedWidget->addWidget(CreateSavePage());
    m_pStackedWidget->addWidget(CreateFormatPage());

    // A black vertical line with rounded ends between the buttons and the pages.
    auto* separator = new QLabel;
    // At small scales the product can fall below one pixel: with g_scaleY at 0.4, int(0.8) is 0
    // and qMax raises it to 1, so the line stays visible.
    const int lineWidth = qMax(1, int(2 * g_scaleY));
    separator->setFixedWidth(lineWidth);
    separator->setStyleSheet(QString("background-color:rgba(%1,%2,%3,%4);border-radius:%5")
                                 .arg(0)
                                 .arg(0)
                                 .arg(0)
                                 .arg(255)
                                 .arg(lineWidth / 2));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, int(30 * g_scaleY), 0, 0);
    row->setSpacing(0);
    row->addLayout(buttons);
    row->addWidget(separator);
    row->addWidget(m_pStackedWidget);

    // The buttons behave as one exclusive group: a click on the checked one keeps it checked.
    const QList<QToolButton*> nav{m_pAboutButton, m_pSaveButton, m_pFormatButton};
    // page is captured by value, so each button keeps its own number after the loop has moved on.
    for (int page = 0; page < nav.size(); ++page)
        connect(nav.at(page), &QToolButton::clicked, this, [this, page] { showPage(page); }, Qt::DirectConnection);
    showPage(0);
}

void ISettingFrame::showPage(int page)
{
    m_pStackedWidget->setCurrentIndex(page);
    const QList<QToolButton*> nav{m_pAboutButton, m_pSaveButton, m_pFormatButton};
    // A checkable tool button flips its own state before it emits clicked, so a click on the
    // current page's button has just unchecked it. Setting all three states here, and not only the
    // new one, puts that right and clears the previous button.
    for (int i = 0; i < nav.size(); ++i)
        nav.at(i)->setChecked(i == page);
}

QToolButton* ISettingFrame::CreateButton(const QString& text)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setFont(scaledFont(12, 75));
    button->setFixedSize(int(120 * g_scale), int(35 * g_scale));
    button->setCheckable(true);
    const QString hover = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(40,40,40,255), "
                          "stop:0.5 rgba(40,40,40,0), stop:1 rgba(40,40,40,255))";
    const QString checked = "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(80,80,80,255), "
                            "stop:1 rgba(40,40,40,0))";
    // Both places of %1 take the hover gradient, %2 the checked one. The checked rule stands last
    // and wins over hover and pressed, which are equally specific, so the current page's button
    // keeps its look under the pointer.
    button->setStyleSheet(QString("QToolButton{border:none;color:white;}"
                                  "QToolButton:hover{color:rgb(235,120,7);background-color:%1;}"
                                  "QToolButton:pressed{color:rgb(235,120,7);background-color:%1;}"
                                  "QToolButton:checked{color:rgb(235,120,7);background-color:%2;}")
                              .arg(hover, checked));
    return button;
}

QWidget* ISettingFrame::CreateAboutPage()
{
    m_pLanguageBox = createStyledComboBox(QStringList(), 25, scaledFont(10, 50), 25, scaledFont(10, 50), nullptr);
    m_pLanguageBox->setFixedWidth(int(200 * g_scale));
    // The name is the visible text and the id goes in as the item's user data, which
    // slCurrentIndexChanged and showCurrentValues read back. The box never has to be matched by
    // its displayed name.
    for (const LanguageEntry& entry : qAsConst(m_languages)) {
        m_pLanguageBox->addItem(entry.second, entry.first);
        if (entry.first == g_languageId)
            m_pLanguageBox->setCurrentIndex(m_pLanguageBox->count() - 1);
    }

    auto* form = new QFormLayout;
    form->setSpacing(int(30 * g_scale));
    form->addRow(whiteLabel(tr("Software:")), whiteLabel(g_appTitle));
    form->addRow(whiteLabel(tr("Language switch:")), m_pLanguageBox);
    form->addRow(whiteLabel(tr("Software Version:")), whiteLabel(g_softwareVersion));

    QLabel* company = whiteLabel(g_companyName);
    company->setAlignment(Qt::AlignCenter);
    company->setWordWrap(true);

    QWidget* page = pageWidget();
    QVBoxLayout* layout = pageLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(company);

    // Connected last, so that marking the current language above asks nothing.
    connect(m_pLanguageBox, SIGNAL(currentIndexChanged(int)), this, SLOT(slCurrentIndexChanged(int)));
    return page;
}

QWidget* ISettingFrame::CreateSavePage()
{
    // Builds one group box and is called twice, below. photo selects the texts, the stored path,
    // the member that keeps the line edit and the object names, so both groups stay alike.
    auto group = [this](bool photo) {
        auto* box = new QGroupBox(photo ? tr("Picture") : tr("Video"));
        box->setFont(scaledFont(12, 75));
        box->setStyleSheet(kGroupStyle);

        auto* field = new QLineEdit(photo ? g_photoPath : g_videoPath);
        field->setFont(scaledFont(10, 50));
        // The path can be changed only through the choose button, so every value set in this
        // dialog has been confirmed and has passed through folderValue.
        field->setReadOnly(true);
        field->setFixedHeight(int(30 * g_scale));
        field->setStyleSheet(QString("border:none;color:black;background-color:white;border-radius:%1px;")
                                 .arg(shortest(6 * g_scale)));
        (photo ? m_pPhotoPathEdit : m_pVideoPathEdit) = field;

        auto* view = new IIToolButton(0, photo ? tr("View picture file path") : tr("View video file path"), 180, 35,
                                      1, false);
        auto* choose = new IIToolButton(0, photo ? tr("Setup picture file path") : tr("Setup video file path"),
                                        250, 35, 1, false);
        view->setToolTip(QString());
        choose->setToolTip(QString());
        view->setObjectName(photo ? "viewPhotoFolder" : "viewVideoFolder");
        choose->setObjectName(photo ? "choosePhotoFolder" : "chooseVideoFolder");

        auto* form = new QFormLayout(box);
        form->setSpacing(int(10 * g_scale));
        form->addRow(field);
        form->addRow(view, choose);

        // photo has to be captured by value: it is a parameter of the builder lambda and is gone
        // long before the first click.
        connect(view, &QAbstractButton::clicked, this, [this, photo] { viewFolder(photo); }, Qt::DirectConnection);
        connect(choose, &QAbstractButton::clicked, this, [this, photo] { chooseFolder(photo); },
                Qt::DirectConnection);
        return box;
    };

    QWidget* page = pageWidget();
    QVBoxLayout* layout = pageLayout(page);
    layout->addWidget(group(true));
    layout->addSpacing(int(20 * g_scale));
    layout->addWidget(group(false));
    layout->addStretch();
    return page;
}

QWidget* ISettingFrame::CreateFormatPage()
{
    // The two calls below must stay in this order, pictures before videos, because m_formatButtons
    // collects the buttons in the order they are made.
    auto group = [this](bool photo) {
        auto* box = new QGroupBox(photo ? tr("Picture") : tr("Video"));
        box->setFont(scaledFont(12, 75));
        box->setStyleSheet(kGroupStyle);
        auto* row = new QHBoxLayout(box);
        row->setMargin(int(15 * g_scale));
        const QStringList formats = photo ? QStringList{"png", "jpeg", "tiff", "bmp"}
                                          : QStringList{"mp4", "flv", "avi", "mov"};
        for (int i = 0; i < formats.size(); ++i) {
            // Pictures get the numbers 1 to 4 and videos 5 to 8: "avi" is at i = 2, so 2 + 1 + 4 =
            // 7. The other methods tell the groups apart by comparing with 4, so a fifth picture
            // format would be counted as a video format unless those comparisons change too.
            QRadioButton* radio = CreateRadioButton(i + 1 + (photo ? 0 : 4), formats.at(i));
            row->addWidget(radio);
            m_formatButtons << radio;
        }
        return box;
    };

    QWidget* page = pageWidget();
    QVBoxLayout* layout = pageLayout(page);
    layout->addWidget(group(true));
    layout->addSpacing(int(20 * g_scale));
    layout->addWidget(group(false));
    layout->addStretch();
    // Marks the stored formats, which needs both groups of radio buttons in m_formatButtons;
    // called any earlier it would miss the ones still to be made.
    showCurrentValues();
    return page;
}

void ISettingFrame::showCurrentValues()
{
    // The pointer checks matter because CreateFormatPage calls this while the dialog is still
    // being built; a widget that does not exist yet is passed over.
    if (m_pPhotoPathEdit)
        m_pPhotoPathEdit->setText(g_photoPath);
    if (m_pVideoPathEdit)
        m_pVideoPathEdit->setText(g_videoPath);
    if (m_pLanguageBox) {
        // Marking the active language asks nothing.
        const QSignalBlocker quiet(m_pLanguageBox);
        // The search is by id in the user data. It gives -1 for an id the list lacks, and then the
        // row marked before stays marked.
        const int active = m_pLanguageBox->findData(g_languageId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (active >= 0)
            m_pLanguageBox->setCurrentIndex(active);
    }
    // Checked in code: no click, so the stored value stays as it is. A format the list lacks
    // marks the first of its group.
    for (bool photo : {true, false}) {
        const QString current = photo ? g_photoFormat : g_videoFormat;
        QList<QRadioButton*> group;
        for (QRadioButton* radio : qAsConst(m_formatButtons))
            if ((radio->property("index").toInt() <= 4) == photo)
                group << radio;
        // The first button is the fallback, "png" or "mp4", until the loop finds the current
        // format. value(0) gives null for an empty group, hence the check before setChecked.
        QRadioButton* checked = group.value(0);
        for (QRadioButton* radio : qAsConst(group))
            if (radio->property("format").toString() == current)
                checked = radio;
        if (checked)
            checked->setChecked(true);
    }
}

void ISettingFrame::keyPressEvent(QKeyEvent* event)
{
    // The base swallows Escape; here it closes the dialog like the close icon.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    ICustomWidget::keyPressEvent(event);
}

QRadioButton* ISettingFrame::CreateRadioButton(const int& index, const QString& format)
{
    auto* radio = new QRadioButton(format);
    radio->setFont(scaledFont(10, 50));
    radio->setStyleSheet(radioMarkStyleSheet());
    // The slot is shared by all radio buttons and finds out which one was clicked from these two
    // properties.
    radio->setProperty("index", index);
    radio->setProperty("format", format);
    // clicked is used and not toggled: toggled would also fire when showCurrentValues checks a
    // button, and again for the button that loses its mark.
    connect(radio, &QRadioButton::clicked, this, &ISettingFrame::slRadioButtonClicked);
    return radio;
}

void ISettingFrame::showFrame(const bool& show)
{
    // accept() ends the modal loop that an earlier showFrame(true) is still waiting in.
    if (!show) {
        accept();
        return;
    }
    // The same dialog object is used for every run, so the page and the shown values left over
    // from the last run are reset before exec() blocks.
    showPage(0);
    showCurrentValues();
    const QRect area = pointerScreenArea();
    const QWidget* owner = parentWidget();
    const int W = owner ? owner->width() : area.width();
    const int H = owner ? owner->height() : area.height();
    move(area.left() + (W - width()) / 2, area.top() + (H - height()) / 2);
    exec();
}

void ISettingFrame::slCurrentIndexChanged(int)
{
    // sender() is set only while a signal is being delivered. Called directly, the slot finds no
    // box and does nothing.
    auto* box = qobject_cast<QComboBox*>(sender());
    if (!box)
        return;
    const QString id = box->currentData(Qt::UserRole).toString();
    if (id == g_languageId)
        return;
    const int answer = IMsgBox::messageBox(tr("Restart the software, to activate the language setting."),
                                           IMsgBox::OkCancel, g_appTitle, mainFrame());
    if (answer == QMessageBox::Ok) {
        // The id is stored before the restart, because the new instance has to find it. accept()
        // hides the dialog, but the exec() in showFrame returns only after this slot does, so
        // restartProgram runs with that call still on the stack.
        IConfigureService::instance()->setLanguageId(id);
        accept();
        restartProgram();
        return;
    }
    // Back to the active language; that change comes back here and asks nothing.
    const int active = box->findData(g_languageId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (active >= 0)
        box->setCurrentIndex(active);
}

// Works in a fixed order: close the main window, let pending events run for 500 ms, then either
// leave with the restart code for a caller that starts the program again, or start a new process
// here and leave with 0. Only one of the two may happen, or two instances would come up.
void ISettingFrame::restartProgram()
{
    // The close of the main window ends the event loop only when it runs: a change made while
    // start-up has yet to enter it would leave a process without a window. This ends it either way.
    const auto endThisInstance = [this](int code) {
        if (auto* app = qobject_cast<IApplication*>(m_pApp))
            app->exitSoon(code);
        else
            QCoreApplication::exit(code);
    };
    // Closing comes before the new start because the orderly close writes the folders and formats,
    // which the new instance is to read.
    if (MainFrame* frame = mainFrame())
        frame->close();
    processEventsFor(500);
    // A caller that runs the program in a loop starts it again once this one has ended.
    const int restartCode = platform::restartExitCode();
    // Zero or less means that no caller is waiting to start the program again, so the code goes on
    // to start it itself.
    if (restartCode > 0) {
        endThisInstance(restartCode);
        qDebug().noquote() << QString("restart: by the caller, exit code %1").arg(restartCode);
        return;
    }
    // The new instance must find the guard free, or it would take itself for a second start.
    if (auto* app = qobject_cast<QtSingleApplication*>(m_pApp))
        app->releaseInstance();
    qint64 pid = 0;
    // A detached process goes on when this one ends. The argument list is empty, so arguments
    // given to this run are not passed on. pid keeps its 0 when the start fails, which shows in
    // the log line.
    const bool started = QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList(), QString(), &pid);
    qDebug().noquote() << QString("restart: %1 %2").arg(started ? "started" : "failed").arg(pid);
    endThisInstance(0);
}

void ISettingFrame::slRadioButtonClicked()
{
    auto* radio = qobject_cast<QRadioButton*>(sender());
    if (!radio)
        return;
    const int index = radio->property("index").toInt();
    const QString format = radio->property("format").toString();
    // Uses the numbering from CreateFormatPage: 6 is "flv" and goes to the video format, 2 is
    // "jpeg" and goes to the picture format. Only the value in memory changes here.
    if (index > 4) {
        g_videoFormat = format;
        qDebug().noquote() << "video format: " + g_videoFormat;
    } else {
        g_photoFormat = format;
        qDebug().noquote() << "picture format: " + g_photoFormat;
    }
}

QString ISettingFrame::folderValue(const QString& chosen)
{
    // "C:/Pictures" becomes "C:/Pictures/", while "C:/" stays as it is. An empty string would
    // become "/", the root folder, so callers have to sort that out first.
    return chosen.endsWith('/') ? chosen : chosen + "/";
}

bool ISettingFrame::openFolder(const QString& path, QWidget* parent)
{
    // The value may come from a hand-edited settings file: never hand a file to the desktop.
    const QFileInfo info(path);
    // Refuses an empty path and anything that exists but is no folder. A path that does not exist
    // passes on purpose: DesktopOpener then names the missing folder to the user.
    if (path.isEmpty() || (info.exists() && !info.isDir()))
        return false;
    // absoluteFilePath resolves a relative path against the current directory of the program.
    return DesktopOpener::open(info.absoluteFilePath(), parent);
}

void ISettingFrame::viewFolder(bool photo)
{
    const QString path = photo ? g_photoPath : g_videoPath;
    if (!openFolder(path, this))
        qDebug().noquote() << "not a folder, not opened: " + path;
}

// Asks twice, first for the folder and then whether to use it. The stored value and the line edit
// change together at the very end, so cancelling either question leaves both as they were.
void ISettingFrame::chooseFolder(bool photo)
{
    const QString chosen = FileDialogs::getExistingDirectory(
        mainFrame(), tr("Open"), FileDialogs::startFolder(photo ? g_photoPath : g_videoPath, QString()));
    // Must come before folderValue, which would turn the empty result of a cancelled dialog into
    // "/".
    if (chosen.isEmpty())
        return;
    const QString value = folderValue(chosen);
    const QString question = photo ? tr("Save pictures in %1 from now on?") : tr("Save videos in %1 from now on?");
    // Native separators are for the question only; the stored value keeps its forward slashes,
    // which folderValue relies on to recognise the end of a path.
    if (IMsgBox::messageBox(question.arg(QDir::toNativeSeparators(value)), IMsgBox::OkCancel, g_appTitle, this)
        != QMessageBox::Ok)
        return;
    (photo ? g_photoPath : g_videoPath) = value;
    (photo ? m_pPhotoPathEdit : m_pVideoPathEdit)->setText(value);
}

#ifndef ISETTINGFRAME_H
#define ISETTINGFRAME_H

// The settings dialog: language, picture and video folders, file formats, and the about texts.

#include <QList>
#include <QPair>
#include <QString>

#include "customui/icustomwidget.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class MainFrame;

// The modal settings dialog of the title bar's Settings button: three pages (About, Save,
// Format) chosen by a column of navigation buttons. It edits g_languageId, g_photoPath,
// g_videoPath, g_photoFormat and g_videoFormat. A language change is confirmed, written to the
// settings file at once and followed by a restart of the program (the old instance closes its
// main window in order and lets go of the single-instance guard before the new one starts);
// folders and formats change only the values, which the orderly close writes and later
// captures read. "View" opens only a folder that exists, whatever the settings file says. Each
// run shows the values as they are then (a Save As may have changed the picture format);
// Escape closes it like its close icon.
//
// Made once by the main window, hidden; the main window is reached through the application
// object at each use. GUI thread only.
class ISettingFrame : public ICustomWidget
{
    Q_OBJECT
public:
    // A language entry: the language id (decimal Windows language id) and the display name.
    using LanguageEntry = QPair<QString, QString>;

    ISettingFrame(QObject* app, QWidget* parent);

    // The widgets, for the main window's tests.
    QStackedWidget* pages() const { return m_pStackedWidget; }
    QToolButton* navigationButton(int page) const;
    QComboBox* languageBox() const { return m_pLanguageBox; }
    QLineEdit* photoPathEdit() const { return m_pPhotoPathEdit; }
    QLineEdit* videoPathEdit() const { return m_pVideoPathEdit; }
    QList<LanguageEntry> languages() const { return m_languages; }

    // A chosen folder as stored: with one "/" at its end.
    static QString folderValue(const QString& chosen);
    // Opens the folder with the desktop's handler; false (nothing opened) when the path names a
    // file or nothing; a missing folder or one the desktop cannot open is named in a message.
    static bool openFolder(const QString& path, QWidget* parent = nullptr);

public slots:
    // true: one modal run on the About page, centred on the main window; false: ends the run.
    virtual void showFrame(const bool& show);

protected slots:
    void slCurrentIndexChanged(int index);
    void slRadioButtonClicked();

protected:
    virtual void CreateLanguageList();
    virtual void CreateUI();
    virtual QToolButton* CreateButton(const QString& text);
    virtual QRadioButton* CreateRadioButton(const int& index, const QString& format);
    virtual QWidget* CreateAboutPage();
    virtual QWidget* CreateSavePage();
    virtual QWidget* CreateFormatPage();
    // Closes the main window in order, lets the events settle, lets go of the single-instance
    // guard and starts the program again.
    virtual void restartProgram();

    MainFrame* mainFrame() const;
    void showPage(int page);
    // The folders, formats and language as the values hold them now; nothing is stored.
    void showCurrentValues();
    void keyPressEvent(QKeyEvent* event) override;
    // The view and choose actions of a folder group (true: pictures, false: videos).
    void viewFolder(bool photo);
    void chooseFolder(bool photo);

    QObject* m_pApp = nullptr;
    QStackedWidget* m_pStackedWidget = nullptr;
    QToolButton* m_pAboutButton = nullptr;
    QToolButton* m_pSaveButton = nullptr;
    QToolButton* m_pFormatButton = nullptr;
    QLineEdit* m_pPhotoPathEdit = nullptr;
    QLineEdit* m_pVideoPathEdit = nullptr;
    QComboBox* m_pLanguageBox = nullptr;
    QList<QRadioButton*> m_formatButtons;
    QList<LanguageEntry> m_languages;
};

#endif // ISETTINGFRAME_H

#ifndef IVIDEORECORDMSGBOX_H
#define IVIDEORECORDMSGBOX_H

// Result box of a screen recording: shows the written file's path (below a note when the
// recording was kept in part) and opens the file or the video folder with the desktop's handler.
// It opens only the path it was shown with, which its caller checks to be the recording the
// program asked for. The box fits its text each time it is shown: as wide as the longest line
// needs, within two thirds of the screen, where a long path breaks at any letter.

#include <QString>

#include "customui/icustomwidget.h"

class QLabel;
class IIToolButton;

class IVideoRecordMsgBox : public ICustomWidget
{
    Q_OBJECT
public:
    explicit IVideoRecordMsgBox(QWidget* parent = nullptr);

    // true: shows the path (and the note above it, none when empty) and runs the box modally
    // (a box already open takes the new texts); false: closes it.
    virtual void showFrame(bool show, const QString& path = QString(), const QString& note = QString());
    virtual void CreateUI();

    // The text with a break allowed after every letter (a zero-width space), so that a long path
    // wraps anywhere.
    static QString breakAnywhere(const QString& text);

    QString path() const { return m_path; }
    QLabel* noteLabel() const { return m_noteLabel; }
    QLabel* pathLabel() const { return m_pathLabel; }
    IIToolButton* openFileButton() const { return m_openFile; }
    IIToolButton* openFolderButton() const { return m_openFolder; }
    IIToolButton* closeButton() const { return m_close; }

private:
    // Sizes the box to its texts and centres it over its parent's window, inside the screen.
    void fitToText();

    QLabel* m_noteLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    IIToolButton* m_openFile = nullptr;
    IIToolButton* m_openFolder = nullptr;
    IIToolButton* m_close = nullptr;
    QString m_path;
};

#endif // IVIDEORECORDMSGBOX_H

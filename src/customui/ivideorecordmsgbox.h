#ifndef IVIDEORECORDMSGBOX_H
#define IVIDEORECORDMSGBOX_H

// Result box of a screen recording: shows the written file's path and opens the file or the
// video folder with the desktop's handler. It opens only the path it was shown with, which its
// caller checks to be the recording the program asked for.

#include <QString>

#include "customui/icustomwidget.h"

class QLabel;
class IIToolButton;

class IVideoRecordMsgBox : public ICustomWidget
{
    Q_OBJECT
public:
    explicit IVideoRecordMsgBox(QWidget* parent = nullptr);

    // true: shows the path and runs the box modally (a box already open takes the new path);
    // false: closes it.
    virtual void showFrame(bool show, const QString& path = QString());
    virtual void CreateUI();

    QString path() const { return m_path; }
    QLabel* pathLabel() const { return m_pathLabel; }
    IIToolButton* openFileButton() const { return m_openFile; }
    IIToolButton* openFolderButton() const { return m_openFolder; }
    IIToolButton* closeButton() const { return m_close; }

private:
    QLabel* m_pathLabel = nullptr;
    IIToolButton* m_openFile = nullptr;
    IIToolButton* m_openFolder = nullptr;
    IIToolButton* m_close = nullptr;
    QString m_path;
};

#endif // IVIDEORECORDMSGBOX_H

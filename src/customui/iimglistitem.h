// One gallery entry: a numbered, rounded thumbnail of a picture file with a selection mark.
#ifndef IIMGLISTITEM_H
#define IIMGLISTITEM_H

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

// The row widget of the gallery list. Owns its labels and the picture it shows: the whole
// decoded file for an entry made from a file, else the thumbnail it was given. GUI thread only.
class IImgListItem : public QWidget
{
    Q_OBJECT
public:
    // Reads the picture from the file at its full size; an unreadable file shows an empty frame.
    IImgListItem(const QString& path, const int& number, QWidget* parent = nullptr);
    // Shows the given picture for the file (which need not exist yet).
    IImgListItem(const QImage& picture, const QString& path, const int& number, QWidget* parent = nullptr);

    virtual void setSelected(const bool& selected);
    virtual bool isSelected();
    virtual void setNumber(const int& number);
    virtual int number();
    // Replaces the path and draws the kept picture again; the new file is not read.
    virtual void setFilePath(const QString& path);
    virtual QString filePath();

protected:
    virtual void CreateUI();
    // The picture clipped to a rectangle with corners of radius x (width div picture label width).
    virtual QPixmap roundedPixmap(const QPixmap& picture, int radius);

    int m_number = 0;
    bool m_selected = false;
    QString m_filePath;
    QPixmap m_picture;
    QLabel* m_pNumberLabel = nullptr;
    QLabel* m_pSelectLabel = nullptr;
    QLabel* m_pPictureLabel = nullptr;

private:
    void drawPicture();
};

#endif // IIMGLISTITEM_H

// Shared pieces of the gallery tests: a photo folder and a folder elsewhere, picture files,
// answered file dialogs, answered message boxes and a recorder of opened files.
#ifndef GALLERYFIXTURE_H
#define GALLERYFIXTURE_H

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "customui/filedialogs.h"
#include "customui/imsgbox.h"
#include "customui/uiscale.h"
#include "service/iconfigureservice.h"

// A temporary root with "photo/" (the photo folder) and "elsewhere/".
struct GalleryFolders
{
    QTemporaryDir root;
    QString photo;
    QString elsewhere;

    GalleryFolders()
    {
        photo = root.path() + "/photo/";
        elsewhere = root.path() + "/elsewhere/";
        QDir().mkpath(photo);
        QDir().mkpath(elsewhere);
        IConfigureService::instance()->setPhotoPath(photo);
    }
};

// Writes a picture of the size and colour; format empty: by the suffix.
inline QString writePicture(const QString& path, const QSize& size = QSize(64, 48), const QColor& color = Qt::red,
                            const char* format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path, format))
        qWarning() << "test picture not written:" << path;
    return path;
}

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The format a file's content says.
inline QByteArray formatOf(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? reader.format() : QByteArray();
}

// Answers every file dialog with the queued answers, in order; records the requests.
class DialogScript
{
public:
    DialogScript()
    {
        FileDialogs::setAnswerer([this](const FileDialogs::Request& request) {
            requests << request;
            return answers.isEmpty() ? FileDialogs::Answer() : answers.takeFirst();
        });
    }
    ~DialogScript() { FileDialogs::setAnswerer(FileDialogs::Answerer()); }

    void answer(const QStringList& files, const QString& filter = QString())
    {
        FileDialogs::Answer a;
        a.files = files;
        a.selectedFilter = filter;
        answers << a;
    }

    QList<FileDialogs::Answer> answers;
    QList<FileDialogs::Request> requests;
};

// Presses OK on every message box that runs modally; records their texts (and their pictures).
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<IMsgBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            const QString folder = qEnvironmentVariable("LUMADESK_SHOT_DIR");
            if (!shot.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder))
                box->grab().save(folder + "/" + shot);
            box->onOK();
        });
        m_timer.start();
    }
    QStringList texts;
    QString shot;  // a file name: each box is also saved there in LUMADESK_SHOT_DIR, when set

private:
    QTimer m_timer;
};

// Receives the files the program opens with the desktop's default program.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;

public slots:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

#endif // GALLERYFIXTURE_H

// Pictures of known text for the OCR tests and the benchmark: black text on white, drawn with
// a given font at a given pixel size, one line per entry.
#ifndef TESTS_OCR_OCRPICTURES_H
#define TESTS_OCR_OCRPICTURES_H

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

inline bool writeTextPicture(const QString& path, const QStringList& lines, const QString& family = "DejaVu Sans",
                             int pixelSize = 36)
{
    QImage image(1400, 120 + lines.size() * pixelSize * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(60, 60 + pixelSize + i * pixelSize * 2, lines.at(i));
    painter.end();
    return image.save(path);
}

#endif // TESTS_OCR_OCRPICTURES_H

// Reads a written DOCX or XLS document back through officecheck.py (Python's zipfile and XML
// parser, xlrd) and, for the format check, through the `file` command.
#ifndef TESTS_OCR_OFFICEREADER_H
#define TESTS_OCR_OFFICEREADER_H

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// The document's contents as officecheck.py prints them; empty with `error` when it failed.
inline QJsonObject readOfficeDocument(const QString& kind, const QString& path, QString* error = nullptr)
{
    QProcess reader;
    // The system interpreter, whose packages (xlrd) the install script provides.
    reader.start("/usr/bin/python3", {OFFICE_CHECK, kind, path});
    if (!reader.waitForFinished(300000) || reader.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(reader.readAllStandardError());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// What `file` says about the file.
inline QString fileType(const QString& path)
{
    QProcess file;
    file.start("file", {"-b", path});
    file.waitForFinished(60000);
    return QString::fromUtf8(file.readAllStandardOutput()).trimmed();
}

#endif // TESTS_OCR_OFFICEREADER_H

// The program's file dialogs: one replaceable indirection in front of QFileDialog's static calls,
// plus the two mends Qt's own dialog needs on Linux (filter suffix, upper-case patterns).
#ifndef FILEDIALOGS_H
#define FILEDIALOGS_H

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace FileDialogs {

// What a dialog asks. The filter is the one the dialog shows (upper-case patterns already added).
struct Request
{
    enum Kind { OpenFiles, SaveFile, ExistingDirectory };
    Kind kind = OpenFiles;
    QString caption;
    QString directory;  // starting folder or proposed name
    QString filter;
};

// What the user chose: nothing (cancelled), the files, and the filter chosen in the dialog.
struct Answer
{
    QStringList files;
    QString selectedFilter;
};

using Answerer = std::function<Answer(const Request&)>;

// Replaces the real dialogs (tests); an empty answerer brings Qt's dialogs back.
void setAnswerer(const Answerer& answerer);

// Several existing files; empty when cancelled.
QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter);
// One file name to write; empty when cancelled. A name typed without suffix gets the suffix of
// the chosen filter's first pattern. The dialog does not ask about a taken name: the program's
// writers never replace a file.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);

// One existing folder, folders only shown; empty when cancelled.
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory);

// The folder a dialog starts in, with a "/" at its end: the remembered folder when it exists,
// else the fallback (the photo folder, the documents folder) when it exists, else the home
// folder; never the working directory.
QString startFolder(const QString& remembered, const QString& fallback);
// The user's documents folder (QStandardPaths), whether it exists or not.
QString documentsFolder();

// Each "*.ext" pattern of the filter followed by its upper-case twin ("*.png" -> "*.png *.PNG").
QString withUpperCasePatterns(const QString& filter);
// The path with the first pattern's suffix of the filter appended when its file name has none.
QString withFilterSuffix(const QString& path, const QString& selectedFilter);

} // namespace FileDialogs

#endif // FILEDIALOGS_H

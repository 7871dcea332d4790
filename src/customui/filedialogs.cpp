// The program's file dialogs behind one replaceable answerer.
#include "customui/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace FileDialogs {

namespace {

// Built on first use and shared by the three dialog functions; an empty std::function tests false,
// which sends them to QFileDialog.
Answerer& answerer()
{
    static Answerer current;
    return current;
}

} // namespace

void setAnswerer(const Answerer& replacement)
{
    answerer() = replacement;
}

QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter)
{
    Request request;
    request.kind = Request::OpenFiles;
    request.caption = caption;
    request.directory = directory;
    request.filter = withUpperCasePatterns(filter);
    if (answerer())
        return answerer()(request).files;
    return QFileDialog::getOpenFileNames(parent, caption, directory, request.filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    Request request;
    request.kind = Request::SaveFile;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    QString chosen;
    QString selectedFilter;
    if (answerer()) {
        const Answer answer = answerer()(request);
        // value(0) gives an empty string for an empty list, so a cancelled answer ends at the
        // check below.
        chosen = answer.files.value(0);
        selectedFilter = answer.selectedFilter;
    } else {
        // Nothing is ever replaced (a taken name gets a suffix), so the dialog asks nothing.
        chosen = QFileDialog::getSaveFileName(parent, caption, directory, filter, &selectedFilter,
                                              QFileDialog::DontConfirmOverwrite);
    }
    if (chosen.isEmpty())
        return QString();
    // With no filter reported, the first entry of the list stands in: for "PNG (*.png);;JPEG
    // (*.jpg)" a typed /tmp/a becomes /tmp/a.png.
    return withFilterSuffix(chosen, selectedFilter.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0)
                                                             : selectedFilter);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    Request request;
    request.kind = Request::ExistingDirectory;
    request.caption = caption;
    request.directory = directory;
    if (answerer())
        return answerer()(request).files.value(0);
    return QFileDialog::getExistingDirectory(parent, caption, directory, QFileDialog::ShowDirsOnly);
}

QString startFolder(const QString& remembered, const QString& fallback)
{
    for (const QString& folder : {remembered, fallback, QDir::homePath()}) {
        // A relative value would name a folder under the working directory.
        if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
            continue;
        // cleanPath drops a trailing slash except on the root, so "/" must not get a second one.
        const QString clean = QDir::cleanPath(folder);
        return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
    }
    // Reached only when even the home folder is not an existing directory.
    return QDir::rootPath();
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString withUpperCasePatterns(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(filter);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString suffix = match.captured(1);
        result += filter.mid(last, match.capturedEnd() - last);
        if (suffix != suffix.toUpper() && !filter.contains(QStringLiteral("*.") + suffix.toUpper()))
            result += QStringLiteral(" *.") + suffix.toUpper();
        last = match.capturedEnd();
    }
    // Adds the text after the last pattern, such as the closing bracket; with no pattern at all,
    // last is still 0 and the filter comes back unchanged.
    return result + filter.mid(last);
}

QString withFilterSuffix(const QString& path, const QString& selectedFilter)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    // Only the last path part counts, so a dot in a folder name does not matter, but any dot in
    // the file name does: v1.2 gets no suffix.
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.contains(QLatin1Char('.')))
        return path;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(selectedFilter);
    // A filter such as "All files (*)" has no suffix to offer and leaves the path as it is.
    return match.hasMatch() ? path + QLatin1Char('.') + match.captured(1) : path;
}

} // namespace FileDialogs

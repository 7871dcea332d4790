// The OCR engine's messages in the user's language.
#include "ocr/enginemessages.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The engine's own wording (tools/freengine), read back piece by piece.
const QRegularExpression kModelMissing(
    QStringLiteral("The recognition model for (.+?) is not installed; install the Debian package (\\S+)\\."));
const QRegularExpression kModelBroken(
    QStringLiteral("^The recognition model could not be loaded; reinstall the Debian package (.+)$"),
    QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kPictureUnread(QStringLiteral("^Cannot read the picture (.+)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kPictureTooLarge(QStringLiteral("^The picture is too large \\((\\d+) x (\\d+) pixels\\): (.+)$"),
                                          QRegularExpression::DotMatchesEverythingOption);

} // namespace

QString EngineMessages::forUser(const QString& message, const std::function<QString(const QString&)>& languageName)
{
    // One sentence for each missing model, joined by spaces; the whole message or nothing.
    QStringList missing;
    int end = 0;
    for (auto it = kModelMissing.globalMatch(message); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Suppose the first sentence spans 0 to 80 and the second starts at 81: the text between
        // them is one space, and the loop goes on. Nothing may stand before the first sentence, so
        // a message with a lead-in ends the loop at once.
        const QString between = message.mid(end, m.capturedStart() - end);
        if (!(end == 0 ? between.isEmpty() : between == QLatin1String(" ")))
            break;
        // The package name may hold dots: from "abc-1.2." the pattern captures "abc-1.2" and takes
        // the last dot as the end of the sentence.
        missing << tr("The recognition model for %1 is not installed; install the Debian package %2.")
                       .arg(languageName(m.captured(1)), m.captured(2));
        end = m.capturedEnd();
    }
    // Text left over after the last match fails this test. The sentences gathered so far are
    // dropped and, as the patterns below need other openings, the message comes back unchanged.
    if (!missing.isEmpty() && end == message.size())
        return missing.join(QLatin1Char(' '));

    if (const auto m = kModelBroken.match(message); m.hasMatch())
        return tr("The recognition model could not be loaded; reinstall the Debian package %1.").arg(m.captured(1));
    // All markers are replaced in one pass, so a "%1" inside the file name stays as it is.
    if (const auto m = kPictureTooLarge.match(message); m.hasMatch())
        return tr("The picture is too large (%1 x %2 pixels): %3").arg(m.captured(1), m.captured(2), m.captured(3));
    if (const auto m = kPictureUnread.match(message); m.hasMatch())
        return tr("Cannot read the picture %1").arg(m.captured(1));
    return message;
}

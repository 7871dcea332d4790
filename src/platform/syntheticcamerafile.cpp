// Synthetic cameras file: reading the text that lists the devices into their descriptions.
#include "platform/syntheticcamerafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QSize kDefaultSizes[] = {{1920, 1080}, {1280, 720}, {640, 480}};

// Strips a comment: "#" at the start, or after a blank and followed by a blank or the end.
QString stripComment(const QString& line)
{
    // A "#" inside a value survives: "colour = #ff0000" stays whole because a letter follows the
    // sign, while "size = 640x480 # small" is cut. With nothing but blanks before it, "#" starts a
    // comment whatever follows.
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) != QLatin1Char('#'))
            continue;
        const bool startsWord = i == 0 || line.at(i - 1).isSpace();
        const bool endsWord = i + 1 == line.size() || line.at(i + 1).isSpace();
        if (i == 0 || line.left(i).trimmed().isEmpty() || (startsWord && endsWord))
            return line.left(i);
    }
    return line;
}

bool parseSize(const QString& text, QSize* size)
{
    // Five digits at most keep toInt from overflowing. Zero still matches the pattern, so "0x480"
    // is refused by the check below. The target is written only on success.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    if (s.width() <= 0 || s.height() <= 0)
        return false;
    *size = s;
    return true;
}

bool parseSizes(const QString& text, QList<QSize>* sizes)
{
    // Collected apart so that one bad item refuses the whole list: "640x480, 12" leaves the
    // previous sizes as they were. A later valid line replaces the list and does not add to it.
    QList<QSize> result;
    const QStringList items = text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        QSize s;
        if (!parseSize(item, &s))
            return false;
        result.append(s);
    }
    if (result.isEmpty())
        return false;
    *sizes = result;
    return true;
}

bool parseBool(const QString& text, bool* value)
{
    const QString t = text.toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1")) {
        *value = true;
        return true;
    }
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("0")) {
        *value = false;
        return true;
    }
    return false;
}

bool parseCount(const QString& text, int* value)
{
    bool ok = false;
    // toInt reports a number too large for int as a failure, so overflow is refused like any other
    // bad text.
    const int v = text.toInt(&ok);
    if (!ok || v < 0)
        return false;
    *value = v;
    return true;
}

bool parseRange(const QString& text, CameraControlRange* range)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    // The order is minimum, maximum, default and an optional step, which is 1 when left out: "0
    // 255 128" gives step 1.
    int v[4] = {0, 0, 0, 1};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    // The default must lie within the limits, so "0 255 300" is refused; a step of zero or less is
    // refused too. Equal limits are allowed.
    if (v[0] > v[1] || v[2] < v[0] || v[2] > v[1] || v[3] <= 0)
        return false;
    range->minimum = v[0];
    range->maximum = v[1];
    range->defaultValue = v[2];
    range->step = v[3];
    return true;
}

bool controlOfKey(const QString& key, CameraControl* control)
{
    static const QMap<QString, CameraControl> keys = {{QStringLiteral("brightness"), CameraControl::Brightness},
                                                      {QStringLiteral("contrast"), CameraControl::Contrast},
                                                      {QStringLiteral("saturation"), CameraControl::Saturation},
                                                      {QStringLiteral("focus"), CameraControl::Focus},
                                                      {QStringLiteral("exposure"), CameraControl::Exposure}};
    const auto it = keys.constFind(key);
    if (it == keys.constEnd())
        return false;
    *control = it.value();
    return true;
}

// Applies one "key = value" line to a camera; false when it is not understood.
bool applyKey(SyntheticCameraSpec& def, const QString& key, const QString& value, const QString& baseDir)
{
    // Holds a value only after controlOfKey has returned true.
    CameraControl control;
    if (key == QLatin1String("name")) {
        def.name = value;
        // An empty name is accepted but counts as no name.
        def.hasName = !value.isEmpty();
        return true;
    }
    if (key == QLatin1String("path")) {
        def.path = value;
        return !value.isEmpty();
    }
    if (key == QLatin1String("vid") || key == QLatin1String("pid")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{4}$"));
        if (!hex.match(value).hasMatch())
            return false;
        (key == QLatin1String("vid") ? def.vid : def.pid) = value.toLower();
        return true;
    }
    if (key == QLatin1String("sizes"))
        return parseSizes(value, &def.sizes);
    // Not compared with the sizes list, which may come later in the section or be missing.
    if (key == QLatin1String("size"))
        return parseSize(value, &def.openSize);
    if (key == QLatin1String("refuse"))
        return parseSizes(value, &def.refused);
    if (key == QLatin1String("fps")) {
        bool ok = false;
        const double fps = value.toDouble(&ok);
        if (!ok || fps < 0 || fps > 1000)
            return false;
        def.fps = fps;
        return true;
    }
    if (controlOfKey(key, &control)) {
        CameraControlRange range;
        if (!parseRange(value, &range))
            return false;
        // A second line for the same control replaces the first range.
        def.controls.insert(control, range);
        return true;
    }
    if (key == QLatin1String("open")) {
        const QStringList parts = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() == 1 && parts.at(0) == QLatin1String("fail")) {
            def.failOpen = true;
            return true;
        }
        // "ok" changes nothing, so it does not undo an earlier "open = fail". "slow 500" sets a
        // delay of 500, while "slow" without a number is refused.
        if (parts.size() == 1 && parts.at(0) == QLatin1String("ok"))
            return true;
        if (parts.size() == 2 && parts.at(0) == QLatin1String("slow"))
            return parseCount(parts.at(1), &def.openDelayMs);
        return false;
    }
    if (key == QLatin1String("lost_after"))
        return parseCount(value, &def.lostAfter);
    if (key == QLatin1String("lost_when")) {
        if (value.isEmpty())
            return false;
        // A relative path is taken from baseDir: "gone.flag" with "/tmp/cams" gives
        // "/tmp/cams/gone.flag". Without a baseDir it stays as written.
        def.lostWhen = QDir::isRelativePath(value) && !baseDir.isEmpty() ? QDir(baseDir).filePath(value) : value;
        return true;
    }
    if (key == QLatin1String("stall_after"))
        return parseCount(value, &def.stallAfter);
    if (key == QLatin1String("unreadable"))
        return parseBool(value, &def.unreadable);
    if (key == QLatin1String("capture"))
        return parseBool(value, &def.capture);
    if (key == QLatin1String("source")) {
        if (value.isEmpty())
            return false;
        def.source = QDir::isRelativePath(value) && !baseDir.isEmpty() ? QDir(baseDir).filePath(value) : value;
        return true;
    }
    if (key == QLatin1String("scene")) {
        if (value != QLatin1String("page") && value != QLatin1String("plain"))
            return false;
        def.scene = value;
        return true;
    }
    if (key == QLatin1String("colour") || key == QLatin1String("color")) {
        const QColor c(value);
        if (!c.isValid())
            return false;
        def.colour = c;
        return true;
    }
    return false;
}

} // namespace

// A bad line does not end the reading: it adds an error with its line number, counted from 1, and
// the next line follows, so a result can hold both cameras and errors. Values derived from other
// keys are filled in after the last line, because the keys of a section may come in any order.
SyntheticCameraFile parseSyntheticCameras(const QString& text, const QString& baseDir)
{
    SyntheticCameraFile file;
    SyntheticCameraSpec* current = nullptr;
    // Tells lines under an unknown section from lines before the first section. The former are
    // skipped silently, as their header was already reported; the latter each give an error.
    bool inOtherSection = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        // trimmed also removes the carriage return that splitting at "\n" leaves on Windows line
        // ends.
        const QString line = stripComment(lines.at(n)).trimmed();
        if (line.isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            if (line == QLatin1String("[camera]")) {
                file.cameras.append(SyntheticCameraSpec());
                // Appending may move the list's elements, so the pointer is taken afresh after
                // each append and not kept across one.
                current = &file.cameras.last();
                inOtherSection = false;
            } else {
                file.errors.append(where + QStringLiteral("unknown section ") + line);
                current = nullptr;
                inOtherSection = true;
            }
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Refuses a line without "=" as well as one with nothing before it. Only the first "="
        // separates, so a value may contain more of them.
        if (eq <= 0) {
            file.errors.append(where + QStringLiteral("expected key = value: ") + line);
            continue;
        }
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (!current) {
            if (!inOtherSection)
                file.errors.append(where + QStringLiteral("outside a [camera] section: ") + line);
            continue;
        }
        if (!applyKey(*current, key, value, baseDir))
            file.errors.append(where + QStringLiteral("not understood: ") + line);
    }
    for (SyntheticCameraSpec& def : file.cameras) {
        // A camera with a source but no sizes keeps its list empty, and the step below then leaves
        // openSize alone.
        if (def.sizes.isEmpty() && def.source.isEmpty()) {
            for (const QSize& s : kDefaultSizes)
                def.sizes.append(s);
        }
        // Runs after the default sizes are in, so a section that gives neither size, sizes nor
        // source opens at 1920x1080.
        if (!def.openSize.isValid() && !def.sizes.isEmpty())
            def.openSize = def.sizes.first();
        // An id given by its own line wins; the path is consulted only for one that is still
        // missing.
        if (def.vid.isEmpty())
            def.vid = idAfterMarker(def.path, QStringLiteral("vid_"));
        if (def.pid.isEmpty())
            def.pid = idAfterMarker(def.path, QStringLiteral("pid_"));
    }
    return file;
}

SyntheticCameraFile loadSyntheticCameras(const QString& fileName)
{
    QFile f(fileName);
    // An unreadable file gives no cameras and a single error, so callers find this failure where
    // they find the parse errors.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        SyntheticCameraFile file;
        file.errors.append(QStringLiteral("cannot read ") + fileName + QStringLiteral(": ") + f.errorString());
        return file;
    }
    QTextStream in(&f);
    // Has to come before readAll; the stream would otherwise decode with the locale's codec.
    in.setCodec("UTF-8");
    // The file's own folder becomes the base, so its relative paths do not depend on the working
    // directory.
    return parseSyntheticCameras(in.readAll(), QFileInfo(fileName).absolutePath());
}

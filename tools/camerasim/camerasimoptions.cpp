/*
 * Turns the simulator's command line into a CameraSimOptions value, with range and format checks
 * on the way. The caller passes in options that already hold defaults; QCommandLineParser splits
 * the arguments, and small helpers convert numbers, hex bytes and the list of silent commands.
 * Results collect in a copy of the caller's options, which replaces the original only after the
 * last check has passed. A refused value ends the run at once with a message naming the option, so
 * a caller sees either a complete set or its own values unchanged.
 */
#include "camerasimoptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHostAddress>
#include <QTextStream>

namespace {

// Decimal number within minimum and maximum, both ends included. *value is written only on
// success, so a caller may reuse one variable for several options. Empty text fails the conversion
// and is refused like any other non-number.
bool parseInt(const QString& text, qint64 minimum, qint64 maximum, qint64* value)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < minimum || v > maximum)
        return false;
    *value = v;
    return true;
}

// Adds to *out without clearing it. Entries read before a bad one stay in the set on failure, so
// the caller has to pass a set it can throw away.
bool parseSilentList(const QString& text, QSet<int>* out)
{
    // Empty items are skipped: "1,,3" gives 1 and 3, and a lone comma succeeds without adding
    // anything.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = item.trimmed().toLower();
        if (t == QLatin1String("all")) {
            // "all" covers the numbered commands only, not the hello. Silencing both takes
            // "all,hello", which yields 0 to 10.
            for (int c = 1; c <= 10; ++c)
                out->insert(c);
            continue;
        }
        if (t == QLatin1String("hello") || t == QLatin1String("bind")) {
            out->insert(kSilentHello);
            continue;
        }
        qint64 n = 0;
        // The range starts at 1 although kSilentHello is 0, so a typed 0 is refused and the hello
        // can be silenced only by its word.
        if (!parseInt(t, 1, 10, &n))
            return false;
        out->insert(int(n));
    }
    return true;
}

// One byte as two hex digits.
bool parseHexByte(const QString& text, int* value)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    // The length test makes the leading zero compulsory: "08" gives 8, while "8" and "0x08" are
    // refused.
    if (!ok || text.size() != 2 || v > 0xFF)
        return false;
    *value = int(v);
    return true;
}

} // namespace

// options must point to filled-in values, since several of them serve as defaults; error must be
// valid too and is written only on failure. helpShown may be null. A true result can also mean
// that help was printed and *options was left alone, so a caller has to look at *helpShown before
// using the options.
bool parseCameraSimOptions(const QStringList& arguments, CameraSimOptions* options, QString* error,
                           bool* helpShown)
{
    if (helpShown)
        *helpShown = false;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated network document camera: the TCP control channel and the RTSP stream."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    // The incoming value becomes the parser's default, as text. value() then returns something
    // usable even when the option was not typed, and the default passes through the same checks as
    // typed text.
    const QCommandLineOption address(QStringLiteral("address"),
        QStringLiteral("Numeric address to listen on (default 127.0.0.1)."), QStringLiteral("ip"),
        options->address);
    const QCommandLineOption controlPort(QStringLiteral("control-port"),
        QStringLiteral("TCP control port (default 5324; 0 picks a free port)."), QStringLiteral("port"),
        QString::number(options->controlPort));
    const QCommandLineOption rtspPort(QStringLiteral("rtsp-port"),
        QStringLiteral("RTSP port (default 8554)."), QStringLiteral("port"),
        QString::number(options->rtspPort));
    const QCommandLineOption user(QStringLiteral("user"),
        QStringLiteral("RTSP user name (default admin)."), QStringLiteral("name"), options->user);
    const QCommandLineOption password(QStringLiteral("password"),
        QStringLiteral("RTSP password (default admin)."), QStringLiteral("password"), options->password);
    const QCommandLineOption auth(QStringLiteral("auth"),
        QStringLiteral("RTSP authentication: basic or digest (default basic)."), QStringLiteral("method"),
        QStringLiteral("basic"));
    const QCommandLineOption lifetime(QStringLiteral("lifetime"),
        QStringLiteral("Seconds after which the simulator stops by itself (default 600; 0: never)."),
        QStringLiteral("seconds"), QString::number(options->lifetimeSeconds));
    // Without a value name the option is a plain switch; its presence is the whole information.
    const QCommandLineOption quiet(QStringLiteral("quiet"),
        QStringLiteral("Do not print a line per received request."));
    // No default is given here, so value() would be empty when the option is missing. Such options
    // are read further down only after isSet(), which keeps the incoming field otherwise.
    const QCommandLineOption clientId(QStringLiteral("first-client-id"),
        QStringLiteral("Id given to the first client, four hex digits (default 1234)."), QStringLiteral("hex"));
    const QCommandLineOption pictureSize(QStringLiteral("picture-size"),
        QStringLiteral("Size of the stills, WxH (default: the current picture size)."), QStringLiteral("WxH"));
    const QCommandLineOption noAnswer(QStringLiteral("no-answer"),
        QStringLiteral("Commands left unanswered: numbers 1-10, 'hello' or 'all', comma separated."),
        QStringLiteral("list"));
    const QCommandLineOption closeAfter(QStringLiteral("close-after"),
        QStringLiteral("Close the connection when its Nth request arrives."), QStringLiteral("n"));
    const QCommandLineOption bindFail(QStringLiteral("bind-fail"),
        QStringLiteral("Answer the hello with a three-byte message (a failed bind)."));
    const QCommandLineOption coalesce(QStringLiteral("coalesce"),
        QStringLiteral("Gather the replies of a connection for this many ms and send them in one write."),
        QStringLiteral("ms"));
    const QCommandLineOption split(QStringLiteral("split"),
        QStringLiteral("Send every message in pieces of this many bytes."), QStringLiteral("bytes"));
    const QCommandLineOption splitDelay(QStringLiteral("split-delay"),
        QStringLiteral("Pause between the pieces of a split message in ms (default 20)."), QStringLiteral("ms"));
    const QCommandLineOption pictureDelay(QStringLiteral("picture-delay"),
        QStringLiteral("Send the picture bytes this many ms after the picture reply."), QStringLiteral("ms"));
    const QCommandLineOption pictureAnnounce(QStringLiteral("picture-announce"),
        QStringLiteral("Announce this picture size instead of the real one."), QStringLiteral("bytes"));
    const QCommandLineOption pictureBytes(QStringLiteral("picture-bytes"),
        QStringLiteral("Send only this many bytes of the picture."), QStringLiteral("bytes"));
    const QCommandLineOption flood(QStringLiteral("flood"),
        QStringLiteral("From the first request on, send this many 13-byte replies with another client's id every 10 ms."),
        QStringLiteral("n"));
    parser.addOptions({address, controlPort, rtspPort, user, password, auth, lifetime, quiet, clientId, pictureSize,
                       noAnswer, closeAfter, bindFail, coalesce, split, splitDelay, pictureDelay, pictureAnnounce,
                       pictureBytes, flood});
    const QCommandLineOption streamSize(QStringLiteral("stream-size"),
        QStringLiteral("Starting size of the video stream, WxH (default: the current picture size)."),
        QStringLiteral("WxH"));
    const QCommandLineOption streamFps(QStringLiteral("stream-fps"),
        QStringLiteral("Frames per second of the video stream (default 25)."), QStringLiteral("n"));
    const QCommandLineOption streamKeyInterval(QStringLiteral("stream-key-interval"),
        QStringLiteral("Frames from one key frame to the next (default 25)."), QStringLiteral("n"));
    const QCommandLineOption streamLoss(QStringLiteral("stream-loss"),
        QStringLiteral("Percent of RTP packets dropped on purpose (default 0)."), QStringLiteral("percent"));
    const QCommandLineOption streamFile(QStringLiteral("stream-file"),
        QStringLiteral("Serve the H.264 access units of this Annex B file in a loop, at the frame rate, in place of "
                       "the drawn page."),
        QStringLiteral("file"));
    parser.addOptions({streamSize, streamFps, streamKeyInterval, streamLoss, streamFile});
    const QCommandLineOption resIndex(QStringLiteral("res-index"),
        QStringLiteral("Starting ResIndex, two hex digits; one outside the table is reported as it is."),
        QStringLiteral("hex"));
    const QCommandLineOption qualityReserve(QStringLiteral("quality-reserve"),
        QStringLiteral("Last (reserve) byte of the quality blocks, two hex digits (default 00)."),
        QStringLiteral("hex"));
    parser.addOptions({resIndex, qualityReserve});

    // parse() only reports problems, whereas process() would print them and end the program
    // itself. That leaves the exit to the caller, but help must then be handled by hand below. The
    // first argument is taken as the program name and skipped.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Comes before the value checks, so --help works even next to a bad value such as
    // --rtsp-port=abc. An unknown option has already failed in parse() by then.
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        if (helpShown)
            *helpShown = true;
        return true;
    }
    // Options are the only accepted input; a stray word is an error instead of being silently
    // ignored.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }

    // Work goes into a copy because a later option may still be refused after earlier ones were
    // stored.
    CameraSimOptions o = *options;
    // Returns false so that a check can report and leave in one statement. The two-argument arg()
    // fills both places in one pass, so a "%1" inside the typed value is shown as it is.
    auto bad = [error](const QString& name, const QString& value) {
        *error = QStringLiteral("Bad value for --%1: %2").arg(name, value);
        return false;
    };
    // Shared by the numeric options below; read it only after a successful parseInt, as a failed
    // one leaves the previous option's number in it.
    qint64 v = 0;

    o.address = parser.value(address);
    // Only numeric addresses pass; a host name is not looked up and gives a null address.
    if (QHostAddress(o.address).isNull())
        return bad(QStringLiteral("address"), o.address);
    // The upper limit is the largest quint16, so the cast below cannot cut anything off.
    if (!parseInt(parser.value(controlPort), 0, 65535, &v))
        return bad(QStringLiteral("control-port"), parser.value(controlPort));
    o.controlPort = quint16(v);
    if (!parseInt(parser.value(rtspPort), 0, 65535, &v))
        return bad(QStringLiteral("rtsp-port"), parser.value(rtspPort));
    o.rtspPort = quint16(v);
    o.user = parser.value(user);
    o.password = parser.value(password);
    // The comparison is case-sensitive: "Digest" is refused, unlike the words of --no-answer,
    // which are lowercased first.
    if (parser.value(auth) != QLatin1String("basic") && parser.value(auth) != QLatin1String("digest"))
        return bad(QStringLiteral("auth"), parser.value(auth));
    o.digest = parser.value(auth) == QLatin1String("digest");
    // At most seven days, 604800 seconds; 0 stays allowed because it means no limit.
    if (!parseInt(parser.value(lifetime), 0, 7 * 24 * 3600, &v))
        return bad(QStringLiteral("lifetime"), parser.value(lifetime));
    o.lifetimeSeconds = int(v);
    o.quiet = parser.isSet(quiet);
    if (parser.isSet(clientId)) {
        const QString text = parser.value(clientId);
        // Bytes keep the order in which they were typed: 1234 becomes 0x12, 0x34.
        const QByteArray id = QByteArray::fromHex(text.toLatin1());
        if (text.size() != 4 || id.size() != 2)
            return bad(QStringLiteral("first-client-id"), text);
        o.firstClientId = id;
    }
    if (parser.isSet(pictureSize)) {
        const QStringList wh = parser.value(pictureSize).split(QLatin1Char('x'));
        qint64 w = 0, h = 0;
        // The separator is a lowercase x, and both sides must be there: "640x480" passes,
        // "640X480" is a single part and "640x" has an empty height, so both are refused.
        if (wh.size() != 2 || !parseInt(wh[0], 1, 16384, &w) || !parseInt(wh[1], 1, 16384, &h))
            return bad(QStringLiteral("picture-size"), parser.value(pictureSize));
        o.pictureSize = QSize(int(w), int(h));
    }
    // The helper runs only when the option was typed, so an absent one keeps the incoming value,
    // -1 by default, which no typed byte can produce.
    if (parser.isSet(resIndex) && !parseHexByte(parser.value(resIndex), &o.resIndex))
        return bad(QStringLiteral("res-index"), parser.value(resIndex));
    if (parser.isSet(qualityReserve) && !parseHexByte(parser.value(qualityReserve), &o.qualityReserve))
        return bad(QStringLiteral("quality-reserve"), parser.value(qualityReserve));

    // A reference into the copy, so these settings also reach the caller only with the final
    // assignment.
    CameraSimMisbehaviour& m = o.misbehaviour;
    // If the option is repeated, value() returns the last one: "--no-answer 1 --no-answer 2" adds
    // only 2.
    if (parser.isSet(noAnswer) && !parseSilentList(parser.value(noAnswer), &m.silentCommands))
        return bad(QStringLiteral("no-answer"), parser.value(noAnswer));
    if (parser.isSet(closeAfter)) {
        if (!parseInt(parser.value(closeAfter), 1, 1000000, &v))
            return bad(QStringLiteral("close-after"), parser.value(closeAfter));
        m.closeAfterRequests = int(v);
    }
    m.bindFail = parser.isSet(bindFail);
    if (parser.isSet(coalesce)) {
        // Starts at 1 because 0 is the field's "off" value; leaving the option out is how to get
        // that.
        if (!parseInt(parser.value(coalesce), 1, 60000, &v))
            return bad(QStringLiteral("coalesce"), parser.value(coalesce));
        m.coalesceMs = int(v);
    }
    if (parser.isSet(split)) {
        if (!parseInt(parser.value(split), 1, 1 << 20, &v))
            return bad(QStringLiteral("split"), parser.value(split));
        m.splitBytes = int(v);
    }
    if (parser.isSet(splitDelay)) {
        // Zero is accepted here, since the delay has no "off" value of its own; splitBytes decides
        // whether messages are split.
        if (!parseInt(parser.value(splitDelay), 0, 60000, &v))
            return bad(QStringLiteral("split-delay"), parser.value(splitDelay));
        m.splitDelayMs = int(v);
    }
    if (parser.isSet(pictureDelay)) {
        if (!parseInt(parser.value(pictureDelay), 0, 60000, &v))
            return bad(QStringLiteral("picture-delay"), parser.value(pictureDelay));
        m.pictureDelayMs = int(v);
    }
    if (parser.isSet(pictureAnnounce)) {
        // The limit is the largest unsigned 32-bit number, 4294967295. It does not fit an int, so
        // the field is a qint64 and v is stored without a cast.
        if (!parseInt(parser.value(pictureAnnounce), 0, 0xFFFFFFFFLL, &v))
            return bad(QStringLiteral("picture-announce"), parser.value(pictureAnnounce));
        m.pictureAnnounce = v;
    }
    if (parser.isSet(flood)) {
        if (!parseInt(parser.value(flood), 1, 100000, &v))
            return bad(QStringLiteral("flood"), parser.value(flood));
        m.floodPerTick = int(v);
    }
    if (parser.isSet(pictureBytes)) {
        // Zero is a real setting, no picture bytes at all, and differs from -1, which sends the
        // whole picture.
        if (!parseInt(parser.value(pictureBytes), 0, 0xFFFFFFFFLL, &v))
            return bad(QStringLiteral("picture-bytes"), parser.value(pictureBytes));
        m.pictureBytes = v;
    }
    if (parser.isSet(streamSize)) {
        const QStringList wh = parser.value(streamSize).split(QLatin1Char('x'));
        qint64 w = 0, h = 0;
        // Both sides must also be even: 640x480 passes, 641x480 is refused. The remainder tests
        // come last because w and h hold typed numbers only once both conversions have succeeded.
        if (wh.size() != 2 || !parseInt(wh[0], 16, 8192, &w) || !parseInt(wh[1], 16, 8192, &h) || w % 2 || h % 2)
            return bad(QStringLiteral("stream-size"), parser.value(streamSize));
        o.streamSize = QSize(int(w), int(h));
    }
    if (parser.isSet(streamFps)) {
        if (!parseInt(parser.value(streamFps), 1, 120, &v))
            return bad(QStringLiteral("stream-fps"), parser.value(streamFps));
        o.streamFps = int(v);
    }
    if (parser.isSet(streamKeyInterval)) {
        if (!parseInt(parser.value(streamKeyInterval), 1, 10000, &v))
            return bad(QStringLiteral("stream-key-interval"), parser.value(streamKeyInterval));
        o.streamKeyInterval = int(v);
    }
    if (parser.isSet(streamLoss)) {
        // A whole percentage with both ends allowed, from 0 for no deliberate loss to 100.
        if (!parseInt(parser.value(streamLoss), 0, 100, &v))
            return bad(QStringLiteral("stream-loss"), parser.value(streamLoss));
        o.streamLossPercent = int(v);
    }
    if (parser.isSet(streamFile)) {
        // Only readability is tested, at this moment; the content is not examined. A relative path
        // is resolved against the current directory and stored as typed.
        if (!QFileInfo(parser.value(streamFile)).isReadable())
            return bad(QStringLiteral("stream-file"), parser.value(streamFile));
        o.streamFile = parser.value(streamFile);
    }
    *options = o;
    return true;
}

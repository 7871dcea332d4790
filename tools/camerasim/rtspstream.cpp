/*
 * Serves an H.264 picture over RTSP, either drawn frame by frame and encoded, or looped from a
 * file that was cut into access units. start() builds the pipeline description and the server and
 * runs them in a GLib loop on a thread of its own. For each client a media is configured with its
 * own Feed, whose need-data handler paces, fills and pushes the buffers, and whose probe drops
 * packets when loss is wanted. The feeds and the owner meet in Shared, where the frame size is
 * guarded by a mutex and the stop flag is atomic. stop() raises that flag first, then empties the
 * server inside its loop and joins the thread.
 */
#include "rtspstream.h"

#include "framestamp.h"

#include <QFile>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// What every stream of the server shares; kept alive by each stream as long as it runs.
struct Shared
{
    // Settings and units are filled in before the server thread starts and only read afterwards,
    // so they need no lock.
    RtspStreamSettings settings;
    // Guards frameSize alone, which setFrameSize() may change while streams are running.
    mutable QMutex mutex;
    QSize frameSize;
    std::atomic<bool> stopping{false};
    std::vector<QByteArray> units; // the source file's access units; empty: drawn pictures

    QSize size() const
    {
        QMutexLocker locker(&mutex);
        return frameSize;
    }
};

// One client's stream: the pictures it draws and the packets it drops on purpose.
struct Feed
{
    std::shared_ptr<Shared> shared;
    // The size last announced in the caps; a difference from the shared size tells onNeedData() to
    // announce new ones.
    QSize size;
    // Pictures handed over so far. The time at which the next one is due is worked out from it.
    quint64 index = 0;
    size_t nextUnit = 0; // the source file's access unit sent next
    Clock::time_point start;
    // Desk and page are kept between frames and drawn again only when the size changes.
    QImage desk;
    QImage page;
    QPoint pageAt;
    // The fixed seed gives each stream the same sequence of rolls, so a run with packet loss can
    // be repeated.
    std::mt19937 random{20240611u};
};

// A dark desk with a little grain.
QImage drawDesk(const QSize& size)
{
    QImage desk(size, QImage::Format_RGB32);
    QPainter p(&desk);
    QLinearGradient wood(0, 0, size.width(), size.height());
    wood.setColorAt(0.0, QColor(0x4d, 0x3c, 0x30));
    wood.setColorAt(1.0, QColor(0x2b, 0x21, 0x1a));
    p.fillRect(desk.rect(), wood);
    // A fixed seed as well: the same size gives the same grain, whichever client asks.
    std::mt19937 random(7u);
    std::uniform_int_distribution<int> row(0, qMax(0, size.height() - 1));
    for (int i = 0; i < size.height() / 6; ++i) {
        const int y = row(random);
        p.setPen(QColor(0x1e, 0x16, 0x10, 40 + int(random() % 40)));
        // The offset runs from -4 to +4, which tilts the lines slightly.
        p.drawLine(0, y, size.width(), y + int(random() % 9) - 4);
    }
    return desk;
}

// A white page, turned a few degrees, with its shadow and lines of text, on a transparent
// background; *at receives where it lies on a desk of the given size.
QImage drawPage(const QSize& size, QPoint* at)
{
    // The page takes 78 % of the height, in the proportions of an A4 sheet: at 1080 lines it is
    // about 842 by 596 pixels.
    const double pageHeight = size.height() * 0.78;
    const double pageWidth = pageHeight / 1.414;
    const double angle = 4.0;
    const QRectF pageRect(-pageWidth / 2, -pageHeight / 2, pageWidth, pageHeight);
    const double shadow = qMax(3.0, size.width() / 320.0);

    QTransform turn;
    turn.rotate(angle);
    // The turned page needs a larger box than the page itself. Three shadow widths on each side
    // leave room for the shadow, which is shifted by at most one and a half.
    const QRectF bounds = turn.mapRect(pageRect).adjusted(-shadow * 3, -shadow * 3, shadow * 3, shadow * 3);
    QImage page(bounds.size().toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);

    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle of the image the page turns about its own centre, which is why
    // pageRect is centred on 0,0.
    p.translate(page.width() / 2.0, page.height() / 2.0);
    p.rotate(angle);
    p.fillRect(pageRect.translated(shadow, shadow * 1.5), QColor(0, 0, 0, 110));
    p.fillRect(pageRect, QColor(0xf5, 0xf2, 0xea));

    // Lines of text: a heading, then paragraphs of grey bars of varying length.
    const double margin = pageWidth * 0.1;
    const double textWidth = pageWidth - 2 * margin;
    const double lineHeight = pageHeight / 48.0;
    double y = pageRect.top() + margin;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRoundedRect(QRectF(pageRect.left() + margin, y, textWidth * 0.6, lineHeight * 1.4), 2, 2);
    y += lineHeight * 3.2;
    std::mt19937 random(11u);
    std::uniform_real_distribution<double> length(0.7, 1.0);
    p.setBrush(QColor(0x5a, 0x5a, 0x5a));
    // Tested here and again for each line, so that no bar runs into the bottom margin even when a
    // paragraph is cut short.
    while (y + lineHeight < pageRect.bottom() - margin) {
        const int lines = 3 + int(random() % 4);
        for (int i = 0; i < lines && y + lineHeight < pageRect.bottom() - margin; ++i) {
            // The last line of a paragraph is short, 31.5 to 45 % of the text width; the others
            // fill 70 to 100 %.
            const double w = (i == lines - 1) ? textWidth * 0.45 * length(random) : textWidth * length(random);
            p.drawRoundedRect(QRectF(pageRect.left() + margin, y, w, lineHeight * 0.7), 1.5, 1.5);
            y += lineHeight * 1.6;
        }
        y += lineHeight * 1.2;
    }
    p.end();

    *at = QPoint((size.width() - page.width()) / 2, (size.height() - page.height()) / 2);
    return page;
}

// One frame: the desk, the page moved by a few pixels as if the desk trembled, the stamp.
void drawFrame(Feed* feed, QImage* target, double seconds)
{
    // A new Feed holds a null desk, so the first frame takes this path too.
    if (feed->desk.size() != target->size()) {
        feed->desk = drawDesk(target->size());
        feed->page = drawPage(target->size(), &feed->pageAt);
    }
    // Both images have the same size and 32-bit pixels, so their rows are equally long and one
    // copy moves the whole desk. It also wipes out the page and stamp of whatever was in the
    // buffer.
    const int bytes = int(feed->desk.sizeInBytes());
    std::copy(feed->desk.constBits(), feed->desk.constBits() + bytes, target->bits());
    // At 1920 pixels wide the amplitude is 8: the page moves up to 8 pixels sideways and 5 up or
    // down. The periods of 7 and 11 seconds bring the same path back only after 77 seconds.
    const double amplitude = qMax(2.0, target->width() / 240.0);
    const QPoint shake(int(std::lround(amplitude * std::sin(seconds * 2 * M_PI / 7.0))),
                       int(std::lround(amplitude * 0.6 * std::sin(seconds * 2 * M_PI / 11.0))));
    QPainter p(target);
    p.drawImage(feed->pageAt + shake, feed->page);
    p.end();
    // Drawn last, so the page cannot cover it, and after the painter has ended, because it writes
    // straight into the pixels. The time is taken here, as late as possible.
    FrameStamp::draw(target, FrameStamp::nowMs());
}

// The access units of an H.264 elementary stream (Annex B): a unit starts at an access unit
// delimiter, parameter set or SEI after a picture's slices, or at a slice that starts a picture
// (its first macroblock 0).
std::vector<QByteArray> splitAccessUnits(const QByteArray& stream)
{
    std::vector<int> starts; // where each unit's start code begins
    const int size = stream.size();
    const auto* bytes = reinterpret_cast<const uchar*>(stream.constData());
    bool sliceSeen = false;
    for (int i = 0; i + 3 < size; ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1)
            continue;
        // A start code may have a fourth byte, a leading zero. It is counted to the new unit, not
        // left at the end of the one before.
        const int codeAt = (i > 0 && bytes[i - 1] == 0) ? i - 1 : i;
        const int type = bytes[i + 3] & 0x1f;
        const bool slice = type == 1 || type == 5;
        // A slice header begins with the number of its first macroblock in Exp-Golomb code, where
        // 0 is the single bit 1. The top bit after the NAL header therefore marks the first slice
        // of a picture.
        const bool firstSlice = slice && i + 4 < size && (bytes[i + 4] & 0x80) != 0;
        const bool opensUnit = type == 6 || type == 7 || type == 8 || type == 9 || (type >= 14 && type <= 18);
        // Parameter sets stay with the picture they precede: SPS, PPS, IDR slice, P slice gives
        // two units, the first three together and the P slice alone. Further slices of the same
        // picture open nothing, as their top bit is 0.
        if (starts.empty() || (sliceSeen && (opensUnit || firstSlice))) {
            // The first unit begins at 0, so bytes ahead of the first start code are kept.
            starts.push_back(starts.empty() ? 0 : codeAt);
            sliceSeen = false;
        }
        sliceSeen = sliceSeen || slice;
        // Together with the loop's own step this passes the start code and the NAL header.
        i += 3;
    }
    std::vector<QByteArray> units;
    for (size_t k = 0; k < starts.size(); ++k) {
        // The last unit has no successor and runs to the end of the stream.
        const int end = k + 1 < starts.size() ? starts[k + 1] : size;
        units.push_back(stream.mid(starts[k], end - starts[k]));
    }
    return units;
}

GstCaps* encodedCaps(int fps)
{
    // Alignment "au" promises one whole access unit in every buffer, which is how
    // splitAccessUnits() cuts the file.
    return gst_caps_new_simple("video/x-h264", "stream-format", G_TYPE_STRING, "byte-stream", "alignment",
                               G_TYPE_STRING, "au", "framerate", GST_TYPE_FRACTION, fps, 1, nullptr);
}

GstCaps* rawCaps(const QSize& size, int fps)
{
    // BGRx is how a Format_RGB32 image lies in memory on a little-endian machine, so QPainter can
    // draw straight into the buffer.
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, size.width(),
                               "height", G_TYPE_INT, size.height(), "framerate", GST_TYPE_FRACTION, fps, 1,
                               "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
}

// Called by the source whenever it wants the next picture: waits for the picture's moment,
// so the stream runs at its frame rate, then draws and hands it over.
void onNeedData(GstAppSrc* source, guint, gpointer data)
{
    // Runs on the streaming thread of this client's source, not on Qt's, so the waiting below
    // holds up no other client.
    Feed* feed = static_cast<Feed*>(data);
    Shared& shared = *feed->shared;
    const int fps = qMax(1, shared.settings.fps);
    const auto period = std::chrono::nanoseconds(1000000000LL / fps);

    Clock::time_point now = Clock::now();
    if (feed->index == 0)
        feed->start = now;
    // Counted from the start rather than from the previous picture, so rounding and late wake-ups
    // do not add up. At 25 fps the picture with index 50 is due 2 seconds after the start.
    Clock::time_point due = feed->start + period * feed->index;
    // At 25 fps this applies from a delay of more than 80 ms; a smaller one is made up by sending
    // the next pictures sooner.
    if (now > due + period * 2) {
        // Far behind (the stream was held): go on from now instead of catching up in a burst.
        feed->start = now - period * feed->index;
        due = now;
    }
    // Sleeps at most 20 ms at a time, so that a stop is noticed quickly even at a very low frame
    // rate.
    while (Clock::now() < due && !shared.stopping.load())
        std::this_thread::sleep_for(std::min<Clock::duration>(due - Clock::now(), std::chrono::milliseconds(20)));
    if (shared.stopping.load())
        return;

    if (!shared.units.empty()) {
        const QByteArray& unit = shared.units[feed->nextUnit];
        // After the last unit the file begins again, while the index goes on counting and the pace
        // is kept.
        feed->nextUnit = (feed->nextUnit + 1) % shared.units.size();
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(unit.size()), nullptr);
        gst_buffer_fill(buffer, 0, unit.constData(), gsize(unit.size()));
        GST_BUFFER_DURATION(buffer) = GstClockTime(period.count());
        ++feed->index;
        // The push takes over the buffer, so it must not be released or touched afterwards.
        gst_app_src_push_buffer(source, buffer);
        return;
    }

    // Read once and used for the whole picture: the shared size may change meanwhile, and caps,
    // buffer and image have to agree.
    const QSize size = shared.size();
    if (size != feed->size) {
        feed->size = size;
        GstCaps* caps = rawCaps(size, fps);
        // The new caps must be set before the first buffer of the new size is pushed, or that
        // buffer would be read with the old dimensions.
        gst_app_src_set_caps(source, caps);
        gst_caps_unref(caps);
    }

    // Widened before multiplying, so large sizes cannot overflow an int. 1920 by 1080 needs
    // 8294400 bytes.
    const gsize bytes = gsize(size.width()) * gsize(size.height()) * 4;
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
        gst_buffer_unref(buffer);
        return;
    }
    {
        // The image only borrows the mapped memory. The inner block ends its life before the
        // buffer is unmapped.
        QImage image(map.data, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
        // Taken from the due time, not the clock, so the page moves evenly even when a picture is
        // late.
        const double seconds = std::chrono::duration<double>(due - feed->start).count();
        drawFrame(feed, &image, seconds);
    }
    gst_buffer_unmap(buffer, &map);
    GST_BUFFER_DURATION(buffer) = GstClockTime(period.count());
    ++feed->index;
    gst_app_src_push_buffer(source, buffer);
}

GstPadProbeReturn dropPackets(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    Feed* feed = static_cast<Feed*>(data);
    const int percent = feed->shared->settings.lossPercent;
    std::uniform_int_distribution<int> roll(0, 99);
    // The roll is 0 to 99: a percentage of 5 drops the rolls 0 to 4, and 100 drops every packet.
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER)
        return roll(feed->random) < percent ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
        // Making the list writable may replace it with a copy and give up the old one, so the
        // result has to be put back into the probe info below.
        GstBufferList* list = gst_buffer_list_make_writable(GST_PAD_PROBE_INFO_BUFFER_LIST(info));
        // Goes backwards, so that removing a packet does not shift those still to be rolled for.
        for (int i = int(gst_buffer_list_length(list)) - 1; i >= 0; --i) {
            if (roll(feed->random) < percent)
                gst_buffer_list_remove(list, guint(i), 1);
        }
        GST_PAD_PROBE_INFO_DATA(info) = list;
    }
    return GST_PAD_PROBE_OK;
}

struct FactoryData
{
    // Holds a share of the state for the signal handler, so the factory does not depend on the
    // life of the RtspStream.
    std::shared_ptr<Shared> shared;
};

void onMediaConfigure(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer data)
{
    const std::shared_ptr<Shared>& shared = static_cast<FactoryData*>(data)->shared;
    GstElement* element = gst_rtsp_media_get_element(media);
    GstElement* source = gst_bin_get_by_name(GST_BIN(element), "camsrc");
    if (!source) {
        gst_object_unref(element);
        return;
    }
    // The factory's media are not shared, so each gets its own Feed with its own clock, pictures
    // and random numbers.
    auto* feed = new Feed;
    feed->shared = shared;
    feed->size = shared->size();
    // The media now owns the Feed and deletes it when it goes itself. The need-data handler and
    // the probe get the bare pointer and rely on that.
    g_object_set_data_full(G_OBJECT(media), "lumadesk-feed", feed, [](gpointer p) { delete static_cast<Feed*>(p); });

    const int fps = qMax(1, shared->settings.fps);
    GstCaps* caps = shared->units.empty() ? rawCaps(feed->size, fps) : encodedCaps(fps);
    // The source stamps each buffer with the running time at which it is pushed, so onNeedData()
    // sets only durations and its pacing decides the timestamps.
    g_object_set(source, "caps", caps, "format", GST_FORMAT_TIME, "is-live", TRUE, "do-timestamp", TRUE, nullptr);
    gst_caps_unref(caps);
    g_signal_connect(source, "need-data", G_CALLBACK(onNeedData), feed);
    gst_object_unref(source);

    if (shared->settings.lossPercent > 0) {
        // The payloader's output carries finished RTP packets, so a drop here looks to the client
        // like loss on the network.
        GstElement* payloader = gst_bin_get_by_name(GST_BIN(element), "pay0");
        if (payloader) {
            GstPad* pad = gst_element_get_static_pad(payloader, "src");
            gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                              dropPackets, feed, nullptr);
            gst_object_unref(pad);
            gst_object_unref(payloader);
        }
    }
    gst_object_unref(element);
}

GstRTSPFilterResult removeClient(GstRTSPServer*, GstRTSPClient*, gpointer)
{
    return GST_RTSP_FILTER_REMOVE;
}

GstRTSPFilterResult removeSession(GstRTSPSessionPool*, GstRTSPSession*, gpointer)
{
    return GST_RTSP_FILTER_REMOVE;
}

} // namespace

struct RtspStream::Private
{
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GstRTSPServer* server = nullptr;
    // Id of the listening source within the context, needed in stop() to find it again.
    guint serverSource = 0;
    quint16 boundPort = 0;
    std::thread thread;
};

RtspStream::RtspStream(const RtspStreamSettings& settings)
    : d(new Private)
{
    d->shared->settings = settings;
    d->shared->frameSize = settings.frameSize;
}

RtspStream::~RtspStream()
{
    stop();
}

bool RtspStream::start(QString* error)
{
    // A second call while the server runs changes nothing and reports success.
    if (d->server)
        return true;
    GError* initError = nullptr;
    if (!gst_init_check(nullptr, nullptr, &initError)) {
        *error = QStringLiteral("GStreamer: %1").arg(QString::fromUtf8(initError ? initError->message : "init failed"));
        g_clear_error(&initError);
        return false;
    }
    const RtspStreamSettings& s = d->shared->settings;
    if (!s.sourceFile.isEmpty()) {
        QFile file(s.sourceFile);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(s.sourceFile, file.errorString());
            return false;
        }
        d->shared->units = splitAccessUnits(file.readAll());
        if (d->shared->units.empty()) {
            *error = QStringLiteral("%1: no H.264 access units").arg(s.sourceFile);
            return false;
        }
    }
    // The server parses the pipeline only when a client asks for it. Looking for the elements now
    // reports a missing plugin at start-up instead of as a failed connection.
    for (const char* element : {"appsrc", "videoconvert", "x264enc", "rtph264pay"}) {
        GstElementFactory* factory = gst_element_factory_find(element);
        if (!factory) {
            *error = QStringLiteral("GStreamer element %1 is missing").arg(QLatin1String(element));
            return false;
        }
        gst_object_unref(factory);
    }

    const QSize size = d->shared->size();
    // The rate grows with pixels per second, within 500 to 8000 kbit/s: 1920 by 1080 at 30 fps
    // gives 4147. It is fixed here and does not follow a later setFrameSize().
    const int kbps = std::clamp(int(qint64(size.width()) * size.height() * s.fps / 15000), 500, 8000);
    // With scenecut=0 the encoder adds no key frames at scene changes, so they keep to the key
    // interval. "camsrc" is the name onMediaConfigure() looks for, and the server itself finds the
    // payloader by "pay0".
    const QString drawn = QStringLiteral(
        "( appsrc name=camsrc ! videoconvert ! video/x-raw,format=I420 "
        "! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=%1 bitrate=%2 option-string=scenecut=0 "
        "! video/x-h264,stream-format=byte-stream,profile=constrained-baseline "
        "! rtph264pay name=pay0 pt=96 config-interval=0 )")
                               .arg(qMax(1, s.keyInterval))
                               .arg(kbps);
    // A file is already encoded, so its units go straight to the payloader.
    const QString launch = d->shared->units.empty()
        ? drawn
        : QStringLiteral("( appsrc name=camsrc ! rtph264pay name=pay0 pt=96 config-interval=0 )");

    // A context of its own keeps the server's work apart from the default one, which Qt's event
    // loop may be using.
    d->context = g_main_context_new();
    d->loop = g_main_loop_new(d->context, FALSE);
    d->server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(d->server, s.address.toUtf8().constData());
    gst_rtsp_server_set_service(d->server, QByteArray::number(s.port).constData());

    GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, launch.toUtf8().constData());
    // Each client gets a pipeline of its own and so starts with the first picture, or the first
    // unit of the file.
    gst_rtsp_media_factory_set_shared(factory, FALSE);
    gst_rtsp_media_factory_set_protocols(factory,
                                         GstRTSPLowerTrans(GST_RTSP_LOWER_TRANS_UDP | GST_RTSP_LOWER_TRANS_TCP));
    // RTP and RTCP sockets on the listening address only, not on every interface.
    GInetAddress* inet = g_inet_address_new_from_string(s.address.toUtf8().constData());
    if (inet && !g_inet_address_get_is_any(inet)) {
        GstRTSPAddressPool* pool = gst_rtsp_address_pool_new();
        const QByteArray address = s.address.toUtf8();
        gst_rtsp_address_pool_add_range(pool, address.constData(), address.constData(), 40000, 59999, 0);
        gst_rtsp_media_factory_set_address_pool(factory, pool);
        g_object_unref(pool);
    }
    if (inet)
        g_object_unref(inet);
    // The closure owns the FactoryData and deletes it when the handler goes, at the latest
    // together with the factory.
    g_signal_connect_data(factory, "media-configure", G_CALLBACK(onMediaConfigure), new FactoryData{d->shared},
                          [](gpointer data, GClosure*) { delete static_cast<FactoryData*>(data); }, GConnectFlags(0));

    // One of the two is enough to ask for a login; with both empty the stream is open to everyone.
    if (!s.user.isEmpty() || !s.password.isEmpty()) {
        GstRTSPAuth* auth = gst_rtsp_auth_new();
        GstRTSPToken* token =
            gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, "camera-user", nullptr);
        // User name and password in UTF-8, as clients send them.
        const QByteArray user = s.user.toUtf8();
        const QByteArray password = s.password.toUtf8();
        if (s.digest) {
            gst_rtsp_auth_add_digest(auth, user.constData(), password.constData(), token);
        } else {
            gchar* basic = gst_rtsp_auth_make_basic(user.constData(), password.constData());
            gst_rtsp_auth_add_basic(auth, basic, token);
            g_free(basic);
        }
        gst_rtsp_token_unref(token);
        gst_rtsp_auth_set_supported_methods(auth, s.digest ? GST_RTSP_AUTH_DIGEST : GST_RTSP_AUTH_BASIC);
        gst_rtsp_server_set_auth(d->server, auth);
        g_object_unref(auth);
        // The role name must equal the one in the token above. Once a login is set, a client needs
        // both permissions, one to reach the factory and one to have its media built.
        gst_rtsp_media_factory_add_role(factory, "camera-user", GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN,
                                        TRUE, GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE, nullptr);
    }

    GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(d->server);
    // The mount points take over the factory, so it is not released here.
    gst_rtsp_mount_points_add_factory(mounts, s.path.toUtf8().constData(), factory);
    g_object_unref(mounts);

    d->serverSource = gst_rtsp_server_attach(d->server, d->context);
    // Everything is taken down and set to null again, since a non-null server means running to
    // start() and stop(). The thread does not exist yet.
    if (d->serverSource == 0) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(s.address).arg(s.port);
        g_object_unref(d->server);
        d->server = nullptr;
        g_main_loop_unref(d->loop);
        d->loop = nullptr;
        g_main_context_unref(d->context);
        d->context = nullptr;
        return false;
    }
    // Asked from the server because a configured port of 0 lets the system pick one.
    d->boundPort = quint16(gst_rtsp_server_get_bound_port(d->server));

    // Sessions of clients that vanished without a teardown end after their time-out.
    GSource* cleanup = g_timeout_source_new_seconds(2);
    g_source_set_callback(
        cleanup,
        [](gpointer server) -> gboolean {
            GstRTSPSessionPool* pool = gst_rtsp_server_get_session_pool(static_cast<GstRTSPServer*>(server));
            gst_rtsp_session_pool_cleanup(pool);
            g_object_unref(pool);
            return G_SOURCE_CONTINUE;
        },
        d->server, nullptr);
    g_source_attach(cleanup, d->context);
    g_source_unref(cleanup);

    // The pointers are captured by value, so the thread never reads the members that stop() sets
    // to null.
    d->thread = std::thread([context = d->context, loop = d->loop] {
        // Makes asynchronous GIO work begun on this thread report back to this context, where the
        // loop can serve it.
        g_main_context_push_thread_default(context);
        g_main_loop_run(loop);
        g_main_context_pop_thread_default(context);
    });
    return true;
}

void RtspStream::stop()
{
    if (!d->server)
        return;
    // Raised before the pipelines are stopped: a source still waiting in onNeedData() then returns
    // soon, and stopping its pipeline does not have to wait for the next picture.
    d->shared->stopping.store(true);
    // Inside the server's loop: drop every client and session (which stops their pipelines),
    // then leave the loop.
    GSource* shutdown = g_idle_source_new();
    g_source_set_callback(
        shutdown,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<RtspStream::Private*>(data);
            gst_rtsp_server_client_filter(p->server, removeClient, nullptr);
            GstRTSPSessionPool* pool = gst_rtsp_server_get_session_pool(p->server);
            g_list_free_full(gst_rtsp_session_pool_filter(pool, removeSession, nullptr), g_object_unref);
            g_object_unref(pool);
            g_main_loop_quit(p->loop);
            return G_SOURCE_REMOVE;
        },
        d.get(), nullptr);
    g_source_attach(shutdown, d->context);
    g_source_unref(shutdown);
    if (d->thread.joinable())
        d->thread.join();

    // The thread is gone by now, so the context can be used from here. Destroying the source ends
    // the listening.
    if (GSource* source = g_main_context_find_source_by_id(d->context, d->serverSource))
        g_source_destroy(source);
    // Let the loop finish what the shutdown started (closing sockets, freeing clients).
    while (g_main_context_iteration(d->context, FALSE)) {
    }
    // The server goes first and the context last, since the server's sources are attached to that
    // context.
    g_object_unref(d->server);
    d->server = nullptr;
    g_main_loop_unref(d->loop);
    d->loop = nullptr;
    g_main_context_unref(d->context);
    d->context = nullptr;
}

quint16 RtspStream::port() const
{
    // 0 until start() has succeeded; the value stays after stop().
    return d->boundPort;
}

QString RtspStream::url() const
{
    return QStringLiteral("rtsp://%1:%2%3").arg(d->shared->settings.address).arg(d->boundPort).arg(d->shared->settings.path);
}

void RtspStream::setFrameSize(const QSize& size)
{
    // An empty size is ignored, as no picture could be made of it. Any other is picked up by each
    // running stream at its next drawn picture; a stream from a file keeps its own size.
    if (size.isEmpty())
        return;
    QMutexLocker locker(&d->shared->mutex);
    d->shared->frameSize = size;
}

QSize RtspStream::frameSize() const
{
    return d->shared->size();
}

// GLib keeps a block from its own load-time set-up, which LeakSanitizer lists (and the tests'
// suppressions then drop) at every exit; symbolizing it costs half a second of every stop of the
// simulator. Leaks are still found and reported without symbols. Read only by sanitizer builds.
extern "C" const char* __lsan_default_options()
{
    return "symbolize=0";
}

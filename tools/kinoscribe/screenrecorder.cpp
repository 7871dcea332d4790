// The x11grab to libx264 recording loop.
#include "screenrecorder.h"

#include "recorderlog.h"

#include "platform/keptvideo.h"
#include "ffmpeg/wifirtsp/kinoscribetempfile.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
#include <libswscale/swscale.h>
}

namespace Kinoscribe {

namespace {

constexpr int64_t kMinBitRate = 100000;
// Memory for the grabbed pictures waiting for the encoder; a large region queues fewer of them,
// but at least kFewestQueued.
constexpr int64_t kQueueBytes = 96 * 1024 * 1024;
constexpr int64_t kFewestQueued = 2;
// Grabbed pictures in use while the encoder keeps up: one being grabbed, one waiting.
constexpr int64_t kGrabsInTurn = 2;
// Pictures that may wait behind the one being encoded while the encoder counts as keeping up.
constexpr size_t kQueuedWhileKeepingUp = 2;
// The frame rate x11grab is opened with: far above any recording's, so that its own pacing never
// waits and the capture thread grabs at the slots of the recording's clock.
constexpr int kGrabRate = 1000;
// How often the written bytes go out to the file and the disk's room is looked at.
constexpr int64_t kOutputCheckUs = 1000000;
// The highest "_N" tried when the file's name is taken.
constexpr int kMaxNameNumber = 999;

int64_t nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::chrono::steady_clock::time_point timeOfUs(int64_t us)
{
    return std::chrono::steady_clock::time_point(std::chrono::microseconds(us));
}

std::string ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

ScreenProbe::ScreenProbe(const std::string& display)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.c_str(), &screenNumber);
    if (!m_connection || xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it)) {
        if (i == screenNumber) {
            m_width = it.data->width_in_pixels;
            m_height = it.data->height_in_pixels;
            return;
        }
    }
}

ScreenProbe::~ScreenProbe()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

ScreenRecorder::ScreenRecorder(int frameRate)
    : m_clock(frameRate)
    , m_frameRate(frameRate)
{
}

ScreenRecorder::~ScreenRecorder()
{
    release();
}

bool ScreenRecorder::fail(const std::string& what, int code)
{
    m_error = code ? what + ": " + ffmpegError(code) : what;
    return false;
}

bool ScreenRecorder::open(const std::string& display, const Region& region, const std::string& path,
                          const std::string& container)
{
    m_path = path;
    m_container = container;
    m_tempPath = KinoscribeTempFile::tempPath(QByteArray::fromStdString(path), qint64(::getpid())).toStdString();
    m_encoded.reset(av_packet_alloc());
    if (!m_encoded || !openInput(display, region)) {
        discard();
        return false;
    }
    RecorderLog::line("capture open");
    // The capture thread waits for the go. It runs at the priority of the encoder's threads: lowered
    // below it, the encoder would lose its share of a busy machine to every other program and fall
    // behind, while the capture, which sleeps between its slots, is let in on waking and keeps a
    // slot when it comes up to a whole period late.
    m_stopCapture = false;
    m_captureGo = false;
    m_captureThread = std::thread(&ScreenRecorder::captureLoop, this);
    if (!openOutput(m_tempPath, container, region)) {
        discard();
        return false;
    }
    RecorderLog::line("output open");
    if (!warmUp()) {
        discard();
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_captureGo = true;
    }
    m_captureWake.notify_one();
    return true;
}

bool ScreenRecorder::openInput(const std::string& display, const Region& region)
{
    avdevice_register_all();
    const AVInputFormat* grab = av_find_input_format("x11grab");
    if (!grab)
        return fail("FFmpeg has no x11grab input");
    AVDictionary* options = nullptr;
    const std::string size = std::to_string(region.width) + "x" + std::to_string(region.height);
    av_dict_set(&options, "video_size", size.c_str(), 0);
    av_dict_set(&options, "framerate", std::to_string(kGrabRate).c_str(), 0);
    av_dict_set(&options, "draw_mouse", "1", 0);
    const std::string url = display + "+" + std::to_string(region.x) + "," + std::to_string(region.y);
    const int opened = openInputContext(m_input, url.c_str(), grab, &options);
    av_dict_free(&options);
    if (opened < 0)
        return fail("cannot capture " + url, opened);
    if (m_input->nb_streams < 1)
        return fail("capture has no picture");
    const AVCodecParameters* parameters = m_input->streams[0]->codecpar;
    if (parameters->width != region.width || parameters->height != region.height)
        return fail("capture size differs from the region");
    m_inputFormat = parameters->format;
    m_height = region.height;
    m_inputStride = av_image_get_linesize(AVPixelFormat(m_inputFormat), region.width, 0);
    if (m_inputStride <= 0)
        return fail("capture pixel format unknown");
    return true;
}

bool ScreenRecorder::openOutput(const std::string& path, const std::string& container, const Region& region)
{
    AVFormatContext* output = nullptr;
    int result = avformat_alloc_output_context2(&output, nullptr, container.c_str(), path.c_str());
    m_output.reset(output);
    if (result < 0 || !m_output)
        return fail("no muxer " + container, result);
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return fail("FFmpeg has no libx264 encoder");
    m_encoder.reset(avcodec_alloc_context3(codec));
    if (!m_encoder)
        return fail("no encoder context");
    m_encoder->width = region.width;
    m_encoder->height = region.height;
    m_encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    m_encoder->time_base = AVRational {1, m_frameRate};
    m_encoder->framerate = AVRational {m_frameRate, 1};
    // One bit per pixel and second; libx264 counts in kbit/s, so a tiny region gets a floor.
    m_encoder->bit_rate = std::max<int64_t>(int64_t(region.width) * region.height, kMinBitRate);
    m_encoder->gop_size = 100;
    m_encoder->keyint_min = 25;
    m_encoder->max_b_frames = 0;
    m_encoder->b_quant_factor = 1.0f;
    m_encoder->qmin = 10;
    m_encoder->qmax = 51;
    m_encoder->refs = 3;
    m_encoder->me_subpel_quality = 7;
    m_encoder->trellis = 1;
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "superfast", 0);
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "profile", "main", 0);
    av_dict_set(&options, "weightp", "2", 0);
    av_dict_set(&options, "mixed-refs", "1", 0);
    result = avcodec_open2(m_encoder.get(), codec, &options);
    av_dict_free(&options);
    if (result < 0)
        return fail("cannot open libx264", result);

    m_stream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_stream)
        return fail("no output stream");
    m_stream->time_base = m_encoder->time_base;
    m_stream->avg_frame_rate = m_encoder->framerate;
    m_stream->r_frame_rate = m_encoder->framerate;
    result = avcodec_parameters_from_context(m_stream->codecpar, m_encoder.get());
    if (result < 0)
        return fail("encoder parameters", result);

    // The grabbed pictures wait for the encoder as they come, in the grab's shared memory: an
    // encoder delayed by a busy machine catches up on up to half a second of them instead of losing
    // those grabbed meanwhile. The encoder converts each right before it encodes it (as ffmpeg
    // does), into one of two pictures (the other is the last one encoded, kept for slots the
    // capture missed): the capture thread only grabs, so it is on time even on a busy machine, the
    // encoder's copy of the picture finds it in the caches, and no converted picture waits.
    const int64_t grabBytes = std::max<int64_t>(1, int64_t(m_inputStride) * region.height);
    const int grabs = int(kGrabsInTurn
                          + std::max(kFewestQueued, std::min<int64_t>(m_frameRate / 2, kQueueBytes / grabBytes)));
    m_grabCount = grabs;
    for (int i = 0; i < grabs; ++i) {
        m_grabs.emplace_back(av_packet_alloc());
        if (!m_grabs.back())
            return fail("no packet");
        m_freeGrabs.push_back(m_grabs.back().get());
    }
    for (AvFramePtr* picture : {&m_picture, &m_otherPicture}) {
        picture->reset(av_frame_alloc());
        if (!*picture)
            return fail("no picture");
        (*picture)->format = AV_PIX_FMT_YUV420P;
        (*picture)->width = region.width;
        (*picture)->height = region.height;
        result = av_frame_get_buffer(picture->get(), 0);
        if (result < 0)
            return fail("no picture buffer", result);
    }
    m_scaler.reset(sws_getContext(region.width, region.height, AVPixelFormat(m_inputFormat), region.width,
                                  region.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_scaler)
        return fail("no colour conversion");

    result = avio_open(&m_output->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result < 0)
        return fail("cannot create the file", result);
    m_fileCreated = true;
    // An MP4 or MOV in fragments: the stream's description first, then the pictures of each
    // second as a fragment of their own (cut at each look at the output), the fragments' index
    // at the end. Every fragment on the disk plays, whatever stops the recording after it.
    m_fragmented = container == "mp4" || container == "mov";
    AVDictionary* muxerOptions = nullptr;
    if (m_fragmented)
        av_dict_set(&muxerOptions, "movflags", "+frag_custom+empty_moov+default_base_moof", 0);
    result = avformat_write_header(m_output.get(), &muxerOptions);
    av_dict_free(&muxerOptions);
    if (result < 0)
        return fail("cannot write the header", result);
    result = flushOutput();
    if (result < 0)
        return fail("cannot write the header", result);
    return true;
}

// One picture grabbed and converted into both pictures, so the grab's shared memory, the
// conversion's tables and the pictures' pages exist before the clock starts; else the first
// second's pictures come late and their slots stay empty.
bool ScreenRecorder::warmUp()
{
    AVPacket* grab = m_freeGrabs.back();
    int result = av_read_frame(m_input.get(), grab);
    while (result == AVERROR(EAGAIN) || result == AVERROR(EINTR))
        result = av_read_frame(m_input.get(), grab);
    if (result < 0)
        return fail("capture failed", result);
    const bool whole = grab->size >= m_inputStride * m_height;
    for (AVFrame* picture : {m_picture.get(), m_otherPicture.get()}) {
        if (whole) {
            convert(grab, picture);
            continue;
        }
        for (AVBufferRef* buffer : picture->buf) {
            if (buffer)
                std::memset(buffer->data, 0, buffer->size);
        }
    }
    av_packet_unref(grab);
    return true;
}

void ScreenRecorder::convert(const AVPacket* grab, AVFrame* picture)
{
    const uint8_t* source[4] = {grab->data, nullptr, nullptr, nullptr};
    const int sourceStride[4] = {m_inputStride, 0, 0, 0};
    sws_scale(m_scaler.get(), source, sourceStride, 0, m_height, picture->data, picture->linesize);
}

void ScreenRecorder::pause()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clock.pause();
    }
    m_captureWake.notify_one();
}

void ScreenRecorder::resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clock.resume();
    }
    m_captureWake.notify_one();
}

long long ScreenRecorder::slots()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clock.slotsWritten();
}

std::string ScreenRecorder::slotReport()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const long long slots = m_clock.slotsWritten();
    return std::to_string(slots) + " slots: " + std::to_string(m_captures) + " captured, "
        + std::to_string(m_slotsSkipped) + " skipped while the encoder was behind, "
        + std::to_string(slots - m_captures - m_slotsSkipped) + " passed by late captures, at most "
        + std::to_string(m_deepestQueue) + " of " + std::to_string(m_grabCount) + " pictures queued; "
        + std::to_string(m_framesWritten) + " frames written, of them repeated " + std::to_string(m_repeated);
}

// Grabs one picture at each slot of the clock: it sleeps until the slot is due, takes a free
// packet (none: the encoder is behind, and the slot goes without a picture of its own, which
// spares the grab), grabs into it, stamps it with the time it asked for it and queues it.
void ScreenRecorder::captureLoop()
{
    const int needed = m_inputStride * m_height;
    std::string error;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_captureWake.wait(lock, [this] { return m_captureGo || m_stopCapture; });
    }
    for (;;) {
        AVPacket* grab = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            for (;;) {
                if (m_stopCapture)
                    break;
                if (m_clock.isPaused()) {
                    m_captureWake.wait(lock);
                    continue;
                }
                const int64_t due = m_clock.nextDueUs();
                if (due == RecordClock::kNow || nowUs() >= due)
                    break;
                m_captureWake.wait_until(lock, timeOfUs(due));
            }
            if (m_stopCapture)
                break;
            if (m_freeGrabs.empty()) {
                if (m_clock.slotFor(nowUs()) >= 0)
                    ++m_slotsSkipped;
                continue;
            }
            grab = m_freeGrabs.back();
            m_freeGrabs.pop_back();
        }
        const int64_t captureUs = nowUs();
        int result = av_read_frame(m_input.get(), grab);
        while (result == AVERROR(EAGAIN) || result == AVERROR(EINTR))
            result = av_read_frame(m_input.get(), grab);
        int64_t slot = -1;
        if (result < 0)
            error = "capture failed: " + ffmpegError(result);
        else if (grab->size < needed)
            error = "captured picture too small";
        std::lock_guard<std::mutex> lock(m_mutex);
        if (error.empty())
            slot = m_clock.slotFor(captureUs);
        if (slot < 0) {
            // Paused meanwhile, or the capture failed.
            av_packet_unref(grab);
            m_freeGrabs.push_back(grab);
            if (error.empty())
                continue;
            break;
        }
        ++m_captures;
        grab->pts = slot;
        m_queue.push_back(grab);
        m_deepestQueue = std::max(m_deepestQueue, m_queue.size());
        m_queued.notify_one();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!error.empty()) {
        m_captureFailed = true;
        m_captureError = error;
    }
    m_queued.notify_one();
}

ScreenRecorder::Step ScreenRecorder::step()
{
    AVPacket* grab = nullptr;
    bool behind = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_queued.wait_for(lock, std::chrono::microseconds(1000000 / m_frameRate),
                          [this] { return !m_queue.empty() || m_captureFailed; });
        if (m_queue.empty()) {
            if (!m_captureFailed)
                return Step::Dropped;
            m_error = m_captureError;
            return Step::Failed;
        }
        grab = m_queue.front();
        m_queue.pop_front();
        behind = m_queue.size() > kQueuedWhileKeepingUp;
    }
    const bool encoded = encodeInTurn(grab, !behind) && checkOutput();
    return encoded ? Step::Written : Step::Failed;
}

// An encoder that keeps up first fills the slots the capture missed before the grabbed picture
// with the last picture again (as ffmpeg's constant frame rate does). One that is behind leaves
// them as a gap, in which the last picture lasts longer: encoding a repeat costs more than half a
// new picture's time, and would put the encoder further behind. The grab is then converted into
// the picture not kept, its packet goes back to the capture, and the new picture is encoded and
// kept as the last one.
bool ScreenRecorder::encodeInTurn(AVPacket* grab, bool repeatMissed)
{
    const int64_t slot = grab->pts;
    bool ok = true;
    if (m_lastSlot >= 0 && repeatMissed)
        ok = repeatLastUntil(slot);
    AVFrame* picture = m_picture.get();
    convert(grab, picture);
    av_packet_unref(grab);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_freeGrabs.push_back(grab);
    }
    picture->pts = slot;
    ok = ok && encode(picture);
    std::swap(m_picture, m_otherPicture);
    m_lastSlot = slot;
    return ok;
}

// The last picture encoded again into every slot before the given one.
bool ScreenRecorder::repeatLastUntil(int64_t slot)
{
    AVFrame* last = m_otherPicture.get();
    for (int64_t missed = m_lastSlot + 1; missed < slot; ++missed) {
        last->pts = missed;
        if (!encode(last))
            return false;
        ++m_repeated;
    }
    return true;
}

// A still picture's packets are a few bytes each: they would wait in the file's buffer for many
// seconds, and a disk that filled meanwhile would show only then. So once a second the buffer
// goes out (with an MP4's fragment), and a disk with no free block ends the recording; a file
// system that tells no size is left to the writes.
bool ScreenRecorder::checkOutput()
{
    const int64_t now = av_gettime_relative();
    if (now - m_lastOutputCheckUs < kOutputCheckUs)
        return true;
    m_lastOutputCheckUs = now;
    const int flushed = flushOutput();
    if (flushed < 0) {
        m_outputFailed = true;
        return fail("writing failed", flushed);
    }
    struct statvfs disk {};
    if (::statvfs(m_tempPath.c_str(), &disk) == 0 && disk.f_blocks > 0
        && (::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) == 0) {
        m_outputFailed = true;
        return fail("writing failed", AVERROR(ENOSPC));
    }
    return true;
}

// Ends the running fragment of an MP4 and lets every byte out to the file; once they are in,
// the file is whole up to its end, which is noted with the pictures in it.
int ScreenRecorder::flushOutput()
{
    AVIOContext* file = m_output->pb;
    if (m_fragmented) {
        const int cut = av_write_frame(m_output.get(), nullptr);
        if (cut < 0)
            return cut;
    }
    avio_flush(file);
    if (file->error < 0)
        return file->error;
    m_keptBytes = avio_tell(file);
    m_keptEndSlot = m_endSlot;
    return 0;
}

void ScreenRecorder::stopCapture()
{
    if (!m_captureThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopCapture = true;
    }
    m_captureWake.notify_one();
    m_captureThread.join();
}

bool ScreenRecorder::encode(AVFrame* frame)
{
    int result = avcodec_send_frame(m_encoder.get(), frame);
    if (result < 0)
        return fail("encoding failed", result);
    for (;;) {
        result = avcodec_receive_packet(m_encoder.get(), m_encoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return fail("encoding failed", result);
        m_encoded->stream_index = m_stream->index;
        m_encoded->duration = 1;
        const int64_t slot = m_encoded->pts;
        av_packet_rescale_ts(m_encoded.get(), m_encoder->time_base, m_stream->time_base);
        result = av_interleaved_write_frame(m_output.get(), m_encoded.get());
        if (result < 0) {
            m_outputFailed = true;
            return fail("writing failed", result);
        }
        ++m_framesWritten;
        m_endSlot = std::max(m_endSlot, slot + 1);
    }
}

ScreenRecorder::Outcome ScreenRecorder::finish()
{
    if (!m_output || !m_encoder) {
        fail("nothing to finish");
        return Outcome::Lost;
    }
    stopCapture();
    // A file that could not be written takes nothing more: the failure is told sooner.
    bool ok = !m_outputFailed;
    while (ok && !m_queue.empty()) {
        AVPacket* grab = m_queue.front();
        m_queue.pop_front();
        ok = encodeInTurn(grab, false);
    }
    ok = ok && encode(nullptr);
    if (ok) {
        const int trailer = av_write_trailer(m_output.get());
        if (trailer < 0)
            ok = fail("cannot write the trailer", trailer);
        else if (m_output->pb && m_output->pb->error < 0)
            ok = fail("writing failed", m_output->pb->error);
    }
    if (m_output->pb) {
        const int closed = avio_closep(&m_output->pb);
        if (closed < 0 && ok)
            ok = fail("cannot close the file", closed);
    }
    release();
    if (ok) {
        const bool published = publish();
        if (!published)
            ::unlink(m_tempPath.c_str());
        m_fileCreated = false;
        return published ? Outcome::Written : Outcome::Lost;
    }
    const bool kept = keepPart();
    if (!kept)
        ::unlink(m_tempPath.c_str());
    m_fileCreated = false;
    return kept ? Outcome::Kept : Outcome::Lost;
}

long long ScreenRecorder::keptMs() const
{
    return m_keptEndSlot * 1000 / m_frameRate;
}

// The file cut back to its whole part, as the last flush left it, and moved to its name; the
// failure that ended it stays the error.
bool ScreenRecorder::keepPart()
{
    if (m_keptEndSlot <= 0)
        return false;
    const std::string cause = m_error;
    int errnum = 0;
    QString why;
    const KeptVideo::Container container = KeptVideo::containerOfName(QString::fromStdString("file." + m_container));
    if (!KeptVideo::cutBack(QByteArray::fromStdString(m_tempPath), container, m_keptBytes, &errnum, &why)) {
        RecorderLog::line("file not cut back: " + why.toStdString());
        return false;
    }
    const bool published = publish();
    if (!published)
        RecorderLog::line("kept file not named: " + m_error);
    m_error = cause;
    return published;
}

// The complete temporary file on the disk, then under its final name.
bool ScreenRecorder::publish()
{
    const int fd = ::open(m_tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int syncError = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return fail("cannot sync the file: " + std::string(std::strerror(syncError)));
    // A name taken meanwhile (by another program) is never replaced: the next free "_N" is taken.
    const size_t slash = m_path.rfind('/');
    const size_t dot = m_path.rfind('.');
    const bool noExtension = dot == std::string::npos || (slash != std::string::npos && dot < slash);
    const size_t stemEnd = noExtension ? m_path.size() : dot;
    int moveError = 0;
    for (int n = 0; n <= kMaxNameNumber; ++n) {
        const std::string name =
            n == 0 ? m_path : m_path.substr(0, stemEnd) + "_" + std::to_string(n) + m_path.substr(stemEnd);
        if (::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            m_path = name;
            return true;
        }
        moveError = errno;
        // A file system without the flag: a second link fails as well when the name is taken.
        if (moveError == EINVAL || moveError == ENOSYS || moveError == EOPNOTSUPP) {
            if (::link(m_tempPath.c_str(), name.c_str()) == 0) {
                ::unlink(m_tempPath.c_str());
                m_path = name;
                return true;
            }
            moveError = errno;
        }
        if (moveError != EEXIST)
            break;
    }
    return fail("cannot give the file its name: " + std::string(std::strerror(moveError)));
}

void ScreenRecorder::discard()
{
    if (m_output)
        avio_closep(&m_output->pb);
    release();
    if (m_fileCreated)
        ::unlink(m_tempPath.c_str());
    m_fileCreated = false;
}

void ScreenRecorder::release()
{
    stopCapture();
    m_stream = nullptr;
    m_output.reset();
    m_encoder.reset();
    m_input.reset();
    m_scaler.reset();
    m_queue.clear();
    m_freeGrabs.clear();
    m_grabs.clear();
    m_picture.reset();
    m_otherPicture.reset();
    m_encoded.reset();
}

} // namespace Kinoscribe

// The x11grab to libx264 recording loop.
#include "screenrecorder.h"

#include "recorderlog.h"

#include "ffmpeg/wifirtsp/kinoscribetempfile.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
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
// Memory for the pictures waiting for the encoder; a large region queues fewer of them.
constexpr int64_t kQueueBytes = 96 * 1024 * 1024;
// Pictures in use while the encoder keeps up: one being filled, one queued, one being encoded.
constexpr size_t kPicturesInTurn = 3;
// How far the encoding threads yield to the capture.
constexpr int kEncoderNice = 5;
// How often the written bytes go out to the file and the disk's room is looked at.
constexpr int64_t kOutputCheckUs = 1000000;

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
    m_tempPath = KinoscribeTempFile::tempPath(QByteArray::fromStdString(path), qint64(::getpid())).toStdString();
    m_captured.reset(av_packet_alloc());
    m_encoded.reset(av_packet_alloc());
    if (!m_captured || !m_encoded || !openInput(display, region)) {
        discard();
        return false;
    }
    RecorderLog::line("capture open");
    // The capture thread is made first and waits for the go: it keeps the caller's priority, while
    // the caller and the encoder's threads (made by the encoder's open) yield to it.
    m_stopCapture = false;
    m_captureGo = false;
    m_captureThread = std::thread(&ScreenRecorder::captureLoop, this);
    yieldToCapture();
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
    m_captureStart.notify_one();
    return true;
}

// Encoding may lag behind (the queue holds a second), a capture may not: a capture later than half
// a frame period loses its slot. A higher nice value for this thread only; raising it needs no
// privilege, and a refusal leaves the priority as it was.
void ScreenRecorder::yieldToCapture()
{
    const id_t thread = id_t(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, thread, std::min(nice + kEncoderNice, 19));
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
    av_dict_set(&options, "framerate", std::to_string(m_frameRate).c_str(), 0);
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

    // One picture being encoded, one being filled and a second's worth queued between: an encoder
    // delayed by a busy machine catches up instead of losing the pictures captured meanwhile.
    const int64_t pictureBytes = std::max(1, av_image_get_buffer_size(AV_PIX_FMT_YUV420P, region.width,
                                                                       region.height, 1));
    const int pictures =
        int(std::max<int64_t>(3, std::min<int64_t>(m_frameRate + 2, kQueueBytes / pictureBytes)));
    for (int i = 0; i < pictures; ++i) {
        m_pictures.emplace_back(av_frame_alloc());
        AVFrame* picture = m_pictures.back().get();
        if (!picture)
            return fail("no picture");
        m_free.push_back(picture);
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = region.width;
        picture->height = region.height;
        result = av_frame_get_buffer(picture, 0);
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
    result = avformat_write_header(m_output.get(), nullptr);
    if (result < 0)
        return fail("cannot write the header", result);
    return true;
}

// One picture grabbed, converted and thrown away, and the memory of the pictures a recording that
// keeps up goes round touched, so the grab's shared memory, the conversion's tables and those pages
// exist before the clock starts; else the first second's pictures come late and their slots stay
// empty. The free list is used from its end, so those are its last kPicturesInTurn; the others get
// their pages only when the encoder falls behind.
bool ScreenRecorder::warmUp()
{
    int result = av_read_frame(m_input.get(), m_captured.get());
    while (result == AVERROR(EAGAIN) || result == AVERROR(EINTR))
        result = av_read_frame(m_input.get(), m_captured.get());
    if (result < 0)
        return fail("capture failed", result);
    const int height = m_input->streams[0]->codecpar->height;
    const bool whole = m_captured->size >= m_inputStride * height;
    const size_t touched = std::min(m_free.size(), kPicturesInTurn);
    for (size_t i = m_free.size() - touched; i < m_free.size(); ++i) {
        for (AVBufferRef* buffer : m_free[i]->buf) {
            if (buffer)
                std::memset(buffer->data, 0, buffer->size);
        }
    }
    if (whole) {
        AVFrame* picture = m_free.back();
        const uint8_t* source[4] = {m_captured->data, nullptr, nullptr, nullptr};
        const int sourceStride[4] = {m_inputStride, 0, 0, 0};
        sws_scale(m_scaler.get(), source, sourceStride, 0, height, picture->data, picture->linesize);
    }
    av_packet_unref(m_captured.get());
    return true;
}

void ScreenRecorder::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock.pause();
}

void ScreenRecorder::resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock.resume();
}

long long ScreenRecorder::slots()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clock.slotsWritten();
}

void ScreenRecorder::captureLoop()
{
    const AVRational inputBase = m_input->streams[0]->time_base;
    const int height = m_input->streams[0]->codecpar->height;
    const int needed = m_inputStride * height;
    std::string error;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_captureStart.wait(lock, [this] { return m_captureGo || m_stopCapture; });
    }
    while (!m_stopCapture) {
        const int result = av_read_frame(m_input.get(), m_captured.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR(EINTR))
            continue;
        if (result < 0) {
            error = "capture failed: " + ffmpegError(result);
            break;
        }
        if (m_captured->size < needed) {
            av_packet_unref(m_captured.get());
            error = "captured picture too small";
            break;
        }
        const int64_t captureUs = m_captured->pts == AV_NOPTS_VALUE
            ? av_gettime_relative()
            : av_rescale_q(m_captured->pts, inputBase, AVRational {1, 1000000});
        AVFrame* picture = nullptr;
        int64_t slot = -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_free.empty()) {
                slot = m_clock.slotFor(captureUs);
                if (slot >= 0) {
                    picture = m_free.back();
                    m_free.pop_back();
                }
            }
        }
        if (!picture) {
            av_packet_unref(m_captured.get());
            continue;
        }
        const int writable = av_frame_make_writable(picture);
        if (writable < 0) {
            av_packet_unref(m_captured.get());
            std::lock_guard<std::mutex> lock(m_mutex);
            m_free.push_back(picture);
            error = "picture not writable: " + ffmpegError(writable);
            break;
        }
        const uint8_t* source[4] = {m_captured->data, nullptr, nullptr, nullptr};
        const int sourceStride[4] = {m_inputStride, 0, 0, 0};
        sws_scale(m_scaler.get(), source, sourceStride, 0, height, picture->data, picture->linesize);
        av_packet_unref(m_captured.get());
        picture->pts = slot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(picture);
        }
        m_queued.notify_one();
    }
    if (!error.empty()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_captureFailed = true;
        m_captureError = error;
    }
    m_queued.notify_one();
}

ScreenRecorder::Step ScreenRecorder::step()
{
    AVFrame* picture = nullptr;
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
        picture = m_queue.front();
        m_queue.pop_front();
    }
    const bool encoded = encode(picture) && checkOutput();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(picture);
    }
    return encoded ? Step::Written : Step::Failed;
}

// A still picture's packets are a few bytes each: they would wait in the file's buffer for many
// seconds, and a disk that filled meanwhile would show only then. So once a second the buffer
// goes out, and a disk with no free block ends the recording (the index written at the end
// needs room as well); a file system that tells no size is left to the writes.
bool ScreenRecorder::checkOutput()
{
    const int64_t now = av_gettime_relative();
    if (now - m_lastOutputCheckUs < kOutputCheckUs)
        return true;
    m_lastOutputCheckUs = now;
    AVIOContext* file = m_output->pb;
    avio_flush(file);
    if (file->error < 0) {
        m_outputFailed = true;
        return fail("writing failed", file->error);
    }
    struct statvfs disk {};
    if (::statvfs(m_tempPath.c_str(), &disk) == 0 && disk.f_blocks > 0
        && (::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) == 0) {
        m_outputFailed = true;
        return fail("writing failed", AVERROR(ENOSPC));
    }
    return true;
}

void ScreenRecorder::stopCapture()
{
    if (!m_captureThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopCapture = true;
    }
    m_captureStart.notify_one();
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
        av_packet_rescale_ts(m_encoded.get(), m_encoder->time_base, m_stream->time_base);
        result = av_interleaved_write_frame(m_output.get(), m_encoded.get());
        if (result < 0) {
            m_outputFailed = true;
            return fail("writing failed", result);
        }
        ++m_framesWritten;
    }
}

bool ScreenRecorder::finish()
{
    if (!m_output || !m_encoder)
        return fail("nothing to finish");
    stopCapture();
    // A file that could not be written takes nothing more: the failure is told sooner.
    bool ok = !m_outputFailed;
    while (ok && !m_queue.empty()) {
        AVFrame* picture = m_queue.front();
        m_queue.pop_front();
        ok = encode(picture);
        m_free.push_back(picture);
    }
    ok = ok && encode(nullptr);
    const int trailer = av_write_trailer(m_output.get());
    if (trailer < 0)
        ok = fail("cannot write the trailer", trailer);
    if (m_output->pb && m_output->pb->error < 0)
        ok = fail("writing failed", m_output->pb->error);
    const int closed = avio_closep(&m_output->pb);
    if (closed < 0)
        ok = fail("cannot close the file", closed);
    release();
    ok = ok && publish();
    if (!ok)
        ::unlink(m_tempPath.c_str());
    m_fileCreated = false;
    return ok;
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
    if (::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, m_path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    int moveError = errno;
    // A file system without the flag: a second link fails as well when the name is taken.
    if (moveError == EINVAL || moveError == ENOSYS || moveError == EOPNOTSUPP) {
        if (::link(m_tempPath.c_str(), m_path.c_str()) == 0) {
            ::unlink(m_tempPath.c_str());
            return true;
        }
        moveError = errno;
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
    m_free.clear();
    m_pictures.clear();
    m_captured.reset();
    m_encoded.reset();
}

} // namespace Kinoscribe

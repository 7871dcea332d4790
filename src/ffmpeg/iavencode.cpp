// The stand-alone encoder: H.264 (libx264) pictures and AAC or MP2 microphone sound through FFmpeg.
#include "ffmpeg/iavencode.h"

#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <iterator>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// The position of a name is its number in the packed settings that OpenOutputFile receives, so
// reordering or inserting entries changes what existing callers get.
const char* const kPresets[] = {"ultrafast", "superfast", "veryfast", "faster", "fast",
                                "medium", "slow", "slower", "veryslow", "placebo"};
// There is no entry for "no tune": a tune byte of 0 selects film.
const char* const kTunes[] = {"film", "animation", "grain", "stillimage", "psnr", "ssim", "fastdecode", "zerolatency"};
const char* const kProfiles[] = {"baseline", "main", "high", "high10", "high422", "high444"};

// An idle loop looks at its FIFOs at least this often, even without a wake-up.
constexpr unsigned long kIdleWakeMs = 200;

// The buffer has the size FFmpeg defines for its messages, and av_strerror writes a generic text
// even for codes it does not know, so the result can go straight into a log line.
QString avErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

// noquote keeps QDebug from putting quotation marks around the text and escaping characters in it.
void log(const QString& text)
{
    qDebug().noquote() << text;
}

} // namespace

// Built on the first call and destroyed at program exit, where the destructor still finishes an
// open file. Callers must not delete the pointer.
IAVEncode* IAVEncode::instance()
{
    static IAVEncode encoder;
    return &encoder;
}

IAVEncode::IAVEncode(QObject* parent)
    : QObject(parent)
{
}

// Finishes a file that is still open. If another thread is inside StartAvEncode, this waits until
// that loop has drained its queues and left.
IAVEncode::~IAVEncode()
{
    CloseOutputFile();
}

// Only stores the two names. openMicrophone reads them, so a change takes effect with the next
// OpenOutputFile that asks for sound, not in the file being written.
void IAVEncode::setMicrophone(const QString& inputFormat, const QString& device)
{
    QMutexLocker locker(&m_microphoneMutex);
    m_microphoneFormat = inputFormat;
    m_microphoneDevice = device;
}

// Empty from the start of an open until a file has been published, and still empty if that fails.
// releaseAll holds the same mutex while it writes the trailer, so a call made during the close
// waits for the outcome.
QString IAVEncode::writtenFile() const
{
    QMutexLocker locker(&m_closeMutex);
    return m_writtenFile;
}

// Sets up everything for one file and returns 0, or 1 after undoing whatever was built so far. The
// order matters: encoders are opened before the header is written because the header carries their
// parameters, and m_fileOpen is set last so that producers are turned away until all of it exists.
int IAVEncode::OpenOutputFile(char* fileName, int frameRate, int width, int height, int presetTuneProfile,
                              int bitRate, bool withAudio, int sampleRate, int channels, int bitsPerSample,
                              int unused)
{
    Q_UNUSED(bitsPerSample)
    Q_UNUSED(unused)
    // Whatever an earlier file left behind.
    CloseOutputFile();
    {
        QMutexLocker locker(&m_closeMutex);
        m_writtenFile.clear();
    }

    // One byte each, preset highest. For example 0x020702 gives preset 2 (veryfast), tune 7
    // (zerolatency) and profile 2 (high).
    const int preset = (presetTuneProfile >> 16) & 0xff;
    const int tune = (presetTuneProfile >> 8) & 0xff;
    const int profile = presetTuneProfile & 0xff;
    // Only the upper bound needs a check: the masks above already keep each value between 0 and
    // 255.
    if (preset >= int(std::size(kPresets)) || tune >= int(std::size(kTunes))
        || profile >= int(std::size(kProfiles))) {
        log(QString("preset, tune or profile out of range: 0x%1").arg(presetTuneProfile, 6, 16, QChar('0')));
        return 1;
    }
    if (!fileName || frameRate <= 0 || width <= 0 || height <= 0 || bitRate <= 0) {
        log("OpenOutputFile: bad parameters");
        return 1;
    }

    m_fileName = QFile::decodeName(fileName);
    m_width = width;
    m_height = height;
    m_frameRate = frameRate;
    const QFileInfo info(m_fileName);
    QDir().mkpath(info.absolutePath());
    // Written under a hidden name beside the file; it takes its name once complete.
    m_tempFile = info.absolutePath() + "/." + info.fileName()
        + QString(".%1.part").arg(QCoreApplication::applicationPid());
    const QByteArray tempName = QFile::encodeName(m_tempFile);

    AVFormatContext* output = nullptr;
    // The container is guessed from the extension of the requested name, not from the temporary
    // one. For /v/a.mp4 and process 42 the data goes to /v/.a.mp4.42.part, whose ending would tell
    // FFmpeg nothing.
    const int allocated = avformat_alloc_output_context2(&output, nullptr, nullptr, fileName);
    m_output.reset(output);
    if (allocated < 0 || !m_output) {
        log("avformat_alloc_output_context2()退出");
        releaseAll(false);
        return 1;
    }
    // Containers with this flag keep the codec headers once in the file header instead of in the
    // stream. The encoder has to know before it is opened, so the flag is read here and applied to
    // both encoders.
    const bool globalHeader = m_output->oformat->flags & AVFMT_GLOBALHEADER;

    m_videoStreamIndex = 0;
    m_videoStream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_videoStream) {
        log("Could not alloc stream");
        releaseAll(false);
        return 1;
    }
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!videoCodec) {
        log("codec not found");
        releaseAll(false);
        return 1;
    }
    m_videoEncoder.reset(avcodec_alloc_context3(videoCodec));
    if (!m_videoEncoder) {
        log("codec not found");
        releaseAll(false);
        return 1;
    }
    AVCodecContext* c = m_videoEncoder.get();
    // A key frame comes at the latest every 250 pictures, which is 10 seconds at 25 pictures per
    // second. Without B-frames, packets leave the encoder in display order.
    c->keyint_min = 25;
    c->gop_size = 250;
    c->max_b_frames = 0;
    c->b_quant_factor = 1.0f;
    c->refs = 3;
    c->qmin = 10;
    c->qmax = 51;
    c->me_subpel_quality = 7;
    // The parameter is in thousands of bits per second: 2000 becomes 2,000,000.
    c->bit_rate = int64_t(bitRate) * 1000;
    c->trellis = 1;
    // One tick is one picture, which is why the encoding loop can use its plain picture counter as
    // the timestamp.
    c->time_base = AVRational{1, frameRate};
    c->framerate = AVRational{frameRate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->width = width;
    c->height = height;
    if (globalHeader)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "coder", "cabac", 0);  // arithmetic coding
    av_dict_set(&options, "preset", kPresets[preset], 0);
    av_dict_set(&options, "tune", kTunes[tune], 0);
    av_dict_set(&options, "profile", kProfiles[profile], 0);
    av_dict_set(&options, "weightp", "2", 0);
    av_dict_set(&options, "mixed-refs", "1", 0);
    const int opened = avcodec_open2(c, videoCodec, &options);
    // avcodec_open2 leaves the entries it did not recognise in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (opened < 0) {
        log("could not open codec");
        releaseAll(false);
        return 1;
    }
    // Only a wish: the muxer may replace the stream's time base when the header is written, so
    // writePackets converts timestamps instead of assuming the two are equal.
    m_videoStream->time_base = c->time_base;
    m_videoStream->avg_frame_rate = c->framerate;
    if (avcodec_parameters_from_context(m_videoStream->codecpar, c) < 0) {
        log("could not open codec");
        releaseAll(false);
        return 1;
    }

    // The size without row padding (alignment 1): 640x480 takes 640 * 480 * 3 / 2 = 460800 bytes.
    // A queue record is this picture followed by its timestamp. Both sides of the queue must use
    // alignment 1, or the planes would be found at the wrong offsets.
    m_pictureSize = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 1);
    m_recordSize = m_pictureSize + m_timestampSize;
    m_picture.reset(av_frame_alloc());
    if (!m_picture) {
        log("av_frame_alloc()退出");
        releaseAll(false);
        return 1;
    }
    m_picture->format = AV_PIX_FMT_YUV420P;
    m_picture->width = width;
    m_picture->height = height;
    m_recordBuffer.reset(static_cast<uint8_t*>(av_malloc(m_recordSize)));
    m_packet.reset(av_packet_alloc());
    {
        // The conversion buffer and the queue belong to the producer side and are guarded by
        // m_videoMutex. The queue is created without automatic growth, so its capacity limits how
        // many pictures can wait.
        QMutexLocker locker(&m_videoMutex);
        m_convertBuffer.reset(static_cast<uint8_t*>(av_malloc(m_recordSize)));
        m_videoFifo.reset(av_fifo_alloc2(m_fifoCapacity, m_recordSize, 0));
    }
    if (av_frame_get_buffer(m_picture.get(), 0) < 0 || !m_recordBuffer || !m_convertBuffer || !m_packet
        || !m_videoFifo) {
        log("av_malloc()退出");
        releaseAll(false);
        return 1;
    }

    // Sound only when asked for: a stream is added only with the microphone open.
    if (withAudio) {
        // The microphone must come first: openAudioEncoder builds the resampler from the format of
        // the decoder that openMicrophone opened.
        if (!openMicrophone(sampleRate, channels) || !openAudioEncoder(sampleRate, channels)) {
            releaseAll(false);
            return 1;
        }
    }
    m_withAudio = withAudio;

    // Formats flagged AVFMT_NOFILE do their own output and must not be given an I/O context.
    // releaseAll tests the same flag before it closes one.
    if (!(m_output->oformat->flags & AVFMT_NOFILE)) {
        const int ret = avio_open(&m_output->pb, tempName.constData(), AVIO_FLAG_WRITE);
        if (ret < 0) {
            fprintf(stderr, "Could not open '%s'\n", fileName);
            log("avio_open()退出");
            releaseAll(false);
            return 1;
        }
    }
    // The CloseOutputFile call at the top left this set, and a loop started with it set would
    // drain and finish the file at once. It is cleared nowhere else here, so a StopAvEncode that
    // comes before StartAvEncode still counts.
    m_stop = false;
    av_dump_format(m_output.get(), 0, fileName, 1);
    const int header = avformat_write_header(m_output.get(), nullptr);
    if (header < 0) {
        log("avformat_write_header()退出 " + avErrorText(header));
        releaseAll(false);
        return 1;
    }
    m_firstVideoFrame = false;
    m_packetsWritten = 0;
    // From here on Add_video_frame and Add_audio_frame accept data, and a close writes the
    // trailer.
    m_fileOpen = true;
    log("OpenOutputFile(结束……)");
    return 0;
}

// Opens the capture device as an FFmpeg input and a decoder for its first audio stream. On failure
// it returns false and leaves the parts already opened to releaseAll, which the caller runs after
// this mutex has been released.
bool IAVEncode::openMicrophone(int sampleRate, int channels)
{
    QMutexLocker locker(&m_microphoneMutex);
    avdevice_register_all();
    const QByteArray formatName = m_microphoneFormat.toUtf8();
    const QByteArray device = m_microphoneDevice.toUtf8();
    const AVInputFormat* format = av_find_input_format(formatName.constData());
    AVDictionary* options = nullptr;
    // These ask the device for a format. What it really delivers is read back from the stream, and
    // the resampler bridges the difference.
    av_dict_set(&options, "channels", QByteArray::number(channels).constData(), 0);
    av_dict_set(&options, "sample_rate", QByteArray::number(sampleRate).constData(), 0);
    // An unknown input format name counts as a failed open, without letting FFmpeg pick a format
    // by itself.
    const int opened = format ? openInputContext(m_microphone, device.constData(), format, &options) : -1;
    av_dict_free(&options);
    if (opened < 0) {
        log("avformat_open_input()退出");
        return false;
    }
    if (avformat_find_stream_info(m_microphone.get(), nullptr) < 0) {
        log("avformat_find_stream_info()退出");
        return false;
    }
    m_microphoneStream = -1;
    for (unsigned i = 0; i < m_microphone->nb_streams; ++i) {
        if (m_microphone->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            m_microphoneStream = int(i);
            break;
        }
    }
    // With no audio stream or no decoder for it the pointer stays null, and the combined test
    // below reports one failure for all these cases.
    const AVCodec* decoder = m_microphoneStream >= 0
        ? avcodec_find_decoder(m_microphone->streams[m_microphoneStream]->codecpar->codec_id)
        : nullptr;
    m_microphoneDecoder.reset(decoder ? avcodec_alloc_context3(decoder) : nullptr);
    if (!m_microphoneDecoder
        || avcodec_parameters_to_context(m_microphoneDecoder.get(), m_microphone->streams[m_microphoneStream]->codecpar)
            < 0
        || avcodec_open2(m_microphoneDecoder.get(), decoder, nullptr) < 0) {
        log("avcodec_open2(pFmtCtx->streams[i]->codec)退出");
        return false;
    }
    av_dump_format(m_microphone.get(), 0, device.constData(), 0);
    return true;
}

// Adds the sound stream, opens its encoder, then builds the resampler and the sample queue in the
// format the encoder settled on. Must run after openMicrophone and before the header is written.
bool IAVEncode::openAudioEncoder(int sampleRate, int channels)
{
    // AVI gets MP2, other containers get AAC.
    const bool avi = strcmp(m_output->oformat->name, "avi") == 0;
    const AVCodec* codec = avcodec_find_encoder(avi ? AV_CODEC_ID_MP2 : AV_CODEC_ID_AAC);
    m_audioStreamIndex = 1;
    m_audioStream = avformat_new_stream(m_output.get(), nullptr);
    m_audioEncoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!m_audioStream || !m_audioEncoder) {
        log("avcodec_open2(pOutputCodecCtx)退出");
        return false;
    }
    AVCodecContext* c = m_audioEncoder.get();
    c->bit_rate = 64000;
    // The encoder's own format: the microphone's sound is resampled into it.
    c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->sample_rate = sampleRate;
    // The list ends with 0. If the requested rate is not in it, the first entry is used: with
    // 44100, 48000, 32000, 0 a request for 8000 becomes 44100, and the resampler converts to that.
    if (codec->supported_samplerates) {
        bool supported = false;
        for (const int* rate = codec->supported_samplerates; *rate; ++rate)
            supported = supported || *rate == sampleRate;
        if (!supported)
            c->sample_rate = codec->supported_samplerates[0];
    }
    // Mono (front centre) for one channel, stereo otherwise.
    av_channel_layout_default(&c->ch_layout, channels == 1 ? 1 : 2);
    c->codec_type = AVMEDIA_TYPE_AUDIO;
    c->codec_tag = 0;
    // One tick is one sample, so the number of samples sent so far serves as the timestamp.
    c->time_base = AVRational{1, c->sample_rate};
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0) {
        log("avcodec_open2(pOutputCodecCtx)退出");
        return false;
    }
    log("avcodec_open2(音频打开……)");
    m_audioStream->time_base = c->time_base;
    if (avcodec_parameters_from_context(m_audioStream->codecpar, c) < 0) {
        log("avcodec_open2(pOutputCodecCtx)退出");
        return false;
    }

    QMutexLocker microphone(&m_microphoneMutex);
    AVChannelLayout inputLayout{};
    // A device may report only a channel count without saying which channels they are. The
    // resampler needs a definite layout, so the default one for that count is used.
    if (m_microphoneDecoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inputLayout, m_microphoneDecoder->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inputLayout, &m_microphoneDecoder->ch_layout);
    // Ownership passes through the call: FFmpeg may reuse, replace or free the old context, so the
    // smart pointer lets go first and then takes whatever comes back.
    SwrContext* resampler = m_resampler.release();
    const int made = swr_alloc_set_opts2(&resampler, &c->ch_layout, c->sample_fmt, c->sample_rate, &inputLayout,
                                         m_microphoneDecoder->sample_fmt, m_microphoneDecoder->sample_rate, 0,
                                         nullptr);
    m_resampler.reset(resampler);
    av_channel_layout_uninit(&inputLayout);
    m_decoded.reset(av_frame_alloc());
    m_resampled.reset(av_frame_alloc());
    if (made < 0 || !m_resampler || swr_init(m_resampler.get()) < 0 || !m_decoded || !m_resampled) {
        log("swr_init()退出");
        return false;
    }
    // Taken while the microphone mutex is held, the same order as in Add_audio_frame. Taking the
    // two the other way round anywhere could deadlock. The queue starts with room for one sample
    // and grows when it is written to.
    QMutexLocker audio(&m_audioMutex);
    m_audioFifo.reset(av_audio_fifo_alloc(c->sample_fmt, c->ch_layout.nb_channels, 1));
    if (!m_audioFifo) {
        log("av_audio_fifo_alloc()退出");
        return false;
    }
    return true;
}

// Finishes the current file and returns once it is published or discarded; without an open file it
// does nothing of note. It must not be called from the thread running StartAvEncode, because it
// would wait for that loop to end. The loop therefore calls releaseAll itself.
int IAVEncode::CloseOutputFile()
{
    // Pictures queued before the close are encoded: by the running loop, or here when no loop runs yet.
    bool drainHere = false;
    {
        // The stop flag and the decision who drains are settled under the mutex with which
        // StartAvEncode claims the loop, so two loops cannot run for one file.
        QMutexLocker locker(&m_wakeMutex);
        m_stop = true;
        drainHere = !m_loopRunning && m_fileOpen;
    }
    if (drainHere)
        StartAvEncode(true);  // returns at once when a loop started meanwhile
    {
        // A running loop finishes the file itself: wake it and wait.
        QMutexLocker locker(&m_wakeMutex);
        // The loop clears m_loopRunning only after its own releaseAll, so the file is complete
        // when the wait ends. The inner while guards against wake-ups without cause.
        if (m_loopRunning) {
            m_wake.wakeAll();
            while (m_loopRunning)
                m_loopDone.wait(&m_wakeMutex);
        }
    }
    releaseAll(true);
    return 0;
}

// Ends a file and frees all that belongs to it; it may run on a half-built or already released
// state. The trailer is written first because it needs the muxer, its streams and the open output.
// The temporary file is published only if the trailer succeeded and at least one packet was
// written, and is removed otherwise.
void IAVEncode::releaseAll(bool writeTrailer)
{
    QMutexLocker locker(&m_closeMutex);
    // Clearing the flag first turns new frames away, and exchange lets only one caller see it set.
    // The second call made by CloseOutputFile after a loop has finished thus writes no second
    // trailer.
    const bool wasOpen = m_fileOpen.exchange(false);
    const bool released = m_output || m_picture || m_microphone;
    bool complete = false;
    if (wasOpen && writeTrailer && m_output) {
        const int ret = av_write_trailer(m_output.get());
        complete = ret == 0 && m_packetsWritten > 0;
        if (ret < 0)
            log("av_write_trailer error " + avErrorText(ret));
    }
    {
        // Each group is freed under the mutex its producers hold, so an Add call in progress ends
        // first. A later one sees the cleared flag or a null pointer and gives up.
        QMutexLocker video(&m_videoMutex);
        m_videoFifo.reset();
        m_scaler.reset();
        m_convertBuffer.reset();
    }
    {
        QMutexLocker audio(&m_audioMutex);
        m_audioFifo.reset();
    }
    {
        // Add_audio_frame also uses the audio encoder under this mutex, but only after finding the
        // microphone present. Resetting the microphone here is what allows the encoder to be freed
        // further down without the lock.
        QMutexLocker microphone(&m_microphoneMutex);
        m_microphoneDecoder.reset();
        m_microphone.reset();
        m_resampler.reset();
        m_decoded.reset();
        m_resampled.reset();
        m_microphoneStream = -1;
    }
    m_picture.reset();
    m_recordBuffer.reset();
    m_packet.reset();
    // The file has to be closed before it is renamed or removed below.
    if (m_output && !(m_output->oformat->flags & AVFMT_NOFILE))
        avio_closep(&m_output->pb);
    m_videoEncoder.reset();
    m_audioEncoder.reset();
    m_output.reset();
    m_videoStream = nullptr;
    m_audioStream = nullptr;
    m_videoStreamIndex = -1;
    m_audioStreamIndex = -1;
    m_withAudio = false;

    if (!m_tempFile.isEmpty()) {
        if (complete) {
            // Only the last extension is split off: clip.take.mp4 gives the stem clip.take and the
            // suffix .mp4.
            const QFileInfo info(m_fileName);
            const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
            const QString stem = info.fileName().left(info.fileName().size() - suffix.size());
            const WholeFileResult result = publishWholeFile(m_tempFile, info.absolutePath(), stem, suffix);
            if (result.ok())
                m_writtenFile = result.path;
            else
                log("CloseOutputFile: not written: " + result.error);
        } else {
            QFile::remove(m_tempFile);
        }
        m_tempFile.clear();
    }
    if (released)
        log("CloseOutputFile");
}

// Converts one picture to the encoder's size and queues it with its timestamp for the loop.
// Returns 0 when queued and 1 when refused: no open file, an empty picture, a full queue or a
// failed conversion. The source frame is only read, and its data is not needed after the return.
int IAVEncode::Add_video_frame(AVFrame* frame, qint64 timestamp)
{
    if (!m_fileOpen)
        return 1;
    {
        // The test is repeated under the lock, since a close may have freed the queue between the
        // first test and here.
        QMutexLocker locker(&m_videoMutex);
        if (!m_fileOpen || !m_videoFifo)
            return 1;
        // Pictures queued before the first one of this file are not kept.
        if (!m_firstVideoFrame.exchange(true))
            av_fifo_reset2(m_videoFifo.get());
        if (!frame || frame->width <= 0 || frame->height <= 0 || frame->format < 0) {
            log("video frame is empty");
            return 1;
        }
        // A full queue drops the new picture instead of blocking the caller. The check comes
        // before the scaling, so no work is spent on a picture that cannot be stored.
        if (av_fifo_can_write(m_videoFifo.get()) < 1) {
            log("Shortage of video buffer space");
            return 1;
        }
        // Any size and format becomes planar YUV 4:2:0 of the encoder's size.
        cacheScaler(m_scaler, frame->width, frame->height, frame->format, m_width, m_height, AV_PIX_FMT_YUV420P,
                    SWS_BICUBIC);
        if (!m_scaler) {
            log("video frame cannot be converted");
            return 1;
        }
        uint8_t* planes[4] = {};
        int strides[4] = {};
        av_image_fill_arrays(planes, strides, m_convertBuffer.get(), AV_PIX_FMT_YUV420P, m_width, m_height, 1);
        sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
        // The timestamp travels behind the pixels but does not decide the presentation time: the
        // loop counts pictures, so a dropped one shortens the video instead of leaving a gap.
        memcpy(m_convertBuffer.get() + m_pictureSize, &timestamp, sizeof(timestamp));
        av_fifo_write(m_videoFifo.get(), m_convertBuffer.get(), 1);
    }
    log(QString("TAG: ---add video time: %1").arg(timestamp));
    wakeLoop();
    return 0;
}

// The arguments are ignored: each call reads one packet from the microphone itself, decodes and
// resamples it and queues the samples. The caller therefore has to call it repeatedly to keep
// sound flowing. A return of 0 does not mean that sound was added: waiting for the first picture,
// a failed read and a packet of another stream give 0 too.
int IAVEncode::Add_audio_frame(AVFrame* frame, qint64 timestamp)
{
    Q_UNUSED(frame)
    Q_UNUSED(timestamp)
    if (!m_fileOpen || !m_withAudio)
        return 1;
    // Both streams count their time from zero, so sound is not taken before the first picture has
    // arrived.
    if (!m_firstVideoFrame) {
        log("video first frame not come");
        return 0;
    }
    // Held during the device read as well, so a close waits until that read returns.
    QMutexLocker locker(&m_microphoneMutex);
    if (!m_fileOpen || !m_microphone || !m_microphoneDecoder || !m_resampler)
        return 1;
    const AvPacketPtr owner(av_packet_alloc());
    AVPacket* packet = owner.get();
    if (!packet)
        return 1;
    if (av_read_frame(m_microphone.get(), packet) < 0) {
        log("TAG: -----av_read_frame error ----");
        return 0;
    }
    if (packet->stream_index != m_microphoneStream)
        return 0;
    const int sent = avcodec_send_packet(m_microphoneDecoder.get(), packet);
    av_packet_unref(packet);
    if (sent < 0) {
        printf("can not decoder a frame\n");
        return 1;
    }
    // One packet can yield no frame or several, so the decoder is read until it has nothing more
    // to give.
    while (avcodec_receive_frame(m_microphoneDecoder.get(), m_decoded.get()) == 0) {
        // Room for everything this frame and the resampler's delay give.
        const int room = swr_get_out_samples(m_resampler.get(), m_decoded->nb_samples);
        // The output frame is kept between calls and replaced only when too small. Its nb_samples
        // stays the capacity, not the number of samples last converted. 1024 samples from 48000 to
        // 44100 Hz give about 941, for which the minimum of 1024 usually suffices.
        if (room > m_resampled->nb_samples || !m_resampled->buf[0]) {
            av_frame_unref(m_resampled.get());
            m_resampled->format = m_audioEncoder->sample_fmt;
            av_channel_layout_copy(&m_resampled->ch_layout, &m_audioEncoder->ch_layout);
            m_resampled->sample_rate = m_audioEncoder->sample_rate;
            m_resampled->nb_samples = qMax(room, 1024);
            if (av_frame_get_buffer(m_resampled.get(), 0) < 0) {
                av_frame_unref(m_decoded.get());
                log("av_frame_get_buffer");
                return 1;
            }
        }
        const int converted = swr_convert(m_resampler.get(), m_resampled->extended_data, m_resampled->nb_samples,
                                          const_cast<const uint8_t**>(m_decoded->extended_data),
                                          m_decoded->nb_samples);
        av_frame_unref(m_decoded.get());
        // The resampler may hold back its input at first; those samples come out with a later
        // call.
        if (converted <= 0)
            continue;
        {
            QMutexLocker audio(&m_audioMutex);
            if (m_audioFifo)
                av_audio_fifo_write(m_audioFifo.get(), reinterpret_cast<void**>(m_resampled->extended_data), converted);
        }
        log(QString("TAG: -----add audio frame size:%1 %2").arg(converted).arg(m_audioEncoder->frame_size));
    }
    locker.unlock();
    wakeLoop();
    return 0;
}

// Asks the loop to drain and finish, without waiting for it. The flag is set before the wake-up,
// so a loop that is woken or about to sleep sees it. CloseOutputFile is the call that waits.
int IAVEncode::StopAvEncode()
{
    m_stop = true;
    wakeLoop();
    return 1;
}

// Call this only after releasing the queue mutexes: the loop takes those while holding the wake
// mutex, so the opposite order could deadlock.
void IAVEncode::wakeLoop()
{
    QMutexLocker locker(&m_wakeMutex);
    m_wake.wakeAll();
}

// A snapshot that may be outdated on return, since producers keep adding. 0 also stands for a
// queue that has been freed.
int IAVEncode::queuedRecords()
{
    QMutexLocker locker(&m_videoMutex);
    return m_videoFifo ? int(av_fifo_can_read(m_videoFifo.get())) : 0;
}

int IAVEncode::queuedSamples()
{
    QMutexLocker locker(&m_audioMutex);
    return m_audioFifo ? av_audio_fifo_size(m_audioFifo.get()) : 0;
}

// Copies the oldest record into m_recordBuffer, which only the loop uses, so producers are blocked
// just for the copy and not for the encoding. False means that the queue was empty or gone.
bool IAVEncode::takeVideoRecord()
{
    QMutexLocker locker(&m_videoMutex);
    return m_videoFifo && av_fifo_read(m_videoFifo.get(), m_recordBuffer.get(), 1) >= 0;
}

// Collects every packet the encoder has ready and hands it to the muxer. No packet is normal,
// because encoders may hold frames back.
void IAVEncode::writePackets(AVCodecContext* encoder, AVStream* stream, bool video)
{
    int written = 0;
    for (;;) {
        // EAGAIN means the encoder wants more input, EOF that it has been flushed completely;
        // neither is an error.
        const int received = avcodec_receive_packet(encoder, m_packet.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        if (received < 0) {
            log("avcodec_receive_packet error " + avErrorText(received));
            break;
        }
        m_packet->stream_index = stream->index;
        // Converts from encoder ticks to the stream's. With a stream time base of 1/12800, picture
        // 10 at 25 per second becomes 10 * 12800 / 25 = 5120.
        av_packet_rescale_ts(m_packet.get(), encoder->time_base, stream->time_base);
        log(QString(video ? "TAG: -----write video time: %1" : "TAG: -----write audio time: %1").arg(m_packet->pts));
        // The muxer takes over the packet's data and leaves the packet blank, ready for the next
        // round without an unref. It may hold packets back to order the two streams by time.
        const int ret = av_interleaved_write_frame(m_output.get(), m_packet.get());
        if (ret < 0)
            log("av_interleaved_write_frame error " + avErrorText(ret));
        else
            ++m_packetsWritten;
        ++written;
    }
    if (written == 0)
        log(video ? " video --> got_picture != 1 0" : "Audio -- > got_picture !=1 ");
}

// A null picture starts the flush: the encoder accepts no more input and gives out what it still
// holds.
void IAVEncode::encodeVideo(AVFrame* picture)
{
    const int sent = avcodec_send_frame(m_videoEncoder.get(), picture);
    if (sent < 0 && sent != AVERROR_EOF) {
        log("video encode error " + avErrorText(sent));
        return;
    }
    writePackets(m_videoEncoder.get(), m_videoStream, true);
}

void IAVEncode::encodeAudio(AVFrame* samples)
{
    const int sent = avcodec_send_frame(m_audioEncoder.get(), samples);
    if (sent < 0 && sent != AVERROR_EOF) {
        log("can not decoder a frame");
        return;
    }
    writePackets(m_audioEncoder.get(), m_audioStream, false);
}

// Runs the encoding loop in the calling thread and returns 0 only after the file has been
// finished, so it needs a thread of its own during a recording. It returns at once if no file is
// open or another loop is running.
int IAVEncode::StartAvEncode(const bool& unused)
{
    Q_UNUSED(unused)
    {
        // Test and claim happen under one lock. From here on CloseOutputFile waits for this loop
        // instead of draining by itself.
        QMutexLocker locker(&m_wakeMutex);
        if (m_loopRunning || !m_fileOpen) {
            log("StartAvEncode: no file open");
            return 0;
        }
        m_loopRunning = true;
    }
    m_videoFrameCount = 0;
    m_audioFrameCount = 0;
    m_audioSamplesSent = 0;
    const bool withAudio = m_withAudio && m_audioEncoder;
    const int frameSize = withAudio ? (m_audioEncoder->frame_size > 0 ? m_audioEncoder->frame_size : 1024) : 0;
    const AVRational audioBase = withAudio ? AVRational{1, m_audioEncoder->sample_rate} : AVRational{1, 1};

    for (;;) {
        // Read before the queues: whatever was queued before the stop is then still seen below and
        // encoded. Read afterwards, the last picture could be missed.
        const bool stopping = m_stop;
        const bool videoReady = queuedRecords() > 0;
        const bool audioReady = withAudio && queuedSamples() >= frameSize;
        // The stream that lies behind goes first; while stopping, whichever still has data.
        bool videoTurn = !withAudio
            || av_compare_ts(m_videoFrameCount, m_videoEncoder->time_base, m_audioSamplesSent, audioBase) <= 0;
        // Example at 25 pictures per second, 44100 Hz and 1024 samples a frame: picture 0 goes
        // first as times are equal, then sound at 0 and 0.023 s, then picture 1 at 0.040 s,
        // because sound has reached 0.046 s. While stopping, a stream that ran dry no longer holds
        // up the other.
        if (stopping && videoReady != audioReady)
            videoTurn = videoReady;
        // Outside a stop the loop waits for the stream whose turn it is even if the other has
        // data, which keeps the two close together in the file.
        if ((videoTurn && !videoReady) || (!videoTurn && !audioReady)) {
            if (stopping)
                break;  // drained
            QMutexLocker locker(&m_wakeMutex);
            // Checked again under the wake mutex: a producer wakes the loop only while holding it.
            const bool ready = videoTurn ? queuedRecords() > 0 : queuedSamples() >= frameSize;
            if (!m_stop && !ready)
                m_wake.wait(&m_wakeMutex, kIdleWakeMs);
            continue;
        }

        if (videoTurn) {
            // The encoder may still refer to the buffers of the previous picture, so the frame
            // gets fresh ones if they are shared. Otherwise the copy below would alter a picture
            // still being encoded.
            if (!takeVideoRecord() || av_frame_make_writable(m_picture.get()) < 0)
                continue;
            const uint8_t* planes[4] = {};
            int strides[4] = {};
            // Copies nothing: it only computes where the three planes lie in the record. The copy
            // after it adapts the tight rows to the row length of the encoder's frame.
            av_image_fill_arrays(const_cast<uint8_t**>(planes), strides, m_recordBuffer.get(), AV_PIX_FMT_YUV420P,
                                 m_width, m_height, 1);
            av_image_copy(m_picture->data, m_picture->linesize, planes, strides, AV_PIX_FMT_YUV420P, m_width,
                          m_height);
            // Pictures are stamped by counting them, one frame duration apart.
            m_picture->pts = m_videoFrameCount;
            encodeVideo(m_picture.get());
            ++m_videoFrameCount;
        } else {
            const AvFramePtr owner(av_frame_alloc());
            AVFrame* samples = owner.get();
            if (!samples)
                continue;
            samples->nb_samples = frameSize;
            samples->format = m_audioEncoder->sample_fmt;
            av_channel_layout_copy(&samples->ch_layout, &m_audioEncoder->ch_layout);
            samples->sample_rate = m_audioEncoder->sample_rate;
            if (av_frame_get_buffer(samples, 0) < 0) {
                log("av_frame_get_buffer");
                continue;
            }
            // The frame carries the position of its first sample, so the counter moves on only
            // afterwards: 0, 1024, 2048 for frames of 1024.
            samples->pts = m_audioSamplesSent;
            m_audioSamplesSent += frameSize;
            {
                QMutexLocker locker(&m_audioMutex);
                av_audio_fifo_read(m_audioFifo.get(), reinterpret_cast<void**>(samples->extended_data), frameSize);
            }
            encodeAudio(samples);
            ++m_audioFrameCount;
        }
    }

    // The last samples, padded with silence to a whole frame.
    const int rest = withAudio ? queuedSamples() : 0;
    // The loop encodes sound in whole frames only, so a shorter remainder can be left when it
    // ends.
    if (rest > 0) {
        const AvFramePtr owner(av_frame_alloc());
        AVFrame* samples = owner.get();
        if (samples) {
            samples->nb_samples = frameSize;
            samples->format = m_audioEncoder->sample_fmt;
            av_channel_layout_copy(&samples->ch_layout, &m_audioEncoder->ch_layout);
            samples->sample_rate = m_audioEncoder->sample_rate;
            if (av_frame_get_buffer(samples, 0) >= 0) {
                int read = 0;
                {
                    QMutexLocker locker(&m_audioMutex);
                    read = av_audio_fifo_read(m_audioFifo.get(), reinterpret_cast<void**>(samples->extended_data),
                                              rest);
                }
                // With frames of 1024 and 300 samples left, samples 300 to 1023 become silent. If
                // the read failed, the whole frame is silence.
                av_samples_set_silence(samples->extended_data, qMax(read, 0), frameSize - qMax(read, 0),
                                       samples->ch_layout.nb_channels, AVSampleFormat(samples->format));
                samples->pts = m_audioSamplesSent;
                m_audioSamplesSent += frameSize;
                encodeAudio(samples);
            }
        }
    }
    // What the encoders still hold goes out before the trailer.
    encodeVideo(nullptr);
    if (withAudio)
        encodeAudio(nullptr);
    log(QString("Judging whether to quit: true sizeAudio: %1/%2 sizeVideo: %3/%4")
            .arg(queuedSamples())
            .arg(frameSize)
            .arg(qint64(queuedRecords()) * m_recordSize)
            .arg(m_recordSize));
    log("exit audio video encode....");
    // Comes after both encoders are flushed, since their last packets must precede the trailer,
    // and before m_loopRunning is cleared, so a waiting CloseOutputFile returns to a finished
    // file.
    releaseAll(true);
    {
        QMutexLocker locker(&m_wakeMutex);
        m_loopRunning = false;
        m_loopDone.wakeAll();
    }
    return 0;
}

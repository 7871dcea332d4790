// The in-process recorder's output: encoders, the video queue and sample FIFO, the interleaving loop, the muxer.
#include "ffmpeg/icavoutputstream.h"

#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// Unit of the capture timestamps. videoStep rescales from it into the encoder's time base, and the
// packet writers use it to get back to stream time.
constexpr AVRational kMicroseconds{1, 1000000};
// Row size multiple for convertFrame only; the encoder's own picture is laid out with alignment 1.
constexpr int kRowAlign = 64;

} // namespace

// Scales nothing: the size stays and only the pixel format changes. The returned block comes from
// av_malloc and belongs to the caller, who frees it with av_free; picture merely points into it,
// so its data is dead once the block is freed. On a null return, picture is left as it was.
uint8_t* convertFrame(const AVFrame* frame, AVFrame* picture, int pixelFormat)
{
    if (!frame || !picture || frame->width <= 0 || frame->height <= 0)
        return nullptr;
    const auto format = static_cast<AVPixelFormat>(pixelFormat);
    // Rows of whole 64-byte blocks: libswscale's fast path writes packed pixels 16 at a time.
    const int size = av_image_get_buffer_size(format, frame->width, frame->height, kRowAlign);
    // A negative size is FFmpeg's error code, for instance for a format it can't lay out. With
    // 4-byte pixels a row of 1366 takes 5464 bytes and is rounded up to 5504, so readers must step
    // by linesize and not by width times 4.
    if (size <= 0)
        return nullptr;
    const SwsContextPtr ctx(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                           frame->width, frame->height, format, SWS_BICUBIC, nullptr, nullptr,
                                           nullptr));
    if (!ctx)
        return nullptr;
    auto* buffer = static_cast<uint8_t*>(av_malloc(static_cast<size_t>(size)));
    if (buffer) {
        av_image_fill_arrays(picture->data, picture->linesize, buffer, format, frame->width, frame->height, kRowAlign);
        sws_scale(ctx.get(), frame->data, frame->linesize, 0, frame->height, picture->data, picture->linesize);
        picture->width = frame->width;
        picture->height = frame->height;
        picture->format = pixelFormat;
    }
    return buffer;
}

ICAVOutputStream::ICAVOutputStream(QObject* parent)
    : QObject(parent)
{
}

// The order matters: stopEncode finishes a file that no loop has claimed, and waitClosed then
// blocks until a loop running in another thread has closed its file. Waiting first would hang on a
// session that is still Open.
ICAVOutputStream::~ICAVOutputStream()
{
    stopEncode();
    waitClosed();
}

// Only stores the values; the next openOutputStream applies them. A codec id of 0 means a file
// without a video stream. The frame rate is raised to at least 1 because it becomes the
// denominator of the encoder's time base.
void ICAVOutputStream::setVideoCodecParameters(int codecId, int frameRate, int bitRate, int gopSize, int width,
                                               int height, int pixelFormat)
{
    m_nVideoCodecId = codecId;
    m_nFrameRate = qMax(1, frameRate);
    m_nVideoBitRate = bitRate;
    m_nGopSize = gopSize;
    m_nWidth = width;
    m_nHeight = height;
    m_nPixelFormat = pixelFormat;
}

// Has to be called again before each file with sound, since closeOutputStream sets the audio codec
// id back to 0. The sample rate is also read while packets are stamped, so it must not change
// during a recording.
void ICAVOutputStream::setAudioCodecParameters(int codecId, int sampleRate, int channels, int bitRate)
{
    m_nAudioCodecId = codecId;
    m_nSampleRate = sampleRate;
    m_nChannels = channels;
    m_nAudioBitRate = bitRate;
}

// Builds the encoder in a local owner and moves it into the members only after it has opened. A
// failure therefore leaves nothing behind, and openOutputStream goes on to the software encoder.
bool ICAVOutputStream::try_hw_encode()
{
    const AVCodec* codec = avcodec_find_encoder_by_name("h264_nvenc");
    if (!codec) {
        qDebug() << "h264_nvenc avcodec_find_encoder failed";
        return false;
    }
    AvCodecContextPtr owner(avcodec_alloc_context3(codec));
    AVCodecContext* ctx = owner.get();
    if (!ctx) {
        qDebug() << "hw encode failed to open output video encoder!";
        return false;
    }
    ctx->max_b_frames = 0;
    ctx->has_b_frames = 0;
    ctx->gop_size = m_nGopSize;
    ctx->codec_id = codec->id;
    // The encoder's first listed format wins over the configured one; videoStep converts to
    // whatever is set here.
    ctx->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    ctx->time_base = AVRational{1, m_nFrameRate};
    ctx->framerate = AVRational{m_nFrameRate, 1};
    ctx->bit_rate = m_nVideoBitRate;
    ctx->width = m_nWidth;
    ctx->height = m_nHeight;
    ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Options this encoder does not know are refused and left out.
    av_opt_set(ctx->priv_data, "async_depth", "1", 0);
    av_opt_set(ctx->priv_data, "max_dec_frame_buffering", "1", 0);
    av_opt_set(ctx->priv_data, "look_ahead", "0", 0);
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        qDebug() << "hw encode failed to open output video encoder!";
        return false;
    }
    qDebug() << "used hw encode";
    m_pVideoEncoder = std::move(owner);
    m_pVideoCodec = codec;
    return true;
}

// Prepares everything up to the written header, then marks the session Open; encoding itself
// starts with startEncode. A previous session must have been ended with stopEncode, because the
// wait below returns only when the session is Idle. On failure the session stays Idle and the part
// file is removed.
bool ICAVOutputStream::openOutputStream(const QString& fileName)
{
    // The previous file may still be finishing in the encoder thread.
    waitClosed();
    release();

    m_strFileName = fileName;
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    // Written under a hidden name beside the file; it takes its name once complete.
    m_strTempFile = info.absolutePath() + "/." + info.fileName()
        + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    const QByteArray name = QFile::encodeName(fileName);
    // For /v/clip.mp4 in process 4711 this is /v/.clip.mp4.4711.part.
    const QByteArray tempName = QFile::encodeName(m_strTempFile);

    // Releases first, so that the output is closed before its file is removed.
    auto fail = [this] {
        release();
        QFile::remove(m_strTempFile);
        return false;
    };

    // The container is guessed from the final name, since the part file's .part ending would not
    // identify one.
    const AVOutputFormat* format = av_guess_format(nullptr, name.constData(), nullptr);
    AVFormatContext* output = nullptr;
    if (!format || avformat_alloc_output_context2(&output, format, nullptr, tempName.constData()) < 0 || !output) {
        qDebug() << "no muxer for the output file" << fileName;
        return fail();
    }
    m_pOutput.reset(output);
    // Containers with this flag, such as MP4, keep the codec headers once in the file header, so
    // the encoder must put them in its extradata and not in the packets.
    const bool globalHeader = (m_pOutput->oformat->flags & AVFMT_GLOBALHEADER) != 0;

    if (m_nVideoCodecId != 0) {
        if (!try_hw_encode()) {
            m_pVideoCodec = avcodec_find_encoder(static_cast<AVCodecID>(m_nVideoCodecId));
            if (!m_pVideoCodec) {
                qDebug() << "Can not find output video encoder! (没有找到合适的编码器！)\n";
                return fail();
            }
            m_pVideoEncoder.reset(avcodec_alloc_context3(m_pVideoCodec));
            if (!m_pVideoEncoder) {
                qDebug() << "Failed to open output video encoder! (编码器打开失败！)\n";
                return fail();
            }
            AVCodecContext* ctx = m_pVideoEncoder.get();
            ctx->pix_fmt = static_cast<AVPixelFormat>(m_nPixelFormat);
            ctx->width = m_nWidth;
            ctx->height = m_nHeight;
            ctx->time_base = AVRational{1, m_nFrameRate};
            ctx->framerate = AVRational{m_nFrameRate, 1};
            ctx->bit_rate = m_nVideoBitRate;
            ctx->gop_size = m_nGopSize;
            if (globalHeader)
                ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            AVDictionary* options = nullptr;
            if (m_nVideoCodecId == AV_CODEC_ID_H264) {
                ctx->qmin = 10;
                ctx->qmax = 51;
                // writeVideoPackets pairs packets with timestamps first in, first out; reordered
                // B-frames would give packets the wrong times.
                ctx->max_b_frames = 0;
                ctx->keyint_min = 25;
                ctx->b_quant_factor = 1.0f;
                ctx->refs = 3;
                ctx->me_subpel_quality = 7;
                ctx->trellis = 1;
                av_dict_set(&options, "preset", "superfast", 0);
                av_dict_set(&options, "tune", "zerolatency", 0);
                av_dict_set(&options, "profile", "main", 0);
                av_dict_set(&options, "weightp", "2", 0);
                av_dict_set(&options, "mixed-refs", "1", 0);
            }
            const int opened = avcodec_open2(ctx, m_pVideoCodec, &options);
            // avcodec_open2 leaves the options it didn't use in the dictionary, so it is freed
            // before the result is tested, on both paths.
            av_dict_free(&options);
            if (opened < 0) {
                qDebug() << "Failed to open output video encoder! (编码器打开失败！)\n";
                return fail();
            }
        }
        m_strVideoEncoder = QString::fromLatin1(m_pVideoCodec->name);
        m_pVideoStream = avformat_new_stream(m_pOutput.get(), nullptr);
        if (!m_pVideoStream)
            return fail();
        // Only a wish: avformat_write_header may choose another time base. That is why packets are
        // stamped with the stream's value, read after the header is written.
        m_pVideoStream->time_base = m_pVideoEncoder->time_base;
        m_pVideoStream->avg_frame_rate = AVRational{m_nFrameRate, 1};
        // Must follow the opening of the encoder, which fills in the extradata copied here.
        if (avcodec_parameters_from_context(m_pVideoStream->codecpar, m_pVideoEncoder.get()) < 0)
            return fail();
        m_nVideoIndex = m_pVideoStream->index;

        m_nPictureSize = av_image_get_buffer_size(m_pVideoEncoder->pix_fmt, m_pVideoEncoder->width,
                                                  m_pVideoEncoder->height, 1);
        m_pPicture.reset(av_frame_alloc());
        m_pPictureBuffer.reset(
            m_nPictureSize > 0 ? static_cast<uint8_t*>(av_malloc(static_cast<size_t>(m_nPictureSize))) : nullptr);
        if (!m_pPicture || !m_pPictureBuffer)
            return fail();
        // The picture points into m_pPictureBuffer, which is reused for each video frame. It has
        // no reference-counted buffers, so avcodec_send_frame copies the pixels and the next frame
        // may overwrite them.
        av_image_fill_arrays(m_pPicture->data, m_pPicture->linesize, m_pPictureBuffer.get(), m_pVideoEncoder->pix_fmt,
                             m_pVideoEncoder->width, m_pVideoEncoder->height, 1);
        m_pPicture->width = m_pVideoEncoder->width;
        m_pPicture->height = m_pVideoEncoder->height;
        m_pPicture->format = m_pVideoEncoder->pix_fmt;
    }

    if (m_nAudioCodecId != 0) {
        m_pAudioCodec = avcodec_find_encoder(static_cast<AVCodecID>(m_nAudioCodecId));
        if (!m_pAudioCodec) {
            qDebug() << "Can not find output audio encoder! (没有找到合适的编码器！)\n";
            return fail();
        }
        m_pAudioEncoder.reset(avcodec_alloc_context3(m_pAudioCodec));
        if (!m_pAudioEncoder) {
            qDebug() << "Failed to open ouput audio encoder! (编码器打开失败！)\n";
            return fail();
        }
        AVCodecContext* ctx = m_pAudioEncoder.get();
        av_channel_layout_default(&ctx->ch_layout, m_nChannels);
        ctx->sample_rate = m_nSampleRate;
        // The encoder's first listed sample format is taken as it comes; the resampler in
        // write_audio_frame converts the captured sound to it.
        ctx->sample_fmt = m_pAudioCodec->sample_fmts ? m_pAudioCodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        ctx->time_base = AVRational{1, qMax(1, m_nSampleRate)};
        ctx->codec_type = AVMEDIA_TYPE_AUDIO;
        ctx->bit_rate = m_nAudioBitRate;
        if (m_nAudioCodecId == AV_CODEC_ID_AAC)
            ctx->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
        if (globalHeader)
            ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(ctx, m_pAudioCodec, nullptr) < 0) {
            qDebug() << "Failed to open ouput audio encoder! (编码器打开失败！)\n";
            return fail();
        }
        m_pAudioStream = avformat_new_stream(m_pOutput.get(), nullptr);
        if (!m_pAudioStream)
            return fail();
        m_pAudioStream->time_base = ctx->time_base;
        if (avcodec_parameters_from_context(m_pAudioStream->codecpar, ctx) < 0)
            return fail();
        // Encoders that accept frames of varying length report 0 here; they are fed 1024 samples
        // at a time.
        m_nAudioFrameSize = ctx->frame_size > 0 ? ctx->frame_size : 1024;
        {
            QMutexLocker locker(&m_audioMutex);
            // Starts with room for one sample; write_audio_frame enlarges it before each write.
            m_pAudioFifo.reset(av_audio_fifo_alloc(ctx->sample_fmt, ctx->ch_layout.nb_channels, 1));
        }
        if (!m_pAudioFifo)
            return fail();
        m_nAudioIndex = m_pAudioStream->index;
        // One zeroed pointer per channel, for planar formats. The sample memory behind them is
        // allocated and freed within each write_audio_frame call.
        m_pConvertedSamples.reset(static_cast<uint8_t**>(
            av_calloc(static_cast<size_t>(qMax(1, ctx->ch_layout.nb_channels)), sizeof(uint8_t*))));
        if (!m_pConvertedSamples) {
            qDebug() << "Could not allocate converted input sample pointers\n";
            return fail();
        }
    }

    // Muxers with AVFMT_NOFILE do their own input and output and must not be given a file handle.
    if (!(m_pOutput->oformat->flags & AVFMT_NOFILE)
        && avio_open(&m_pOutput->pb, tempName.constData(), AVIO_FLAG_READ_WRITE) < 0) {
        qDebug() << "Failed to open output file! (输出文件打开失败！)\n";
        return fail();
    }
    av_dump_format(m_pOutput.get(), 0, tempName.constData(), 1);
    // Comes after both streams were added, as the header describes them all.
    const int header = avformat_write_header(m_pOutput.get(), nullptr);
    if (header < 0) {
        qDebug() << "could not write the header of" << fileName << header;
        return fail();
    }

    m_sentStamps.clear();
    // Starting at -1 lets the first picture have pts 0, because videoStep demands a value above
    // the last one.
    m_nPicturePts = -1;
    m_nLastVideoPos = 0;
    m_nLastAudioPos = 0;
    m_nAudioFrames = 0;
    m_nAudioPackets = 0;
    m_nVideoPackets = 0;
    // Lets the first packet keep stamp 0 although m_nLastVideoPos is 0 as well.
    m_bVideoWritten = false;
    m_audioWait.invalidate();
    m_nConvertSource[0] = m_nConvertSource[1] = 0;
    // No real pixel format has this value, so the first frame builds a new scaling context.
    m_nConvertSource[2] = -1;
    // Cleared before the session becomes Open; otherwise a loop started right away could see the
    // old stop request and close an empty file.
    m_bStop = false;
    m_bWaitFirstVideo = true;
    m_bAudioEnabled = m_pAudioEncoder != nullptr;
    QMutexLocker locker(&m_sessionMutex);
    m_session = Session::Open;
    return true;
}

// Hands a frame to the encoding thread through the queue and returns without encoding, so the
// capturing thread is held up only briefly. Returns 0 for a null frame and 1 otherwise, even when
// older frames had to make room.
int ICAVOutputStream::write_video_frame(AVFrame* frame, qint64 timestamp)
{
    if (!frame)
        return 0;
    // A reference when the frame owns buffers, else a copy.
    AVFrame* clone = av_frame_clone(frame);
    if (!clone)
        qDebug() << "av_frame_clone error";
    int dropped = 0;
    {
        QMutexLocker locker(&m_videoMutex);
        // Opens the way for sound: write_audio_frame discards what arrives before the first
        // picture, so sound doesn't start ahead of the video.
        m_bWaitFirstVideo = false;
        // The encoder is behind (or waits for sound): keep the newest two seconds.
        while (int(m_videoQueue.size()) >= maxQueuedFrames()) {
            m_videoQueue.pop_front();
            ++dropped;
        }
        // A failed clone is queued as a null frame too; videoStep takes it out and reports an
        // error.
        m_videoQueue.push_back({AvFramePtr(clone), timestamp});
    }
    if (dropped)
        qDebug() << "video queue full: dropped the oldest frame";
    return 1;
}

// Converts the sound to the encoder's format and appends it to the FIFO, from which audioStep
// takes whole encoder frames. The timestamp is ignored, since sound is timed by counting. Returns
// 0 when the frame is skipped, 1 when it was processed and a negative FFmpeg code on failure.
int ICAVOutputStream::write_audio_frame(AVFrame* frame, qint64)
{
    if (!frame || !m_bAudioEnabled || m_bWaitFirstVideo || !m_pAudioEncoder)
        return 0;
    const AVCodecContext* encoder = m_pAudioEncoder.get();
    // Built from the first frame and kept until release, so later frames of the same recording
    // must have the same format, rate and channel count.
    if (!m_pResampler) {
        AVChannelLayout out;
        AVChannelLayout in;
        av_channel_layout_default(&out, encoder->ch_layout.nb_channels);
        av_channel_layout_default(&in, frame->ch_layout.nb_channels);
        SwrContext* resampler = nullptr;
        int ret = swr_alloc_set_opts2(&resampler, &out, encoder->sample_fmt, encoder->sample_rate, &in,
                                      static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        // Taken over before the result is checked, so that a half-built resampler is freed as
        // well.
        m_pResampler.reset(resampler);
        if (ret >= 0)
            ret = swr_init(m_pResampler.get());
        av_channel_layout_uninit(&out);
        av_channel_layout_uninit(&in);
        if (ret < 0) {
            qDebug() << "Could not initialize the resampler" << ret;
            m_pResampler.reset();
            return ret;
        }
    }
    // An upper bound that includes samples the resampler still holds back. From 44100 to 48000 Hz,
    // 441 samples become about 480, but a single call may give a few more or fewer.
    const int capacity = swr_get_out_samples(m_pResampler.get(), frame->nb_samples);
    int ret = av_samples_alloc(m_pConvertedSamples.get(), nullptr, encoder->ch_layout.nb_channels, qMax(1, capacity),
                               encoder->sample_fmt, 0);
    if (ret < 0) {
        qDebug() << "Could not allocate converted input samples\n";
        return ret;
    }
    ret = swr_convert(m_pResampler.get(), m_pConvertedSamples.get(), qMax(1, capacity),
                      const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (ret < 0) {
        qDebug() << "Could not convert input samples\n";
        // av_samples_alloc makes one block for all channels and stores its start in the first
        // pointer, so freeing that one frees them all.
        av_freep(&m_pConvertedSamples[0]);
        return ret;
    }
    {
        QMutexLocker locker(&m_audioMutex);
        // Grows the FIFO to what it holds plus the new samples, for example 600 + 480 = 1080. The
        // FIFO is tested under the lock because release empties the pointer under the same lock.
        if (m_pAudioFifo && ret > 0
            && av_audio_fifo_realloc(m_pAudioFifo.get(), av_audio_fifo_size(m_pAudioFifo.get()) + ret) >= 0)
            av_audio_fifo_write(m_pAudioFifo.get(), reinterpret_cast<void**>(m_pConvertedSamples.get()), ret);
    }
    av_freep(&m_pConvertedSamples[0]);
    return 1;
}

// Runs the whole encoding in the calling thread and returns only after the file is closed. Calls
// while the session is Idle or already Encoding return 0 at once, so it may be triggered
// repeatedly, as by a ticker.
int ICAVOutputStream::startEncode()
{
    {
        QMutexLocker locker(&m_sessionMutex);
        if (m_session != Session::Open)
            return 0;
        // Set under the same lock as the test, so either startEncode or stopEncode claims an Open
        // session, not both.
        m_session = Session::Encoding;
    }
    return encodeLoop();
}

// Only requests the end when a loop is running and doesn't wait for it; waitClosed or
// sgOutputClosed tells when the file is done. With an Idle session nothing happens beyond setting
// the flag.
bool ICAVOutputStream::stopEncode()
{
    // Set before the session is examined: a loop that claims it in the meantime stops at once, and
    // the encodeLoop call below skips straight to draining.
    m_bStop = true;
    bool finishHere = false;
    {
        QMutexLocker locker(&m_sessionMutex);
        if (m_session == Session::Open) {
            // No loop ever ran for this file: finish it here.
            m_session = Session::Encoding;
            finishHere = true;
        }
    }
    if (finishHere)
        encodeLoop();
    return true;
}

// Encodes until a stop is requested, then empties the queues and closes the file, all in one
// thread. Encoders and muxer have no lock of their own and rely on that.
int ICAVOutputStream::encodeLoop()
{
    qDebug() << "startEncode ";
    while (!m_bStop) {
        if (step() == StepError)
            continue;
        if (m_bStop)
            break;
        // One step per 10 ms gives at most about 100 successful steps a second. Video at 20 frames
        // and sound at 48000 Hz in frames of 1024 need about 20 + 47, which leaves room to catch
        // up.
        QThread::msleep(10);
    }
    drain();
    qDebug() << "quit encode----->";
    closeOutputStream();
    return 1;
}

// Advances the stream that lags behind, by at most one frame. With video written up to 500 ms and
// sound up to 480 ms, sound is due; on a tie, as at the start where both are 0, video goes first.
// The time bases differ, hence av_compare_ts.
ICAVOutputStream::StepResult ICAVOutputStream::step()
{
    const bool hasVideo = m_pVideoEncoder != nullptr;
    if (m_bAudioEnabled
        && (!hasVideo
            || av_compare_ts(m_nLastVideoPos, m_pVideoStream->time_base, m_nLastAudioPos, m_pAudioStream->time_base)
                > 0)) {
        if (bufferedAudioSamples() >= m_nAudioFrameSize) {
            m_audioWait.invalidate();
            return audioStep(m_nAudioFrameSize);
        }
        // Waiting for sound; after the time-out the video goes on without it.
        if (!m_audioWait.isValid()) {
            m_audioWait.start();
            return StepIdle;
        }
        // The timer keeps running after the time-out, so while sound stays away each further
        // picture passes without a new wait. It is cleared when a full sound frame is available
        // again.
        if (!hasVideo || m_audioWait.elapsed() < kAudioWaitMs || queuedVideoFrames() == 0)
            return StepIdle;
    }
    return hasVideo ? videoStep() : StepIdle;
}

// Encodes the oldest queued picture. The lock is held only to take the frame out, so scaling and
// encoding don't block write_video_frame.
ICAVOutputStream::StepResult ICAVOutputStream::videoStep()
{
    QueuedFrame entry;
    {
        QMutexLocker locker(&m_videoMutex);
        if (m_videoQueue.empty())
            return StepIdle;
        entry = std::move(m_videoQueue.front());
        m_videoQueue.pop_front();
    }
    if (!entry.frame) {
        qDebug() << "cache video frame is null?";
        return StepError;
    }
    AVFrame* frame = entry.frame.get();
    // Any frame is scaled to the configured size (the picture holds exactly one of that size).
    if (!m_pVideoConvertCtx || frame->width != m_nConvertSource[0] || frame->height != m_nConvertSource[1]
        || frame->format != m_nConvertSource[2]) {
        m_pVideoConvertCtx.reset();
        m_pVideoConvertCtx.reset(sws_getContext(frame->width, frame->height,
                                                static_cast<AVPixelFormat>(frame->format), m_pVideoEncoder->width,
                                                m_pVideoEncoder->height, m_pVideoEncoder->pix_fmt, SWS_BICUBIC,
                                                nullptr, nullptr, nullptr));
        m_nConvertSource[0] = frame->width;
        m_nConvertSource[1] = frame->height;
        m_nConvertSource[2] = frame->format;
        qDebug() << "init video_convert_ctx";
        // The source size was already noted, yet the next frame tries again, because the empty
        // context alone forces a rebuild.
        if (!m_pVideoConvertCtx) {
            qDebug() << "video_convert_ctx refused" << frame->width << frame->height << frame->format;
            return StepError;
        }
    }
    sws_scale(m_pVideoConvertCtx.get(), frame->data, frame->linesize, 0, frame->height, m_pPicture->data,
              m_pPicture->linesize);
    // Gives the captured frame back before the slow encoding starts; its pixels are now in
    // m_pPicture.
    entry.frame.reset();
    m_pPicture->width = m_pVideoEncoder->width;
    m_pPicture->height = m_pVideoEncoder->height;
    m_pPicture->format = m_pVideoEncoder->pix_fmt;
    // The encoder counts in its own time base; the packets get the microsecond stamps back.
    qint64 pts = av_rescale_q(entry.timestamp, kMicroseconds, m_pVideoEncoder->time_base);
    // Two frames can fall on the same tick, and the encoder needs rising values. At 20 frames a
    // second a tick is 50 ms: stamps of 1,000,000 and 1,020,000 microseconds both give 20, so the
    // second becomes 21.
    if (pts <= m_nPicturePts)
        pts = m_nPicturePts + 1;
    m_nPicturePts = pts;
    m_pPicture->pts = pts;
    // Appended before sending, since sendVideo may already receive the packet and take the stamp
    // out. The unrounded microseconds are kept, so the file shows the real capture times and not
    // the ticks.
    m_sentStamps.append(entry.timestamp);
    return sendVideo(m_pPicture.get()) ? StepDone : StepError;
}

// Sends one picture and writes whatever packets are ready. None may come out yet if the encoder
// holds pictures back; that is logged and still counts as success.
bool ICAVOutputStream::sendVideo(AVFrame* picture)
{
    const int ret = avcodec_send_frame(m_pVideoEncoder.get(), picture);
    if (ret < 0) {
        qDebug() << "h264 avcodec_encode_video2 error " << ret;
        // Removes the stamp videoStep has just added. Left in, it would shift the times of all
        // following packets by one picture.
        if (picture && !m_sentStamps.isEmpty())
            m_sentStamps.removeLast();
        return false;
    }
    const qint64 before = m_nVideoPackets;
    writeVideoPackets();
    if (picture && m_nVideoPackets == before)
        qDebug() << " video --> got_picture != 1" << 0;
    return true;
}

// Receives until the encoder reports that it needs more input or is flushed, so one call may write
// no packet or several.
void ICAVOutputStream::writeVideoPackets()
{
    const AvPacketPtr owner(av_packet_alloc());
    AVPacket* packet = owner.get();
    if (!packet)
        return;
    while (avcodec_receive_packet(m_pVideoEncoder.get(), packet) >= 0) {
        // No B-frames: packets leave in the order the pictures went in.
        const qint64 stamp = m_sentStamps.isEmpty() ? av_rescale_q(packet->pts, m_pVideoEncoder->time_base, kMicroseconds)
                                                    : m_sentStamps.takeFirst();
        const AVRational tb = m_pVideoStream->time_base;
        // Converts microseconds to stream ticks, rounding down: with a time base of 1/10240, a
        // stamp of 1,050,000 becomes 10752.
        qint64 pts = stamp * tb.den / (1000000LL * qMax(1, tb.num));
        // Muxers expect rising decoding times, so a stamp that isn't later than the last one is
        // moved one tick beyond it.
        if (m_bVideoWritten && pts <= m_nLastVideoPos)
            pts = m_nLastVideoPos + 1;
        packet->pts = pts;
        packet->dts = pts;
        packet->duration = av_rescale_q(packet->duration, m_pVideoEncoder->time_base, tb);
        packet->stream_index = m_nVideoIndex;
        // Also the video position that step and drain compare with the sound.
        m_nLastVideoPos = pts;
        m_bVideoWritten = true;
        ++m_nVideoPackets;
        const int written = av_interleaved_write_frame(m_pOutput.get(), packet);
        if (written < 0)
            qDebug() << "writing a video packet failed" << written;
        av_packet_unref(packet);
    }
}

// Moves the given number of samples from the FIFO to the encoder. The caller must have checked
// that they are there; during encoding only this thread takes samples out, so the count can only
// have grown since. StepError means that nothing was taken.
ICAVOutputStream::StepResult ICAVOutputStream::audioStep(int samples)
{
    const AvFramePtr owner(av_frame_alloc());
    AVFrame* frame = owner.get();
    if (frame) {
        // Length, layout and format have to be set before av_frame_get_buffer, which computes the
        // buffer size from them.
        frame->nb_samples = samples;
        av_channel_layout_copy(&frame->ch_layout, &m_pAudioEncoder->ch_layout);
        frame->format = m_pAudioEncoder->sample_fmt;
        frame->sample_rate = m_pAudioEncoder->sample_rate;
    }
    if (!frame || av_frame_get_buffer(frame, 0) < 0) {
        qDebug() << "av_frame_get_buffer error";
        return StepError;
    }
    {
        QMutexLocker locker(&m_audioMutex);
        av_audio_fifo_read(m_pAudioFifo.get(), reinterpret_cast<void**>(frame->extended_data), samples);
    }
    // Counted in samples, which is the encoder's time base: with frames of 1024 the third one
    // starts at 2048.
    frame->pts = m_nAudioFrames * m_nAudioFrameSize;
    ++m_nAudioFrames;
    sendAudio(frame);
    return StepDone;
}

// Like sendVideo, but with no stamp to take back on failure, because packets are timed by their
// number.
bool ICAVOutputStream::sendAudio(AVFrame* frame)
{
    if (avcodec_send_frame(m_pAudioEncoder.get(), frame) < 0) {
        qDebug() << "can not decoder a frame";
        return false;
    }
    const qint64 before = m_nAudioPackets;
    writeAudioPackets();
    if (frame && m_nAudioPackets == before)
        qDebug() << "Audio -- > got_picture !=1 ";
    return true;
}

void ICAVOutputStream::writeAudioPackets()
{
    const AvPacketPtr owner(av_packet_alloc());
    AVPacket* packet = owner.get();
    if (!packet)
        return;
    // Sound is stamped by counting: one encoder frame per packet.
    const qint64 frameMicroseconds = static_cast<qint64>(m_nAudioFrameSize) * 1000000 / qMax(1, m_nSampleRate);
    // At 48000 Hz a frame of 1024 lasts 21333 microseconds. The packet with index 3 is stamped
    // 63999 microseconds, which is 3072 in a time base of 1/48000.
    while (avcodec_receive_packet(m_pAudioEncoder.get(), packet) >= 0) {
        const qint64 pts = av_rescale_q(m_nAudioPackets * frameMicroseconds, kMicroseconds, m_pAudioStream->time_base);
        packet->pts = pts;
        packet->dts = pts;
        packet->stream_index = m_nAudioIndex;
        m_nLastAudioPos = pts;
        ++m_nAudioPackets;
        const int written = av_interleaved_write_frame(m_pOutput.get(), packet);
        if (written < 0)
            qDebug() << "writing an audio packet failed" << written;
        av_packet_unref(packet);
    }
}

// Empties queue and FIFO without the pauses and the waiting for sound that step has, then flushes
// both encoders. Must run before the trailer is written.
void ICAVOutputStream::drain()
{
    // Everything queued goes in, still interleaved by time.
    for (;;) {
        const bool video = m_pVideoEncoder && queuedVideoFrames() > 0;
        const bool audio = m_bAudioEnabled && bufferedAudioSamples() >= m_nAudioFrameSize;
        if (!video && !audio)
            break;
        // The same rule as in step, except that a stream goes ahead at once when the other has
        // nothing ready.
        const bool audioFirst = audio
            && (!video
                || av_compare_ts(m_nLastVideoPos, m_pVideoStream->time_base, m_nLastAudioPos,
                                 m_pAudioStream->time_base)
                    > 0);
        if (audioFirst) {
            // A failed audioStep leaves its samples in the FIFO, so going on would repeat the same
            // attempt without end.
            if (audioStep(m_nAudioFrameSize) == StepError)
                break;
        } else {
            // The result can be ignored: the frame has left the queue even on failure, so the loop
            // still comes to an end.
            videoStep();
        }
    }
    if (m_bAudioEnabled) {
        // The rest of the sound, as a short last frame (or padded with silence).
        const int rest = bufferedAudioSamples();
        if (rest > 0) {
            const bool shortFrame = m_pAudioCodec->capabilities
                & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
            if (shortFrame) {
                audioStep(qMin(rest, m_nAudioFrameSize));
            } else {
                QMutexLocker locker(&m_audioMutex);
                av_audio_fifo_drain(m_pAudioFifo.get(), rest);
            }
        }
    }
    // Flush what the encoders still hold.
    if (m_pVideoEncoder && avcodec_send_frame(m_pVideoEncoder.get(), nullptr) >= 0)
        writeVideoPackets();
    // A null frame tells the encoder that no more input follows. It then gives out its remaining
    // packets and takes no further frames, which is fine as release discards it.
    if (m_bAudioEnabled && avcodec_send_frame(m_pAudioEncoder.get(), nullptr) >= 0)
        writeAudioPackets();
}

// Completes the file, frees the encoding objects, gives the file its final name and only then
// reports the session Idle. Called at the end of encodeLoop, in that thread.
bool ICAVOutputStream::closeOutputStream()
{
    if (!m_pOutput)
        return false;
    // Needs the open file and the muxer's streams, so it precedes both avio_closep and release.
    const bool trailer = av_write_trailer(m_pOutput.get()) >= 0;
    bool closed = true;
    if (!(m_pOutput->oformat->flags & AVFMT_NOFILE))
        closed = avio_closep(&m_pOutput->pb) >= 0;
    // A file without a single packet counts as not written, even if its header and trailer went
    // through.
    const bool written = trailer && closed && (m_nVideoPackets + m_nAudioPackets) > 0;
    // The counters and both file names survive this call; they are still needed below.
    release();
    m_nAudioCodecId = 0;
    m_bWaitFirstVideo = true;
    qDebug() << "closeOutputStream";

    QString path;
    if (written) {
        const QFileInfo info(m_strFileName);
        const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
        // Splits at the last dot: clip.part1.mp4 gives the stem clip.part1 and the suffix .mp4.
        // Without a suffix the whole name is the stem.
        const QString stem = info.fileName().left(info.fileName().size() - suffix.size());
        const WholeFileResult result = publishWholeFile(m_strTempFile, info.absolutePath(), stem, suffix);
        if (result.ok())
            path = result.path;
        else
            qDebug().noquote() << "recording not written:" << result.error;
    } else {
        qDebug().noquote() << "recording not written:" << m_nVideoPackets << "video packets";
        QFile::remove(m_strTempFile);
    }
    {
        QMutexLocker locker(&m_sessionMutex);
        // Set after publishing, so whoever returns from waitClosed finds the file settled under
        // its final name or removed from its part name when nothing was written.
        m_session = Session::Idle;
        m_sessionDone.wakeAll();
    }
    // An empty path means that no recording was produced. Emitted after the lock is gone, so a
    // directly connected slot can call isOpen without blocking itself.
    emit sgOutputClosed(path);
    return true;
}

// Returns the object to its state before opening and may be called repeatedly. It serves
// openOutputStream, its failure path and closeOutputStream, and leaves the session state to them.
void ICAVOutputStream::release()
{
    m_pVideoEncoder.reset();
    m_pAudioEncoder.reset();
    m_pVideoCodec = nullptr;
    m_pAudioCodec = nullptr;
    // The streams belong to m_pOutput and are freed with it, so only the pointers are cleared.
    m_pVideoStream = nullptr;
    m_pAudioStream = nullptr;
    m_pPicture.reset();
    m_pPictureBuffer.reset();
    m_pVideoConvertCtx.reset();
    m_bAudioEnabled = false;
    {
        QMutexLocker locker(&m_audioMutex);
        m_pAudioFifo.reset();
    }
    m_pResampler.reset();
    if (m_pConvertedSamples) {
        // Does nothing when no samples are allocated, which is the normal state between
        // write_audio_frame calls.
        av_freep(&m_pConvertedSamples[0]);
        m_pConvertedSamples.reset();
    }
    {
        QMutexLocker locker(&m_videoMutex);
        // Also drops frames that arrived after the last drain, so they don't end up in the next
        // file.
        m_videoQueue.clear();
    }
    // Closes the file when it is still open.
    m_pOutput.reset();
    m_sentStamps.clear();
    m_nVideoIndex = -1;
    m_nAudioIndex = -1;
}

int ICAVOutputStream::queuedVideoFrames() const
{
    QMutexLocker locker(&m_videoMutex);
    return int(m_videoQueue.size());
}

// Counts samples per channel, the same unit as m_nAudioFrameSize, and gives 0 when there is no
// FIFO.
int ICAVOutputStream::bufferedAudioSamples() const
{
    QMutexLocker locker(&m_audioMutex);
    return m_pAudioFifo ? av_audio_fifo_size(m_pAudioFifo.get()) : 0;
}

// True from a successful openOutputStream until the file is closed, so also while the last frames
// are still being encoded after stopEncode.
bool ICAVOutputStream::isOpen() const
{
    QMutexLocker locker(&m_sessionMutex);
    return m_session != Session::Idle;
}

// Must not be called from the thread that runs encodeLoop, which would then wait for itself. The
// condition is tested in a loop because a wait may wake without the session being Idle.
void ICAVOutputStream::waitClosed()
{
    QMutexLocker locker(&m_sessionMutex);
    while (m_session != Session::Idle)
        m_sessionDone.wait(&m_sessionMutex);
}

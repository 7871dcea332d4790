// A video written as a recorder writes it and then left unfinished, as a killed writer leaves it:
// H.264 pictures of a moving pattern at 20 fps into MP4 (in fragments), MOV, FLV or AVI, the
// bytes flushed to the file at the test's word (an MP4's fragment cut there), and no end written.
// It notes where each flush and each picture ended in the file, so that a test can cut the file
// where a kill would and know what is whole before the cut.
#ifndef UNFINISHEDVIDEO_H
#define UNFINISHEDVIDEO_H

#include "platform/ffmpegowners.h"

#include <QByteArray>
#include <QList>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

class UnfinishedVideo
{
public:
    static constexpr int kRate = 20;

    // muxer: "mp4", "mov", "flv" or "avi"; the file is made at once and its header flushed.
    UnfinishedVideo(const QString& path, const char* muxer, int width = 160, int height = 120)
        : m_width(width)
        , m_height(height)
    {
        const QByteArray name = path.toLocal8Bit();
        AVFormatContext* output = nullptr;
        if (avformat_alloc_output_context2(&output, nullptr, muxer, name.constData()) < 0)
            return;
        m_output.reset(output);
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        m_encoder.reset(avcodec_alloc_context3(codec));
        m_encoder->width = width;
        m_encoder->height = height;
        m_encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        m_encoder->time_base = AVRational {1, kRate};
        m_encoder->framerate = AVRational {kRate, 1};
        m_encoder->gop_size = 25;
        m_encoder->max_b_frames = 0;
        m_encoder->bit_rate = int64_t(width) * height * 4;
        if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
            m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", "superfast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        const int opened = avcodec_open2(m_encoder.get(), codec, &options);
        av_dict_free(&options);
        if (opened < 0)
            return;
        m_stream = avformat_new_stream(m_output.get(), nullptr);
        m_stream->time_base = m_encoder->time_base;
        m_stream->avg_frame_rate = m_encoder->framerate;
        m_stream->r_frame_rate = m_encoder->framerate;
        avcodec_parameters_from_context(m_stream->codecpar, m_encoder.get());
        if (avio_open(&m_output->pb, name.constData(), AVIO_FLAG_WRITE) < 0)
            return;
        m_fragmented = QByteArray(muxer) == "mp4" || QByteArray(muxer) == "mov";
        AVDictionary* muxerOptions = nullptr;
        if (m_fragmented)
            av_dict_set(&muxerOptions, "movflags", "+frag_custom+empty_moov+default_base_moof", 0);
        const int header = avformat_write_header(m_output.get(), &muxerOptions);
        av_dict_free(&muxerOptions);
        m_picture.reset(av_frame_alloc());
        m_picture->format = AV_PIX_FMT_YUV420P;
        m_picture->width = width;
        m_picture->height = height;
        m_packet.reset(av_packet_alloc());
        m_ok = header >= 0 && av_frame_get_buffer(m_picture.get(), 0) >= 0 && m_packet;
        if (m_ok)
            m_headerEnd = flush();
    }

    bool isValid() const { return m_ok; }
    qint64 headerEnd() const { return m_headerEnd; }
    // Where each picture ended in the file (FLV and AVI: it is written as it comes).
    const QList<qint64>& pictureEnds() const { return m_pictureEnds; }

    // Encodes and writes `count` more pictures.
    void write(int count)
    {
        for (int i = 0; i < count && m_ok; ++i, ++m_pictures) {
            av_frame_make_writable(m_picture.get());
            for (int y = 0; y < m_height; ++y) {
                for (int x = 0; x < m_width; ++x)
                    m_picture->data[0][y * m_picture->linesize[0] + x] = uint8_t(x * 3 + y + m_pictures * 7);
            }
            for (int plane = 1; plane < 3; ++plane) {
                for (int y = 0; y < m_height / 2; ++y) {
                    for (int x = 0; x < m_width / 2; ++x)
                        m_picture->data[plane][y * m_picture->linesize[plane] + x] = uint8_t(x * plane + m_pictures);
                }
            }
            m_picture->pts = m_pictures;
            m_ok = avcodec_send_frame(m_encoder.get(), m_picture.get()) >= 0;
            while (m_ok && avcodec_receive_packet(m_encoder.get(), m_packet.get()) >= 0) {
                m_packet->stream_index = m_stream->index;
                m_packet->duration = 1;
                av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
                m_ok = av_interleaved_write_frame(m_output.get(), m_packet.get()) >= 0;
                m_pictureEnds << avio_tell(m_output->pb);
            }
        }
    }

    // The bytes written so far go to the file (an MP4 cuts its fragment); where they end.
    qint64 flush()
    {
        if (m_fragmented)
            av_write_frame(m_output.get(), nullptr);
        avio_flush(m_output->pb);
        return avio_tell(m_output->pb);
    }

    // Lets go of the file with no end written, as a killed writer does: the bytes written go
    // out; an MP4's fragment still in the muxer never reaches the file.
    void abandon()
    {
        if (m_output && m_output->pb)
            avio_flush(m_output->pb);
        m_output.reset();
        m_encoder.reset();
    }

private:
    int m_width;
    int m_height;
    bool m_ok = false;
    bool m_fragmented = false;
    qint64 m_headerEnd = 0;
    int m_pictures = 0;
    QList<qint64> m_pictureEnds;
    AvOutputContextPtr m_output;
    AvCodecContextPtr m_encoder;
    AVStream* m_stream = nullptr;
    AvFramePtr m_picture;
    AvPacketPtr m_packet;
};

#endif // UNFINISHEDVIDEO_H

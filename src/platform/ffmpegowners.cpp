// The free functions behind the FFmpeg owners.
#include "platform/ffmpegowners.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/fifo.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

void AvFrameFree::operator()(AVFrame* frame) const
{
    // The library nulls the pointer whose address it gets; here that is only the parameter, not
    // the owner's copy.
    av_frame_free(&frame);
}

void AvPacketFree::operator()(AVPacket* packet) const
{
    av_packet_free(&packet);
}

void AvCodecContextFree::operator()(AVCodecContext* context) const
{
    avcodec_free_context(&context);
}

void AvInputContextFree::operator()(AVFormatContext* context) const
{
    // Opening sets iformat, so it marks an opened input; freeing alone would leave that input's
    // file open.
    if (context->iformat)
        avformat_close_input(&context);
    else
        avformat_free_context(context);
}

void AvOutputContextFree::operator()(AVFormatContext* context) const
{
    // A NOFILE muxer has no pb to close, and with custom I/O pb belongs to whoever supplied it.
    // The close comes first because pb is reached through the context.
    if (context->oformat && !(context->oformat->flags & AVFMT_NOFILE) && !(context->flags & AVFMT_FLAG_CUSTOM_IO))
        avio_closep(&context->pb);
    avformat_free_context(context);
}

void SwsContextFree::operator()(SwsContext* context) const
{
    sws_freeContext(context);
}

void SwrContextFree::operator()(SwrContext* context) const
{
    swr_free(&context);
}

void AvBufferRefFree::operator()(AVBufferRef* buffer) const
{
    // Drops this one reference; the data goes with the last.
    av_buffer_unref(&buffer);
}

void AvAudioFifoFree::operator()(AVAudioFifo* fifo) const
{
    av_audio_fifo_free(fifo);
}

void AvFifoFree::operator()(AVFifo* fifo) const
{
    av_fifo_freep2(&fifo);
}

void AvFilterGraphFree::operator()(AVFilterGraph* graph) const
{
    avfilter_graph_free(&graph);
}

void AvMemFree::operator()(void* memory) const
{
    av_free(memory);
}

int openInputContext(AvInputContextPtr& context, const char* url, const AVInputFormat* format,
                     AVDictionary** options)
{
    // The owner lets go first because a failed open frees the context and nulls raw; still holding
    // it, the owner would free it a second time.
    AVFormatContext* raw = context.release();
    const int result = avformat_open_input(&raw, url, format, options);
    context.reset(raw);
    return result;
}

void cacheScaler(SwsContextPtr& scaler, int srcWidth, int srcHeight, int srcFormat, int dstWidth, int dstHeight,
                 int dstFormat, int flags)
{
    // The library frees a scaler that no longer fits, say when the source goes from 1280x720 to
    // 1920x1080, and otherwise returns the same pointer. Without release(), reset() would free the
    // old one twice, or free the one just returned.
    scaler.reset(sws_getCachedContext(scaler.release(), srcWidth, srcHeight, AVPixelFormat(srcFormat), dstWidth,
                                      dstHeight, AVPixelFormat(dstFormat), flags, nullptr, nullptr, nullptr));
}

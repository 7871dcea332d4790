#ifndef RTSPLOSSFLAGS_H
#define RTSPLOSSFLAGS_H

#include <QString>

// Process-wide loss and decode flags of the RTSP/UDP reader.
// A get returns 1 once packets were lost (loss flag) or the decoder met damaged data
// (decode flag) since the flag was last set to 0; a flag stays at 1 until it is set to 0.
extern "C" {
int av_get_rtsp_udp_packetloss_state(void);
void av_set_rtsp_udp_packetloss_state(int state);
int av_get_rtsp_udp_decode_state(void);
void av_set_rtsp_udp_decode_state(int state);
}

// Installs (once) the FFmpeg log callback that raises the flags: the loss flag on the RTP
// demuxer's missed- or late-packet messages, the decode flag on a decoder's error messages.
// FFmpeg's errors and loss messages are written to our log with every registered secret and
// every address's user name and password masked; nothing is written to stderr.
void installRtspLossLogCallback();

// Registers the user name and password of a stream address as secrets that the FFmpeg log
// callback never lets through (plain, percent-encoded, "user:password" and its Base64 form).
void setRtspLogSecrets(const QString& url);

// What one FFmpeg log message means for the flags; used by the callback.
enum class RtspLogEvent { None, PacketLoss, DecodeError };
RtspLogEvent classifyRtspLogMessage(const char* format, int level, bool fromDecoder);

// The text with every registered secret and every address's credentials replaced by "***".
QString scrubRtspLogText(const QString& text);

#endif // RTSPLOSSFLAGS_H

#ifndef H264PARAMETERSETS_H
#define H264PARAMETERSETS_H

// The picture size of an H.264 stream, read from the sequence parameter set that a session
// description carries, before any picture of the stream has come.

#include <QSize>

#include <cstdint>

namespace H264ParameterSets {

// The size of the pictures (after the frame cropping) of the first sequence parameter set in
// decoder extradata: NAL units behind start codes, or an avcC record. An invalid size when there
// is none, or it is damaged or cut short.
QSize pictureSize(const uint8_t* data, int size);

// The same from one sequence parameter set NAL unit (with its header byte, emulation
// prevention bytes still in).
QSize pictureSizeOfNal(const uint8_t* nal, int size);

} // namespace H264ParameterSets

#endif // H264PARAMETERSETS_H

#ifndef RECORDERLOG_H
#define RECORDERLOG_H

// The recorder's optional log: when KINOSCRIBE_LOG is set (not empty), lines go to the file
// "<output path>.log" beside the recording; otherwise nowhere. FFmpeg's own messages are routed
// here too; stderr carries only the reasons of failures, for the program.

#include <string>

namespace Kinoscribe {

namespace RecorderLog {

// Opens the log for the output path when the environment asks for one, and takes over
// FFmpeg's log callback (silenced without a log).
void open(const std::string& outputPath);
void line(const std::string& text);
void close();

} // namespace RecorderLog

} // namespace Kinoscribe

#endif // RECORDERLOG_H

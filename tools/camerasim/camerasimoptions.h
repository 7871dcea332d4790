#ifndef CAMERASIMOPTIONS_H
#define CAMERASIMOPTIONS_H

#include <QByteArray>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

// How the simulated camera's control side misbehaves on purpose. Everything off by default.
struct CameraSimMisbehaviour
{
    // Command numbers (1..10) that get no answer; kSilentHello leaves the hello unanswered.
    QSet<int> silentCommands;
    // Close a connection when its Nth request arrives (0: never), without answering it.
    int closeAfterRequests = 0;
    // Answer the hello with three bytes instead of a two-byte client id.
    bool bindFail = false;
    // Gather every reply of a connection for this many ms and write them in one piece (0: off).
    int coalesceMs = 0;
    // Write every message in pieces of this many bytes (0: off), splitDelayMs apart.
    int splitBytes = 0;
    int splitDelayMs = 20;
    // Send the picture bytes this many ms after the picture reply (0: in the same write).
    int pictureDelayMs = 0;
    // Announce this size in the picture reply instead of the real one (-1: the real size).
    qint64 pictureAnnounce = -1;
    // Send only this many picture bytes (-1: all of them).
    qint64 pictureBytes = -1;
    // Once the client's first request with its id came, flood the connection with this many well-formed 13-byte replies every
    // 10 ms that carry another client's id (0: off). At most 1 MB waits in the socket.
    int floodPerTick = 0;
};

// Command number that stands for the hello in CameraSimMisbehaviour::silentCommands.
constexpr int kSilentHello = 0;

struct CameraSimOptions
{
    QString address = QStringLiteral("127.0.0.1");
    quint16 controlPort = 5324;   // 0: any free port (printed on start)
    quint16 rtspPort = 8554;
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("admin");
    bool digest = false;          // digest authentication of the stream in place of basic
    int lifetimeSeconds = 600;    // stops by itself after this time; 0: runs until stopped
    bool quiet = false;           // no line per received request on stdout
    QByteArray firstClientId = QByteArray::fromHex("1234");
    QSize pictureSize;            // stills at this size; empty: the size of the current ResIndex
    int resIndex = -1;            // starting ResIndex 0-255 (one outside the table too); -1: 08
    int qualityReserve = -1;      // last byte of both quality blocks, 0-255; -1: 00
    CameraSimMisbehaviour misbehaviour;
    // Stream side: starting picture size (empty: the control side's current size), frame rate,
    // frames between key frames, RTP packets dropped on purpose (percent), and an H.264 file
    // served in a loop in place of the drawn page (empty: the page).
    QSize streamSize;
    int streamFps = 25;
    int streamKeyInterval = 25;
    int streamLossPercent = 0;
    QString streamFile;
};

// Reads the command line (arguments as QCoreApplication::arguments() gives them).
// Returns false with a message in *error for a bad option; *helpShown is set when --help or
// --version printed something and the program should end.
bool parseCameraSimOptions(const QStringList& arguments, CameraSimOptions* options, QString* error,
                           bool* helpShown = nullptr);

#endif // CAMERASIMOPTIONS_H

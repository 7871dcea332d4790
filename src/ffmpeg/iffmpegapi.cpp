// The recording facade: external recorder control and time-lapse series.
#include "ffmpeg/iffmpegapi.h"

#include "ffmpeg/ipicturevynthesisvideo.h"
#include "ffmpeg/wifirtsp/itcpserver.h"
#include "service/settingsvalues.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

// Time the recorder gets at close to finish its file and leave.
constexpr int kRecorderCloseGraceMs = 3000;

} // namespace

IFFmpegApi* IFFmpegApi::instance()
{
    static IFFmpegApi api;
    return &api;
}

IFFmpegApi::IFFmpegApi(QObject* parent)
    : QObject(parent)
{
}

IFFmpegApi::~IFFmpegApi()
{
    if (!QCoreApplication::instance())
        return;
    delete m_writer;
    delete m_server;
}

bool IFFmpegApi::initRecorder()
{
    m_closing = false;
    if (!m_externalRecorder || m_server)
        return true;
    m_server = new ITcpServer();
    connect(m_server, &ITcpServer::recordMessage, this, &IFFmpegApi::relayRecorderMessage, Qt::DirectConnection);
    return true;
}

void IFFmpegApi::closeRecorder()
{
    m_closing = true;
    if (!m_server)
        return;
    // Ends only the recorder we started: a connected one is asked to stop and given the grace
    // time to report its file and leave, then it is terminated and at last killed.
    if (m_server->isConnected()) {
        m_server->stopRecordVideo();
        m_server->endRecordProcess(kRecorderCloseGraceMs);
    } else {
        m_server->endRecordProcess(0);
    }
}

void IFFmpegApi::setVideoDeviceName(const QString&) {}

void IFFmpegApi::setAudioDeviceName(const QString&) {}

QString IFFmpegApi::newFileName(const QString& folder, const QString& extension, const QDateTime& when)
{
    const QString stem = fileInFolder(folder, when.toString("yyyyMMddhhmmss"));
    for (int n = 0;; ++n) {
        const QString name = (n == 0 ? stem : stem + "_" + QString::number(n)) + "." + extension;
        if (!m_givenNames.contains(name) && !QFileInfo::exists(name)) {
            m_givenNames.insert(name);
            return name;
        }
    }
}

bool IFFmpegApi::startRecord(const QString& folder, const QRect& region)
{
    if (!m_server)
        return false;
    m_fileName = newFileName(folder, g_videoFormat, QDateTime::currentDateTime());
    m_server->startRecordVideo(m_fileName, region);
    return false;
}

bool IFFmpegApi::stopRecord()
{
    if (!m_server)
        return false;
    return m_server->stopRecordVideo();
}

bool IFFmpegApi::pauseRecord(const bool& paused)
{
    if (!m_server)
        return false;
    return m_server->pauseRecordVideo(paused);
}

bool IFFmpegApi::ffmpegcmdGetDeviceInfo()
{
    return true;
}

bool IFFmpegApi::isExternalRecorder()
{
    return m_externalRecorder;
}

bool IFFmpegApi::startTimelapseVideo(const QString& folder, const QSize& size, const int& fps)
{
    if (m_writer) {
        m_writer->wait();
        delete m_writer;
        m_writer = nullptr;
    }
    const QString file = newFileName(folder, "mp4", QDateTime::currentDateTime());
    m_writer = new IPictureVynthesisVideo();
    m_writer->setParameters(file, size.width(), size.height(), fps);
    m_writer->start(QThread::InheritPriority);
    return true;
}

QString IFFmpegApi::stopTimelapseVideo(int& seconds)
{
    if (!m_writer) {
        seconds = 0;
        return QString();
    }
    return m_writer->stop(seconds);
}

void IFFmpegApi::addTimelapseImage(const QImage& image)
{
    if (m_writer)
        m_writer->addImage(image.copy());
}

void IFFmpegApi::relayRecorderMessage(int code, QString info)
{
    // A result at close would open a box that stalls the close.
    if (m_closing) {
        qDebug().noquote() << "recorder message while closing:" << code << info;
        return;
    }
    if (code == 1)
        emit sgRecordVideo(info);
    else if (code >= 2 && code <= 4)
        emit recordMessage(code);
}

// The microphone input through Qt Multimedia.
#include "ffmpeg/iaudioinputfromqt.h"

#include <QAudioInput>
#include <QCoreApplication>
#include <QDebug>
#include <QIODevice>
#include <QThread>

namespace {

IAudioInputFromQt* g_instance = nullptr;

// Runs a call of the audio input in the thread it lives in and waits for it.
template <typename Call>
void callInItsThread(QAudioInput* input, Call call)
{
    QMetaObject::invokeMethod(input, call,
                              input->thread() == QThread::currentThread() ? Qt::DirectConnection
                                                                          : Qt::BlockingQueuedConnection);
}

void deleteInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

} // namespace

QList<QAudioDeviceInfo> IAudioInputFromQt::inputDevices()
{
    // Without a sound server Qt still lists one nameless input that cannot be opened: skip it.
    QList<QAudioDeviceInfo> devices;
    for (const QAudioDeviceInfo& info : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        if (!info.isNull() && !info.deviceName().isEmpty())
            devices.append(info);
    }
    return devices;
}

IAudioInputFromQt* IAudioInputFromQt::instance()
{
    if (!g_instance) {
        g_instance = new IAudioInputFromQt(nullptr);
        qAddPostRoutine(deleteInstance);
    }
    return g_instance;
}

IAudioInputFromQt::IAudioInputFromQt(QObject* parent)
    : QObject(parent)
    , m_pOwnerThread(QThread::currentThread())
    , m_buffer(kChunkBytes, '\0')
{
    connect(this, &IAudioInputFromQt::sgDestroy, this, &IAudioInputFromQt::slDestroy);
}

IAudioInputFromQt::~IAudioInputFromQt()
{
    if (m_pThread && thread() == m_pThread) {
        // Still capturing at exit: release the device in the worker and end it.
        QMetaObject::invokeMethod(this, &IAudioInputFromQt::slDestroy, Qt::BlockingQueuedConnection);
    } else if (m_pAudioInput || m_pDevice) {
        slDestroy();
    }
    if (m_pThread) {
        m_pThread->quit();
        m_pThread->wait();
        delete m_pThread;
        m_pThread = nullptr;
    }
}

bool IAudioInputFromQt::initializeAudioCapture(const QString& cameraName)
{
    m_nChannels = 1;
    m_nSampleSize = 16;
    m_nSampleRate = 8000;
    m_nSampleFormat = 1; // signed 16-bit, interleaved

    m_format = QAudioFormat();
    m_format.setSampleRate(m_nSampleRate);
    m_format.setChannelCount(m_nChannels);
    m_format.setSampleSize(m_nSampleSize);
    m_format.setSampleType(QAudioFormat::SignedInt);
    m_format.setByteOrder(QAudioFormat::LittleEndian);
    m_format.setCodec(QStringLiteral("audio/pcm"));

    const QList<QAudioDeviceInfo> devices = inputDevices();
    if (devices.isEmpty()) {
        qDebug() << "No Audio Input Device Available.";
        return false;
    }
    m_device = QAudioDeviceInfo::defaultInputDevice();
    if (m_device.deviceName().isEmpty())
        m_device = devices.first();
    for (const QAudioDeviceInfo& info : devices) {
        if (cameraName.contains(info.deviceName())) {
            m_device = info;
            break;
        }
    }

    // A device that cannot give 8000 Hz mono 16-bit gets the nearest format it offers.
    if (!m_device.isFormatSupported(m_format)) {
        m_format = m_device.nearestFormat(m_format);
        m_nChannels = m_format.channelCount();
        m_nSampleRate = m_format.sampleRate();
        m_nSampleSize = m_format.sampleSize();
        switch (m_format.sampleSize()) {
        case 8: m_nSampleFormat = 0; break;   // unsigned 8-bit
        case 32: m_nSampleFormat = m_format.sampleType() == QAudioFormat::Float ? 3 : 2; break;
        default: m_nSampleFormat = 1; break;
        }
    }

    qDebug() << "Qt Audio Capture Input Device Name: " << m_device.deviceName()
             << " Camera Name: " << cameraName;
    m_bInitialised = true;
    return true;
}

void IAudioInputFromQt::startCapture()
{
    if (!m_pAudioInput && m_device.isNull())
        return;
    if (!m_pThread) {
        m_pThread = new QThread;
        m_pThread->setObjectName(QStringLiteral("microphone"));
        m_pThread->start();
        moveToThread(m_pThread);
    }
    // The device is created, opened and read in the worker thread.
    QMetaObject::invokeMethod(this, &IAudioInputFromQt::openDevice,
                              thread() == QThread::currentThread() ? Qt::DirectConnection
                                                                   : Qt::BlockingQueuedConnection);
}

void IAudioInputFromQt::openDevice()
{
    if (!m_pAudioInput)
        m_pAudioInput = new QAudioInput(m_device, m_format, this);
    m_pDevice = m_pAudioInput->start();
    if (m_pDevice)
        connect(m_pDevice, &QIODevice::readyRead, this, &IAudioInputFromQt::readData, Qt::UniqueConnection);
    qDebug() << "open audio device " << m_pDevice << (m_pDevice && m_pDevice->isOpen() ? "true" : "false")
             << (m_pDevice ? m_pDevice->readChannelCount() : 0);
}

void IAudioInputFromQt::getAudioFormat(int& sampleFormat, int& sampleRate, int& channels)
{
    sampleFormat = m_nSampleFormat;
    sampleRate = m_nSampleRate;
    channels = m_nChannels;
}

void IAudioInputFromQt::readData()
{
    if (!m_pAudioInput || !m_pDevice)
        return;
    const qint64 ready = qMin<qint64>(m_pDevice->bytesAvailable(), kChunkBytes);
    const qint64 read = m_pDevice->read(m_buffer.data(), ready > 0 ? ready : kChunkBytes);
    if (read > 0)
        emit sgReadAudioData(m_buffer, static_cast<int>(read), m_nChannels, m_nSampleFormat, m_nSampleRate);
}

void IAudioInputFromQt::stopCapture()
{
    if (m_pAudioInput)
        callInItsThread(m_pAudioInput, [this] { m_pAudioInput->stop(); });
}

void IAudioInputFromQt::suspendCapture()
{
    if (m_pAudioInput)
        callInItsThread(m_pAudioInput, [this] { m_pAudioInput->suspend(); });
}

void IAudioInputFromQt::resumeCapture()
{
    if (m_pAudioInput)
        callInItsThread(m_pAudioInput, [this] { m_pAudioInput->resume(); });
}

bool IAudioInputFromQt::isStopped() const
{
    return m_pAudioInput->state() == QAudio::StoppedState;
}

void IAudioInputFromQt::destroyAudioCapture()
{
    if (!m_bInitialised)
        return;
    emit sgDestroy();
    // The release ran (or is running) in the worker, which then quits: wait for it here and delete it.
    if (m_pThread && QThread::currentThread() != m_pThread) {
        m_pThread->wait();
        delete m_pThread;
        m_pThread = nullptr;
    }
}

void IAudioInputFromQt::slDestroy()
{
    if (m_pDevice) {
        m_pDevice->close(); // the audio input owns its stream and deletes it with itself
        m_pDevice = nullptr;
    }
    if (m_pAudioInput) {
        m_pAudioInput->stop();
        delete m_pAudioInput;
        m_pAudioInput = nullptr;
    }
    if (m_pThread && QThread::currentThread() == m_pThread) {
        // Never wait for the thread we run in: go back to the owner's thread and let the worker end.
        moveToThread(m_pOwnerThread);
        m_pThread->requestInterruption();
        m_pThread->quit();
    }
    qDebug() << "IAudioInputFromQt destroy.";
}

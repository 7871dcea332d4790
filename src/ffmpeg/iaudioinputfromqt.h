// The microphone input through Qt Multimedia: raw PCM chunks read on a worker thread of its own.
#pragma once

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

class QAudioInput;
class QIODevice;
class QThread;

// Not used by the program; the in-process recorder's microphone input. Exercised by tst_istreamthread.
// IAudioInputFromQt is a process-wide singleton (instance(), destroyed at exit). The owner's
// thread initialises it and starts the capture; from the first start on, the object and its
// QAudioInput live in a worker thread that the object owns, where the device is opened and read
// and sgReadAudioData is emitted (connect directly; the buffer is reused for the next chunk, so
// a receiver copies what it keeps). destroyAudioCapture releases the device in the worker thread,
// brings the object back to the owner's thread and ends the worker, which the owner then waits
// for and deletes.
class IAudioInputFromQt : public QObject
{
    Q_OBJECT

public:
    static IAudioInputFromQt* instance();
    // The input devices that can be opened (named ones).
    static QList<QAudioDeviceInfo> inputDevices();
    ~IAudioInputFromQt() override;

    virtual bool initializeAudioCapture(const QString& cameraName);
    virtual void destroyAudioCapture();
    virtual void getAudioFormat(int& sampleFormat, int& sampleRate, int& channels);

    void startCapture();
    void stopCapture();
    void suspendCapture();
    void resumeCapture();
    bool isStopped() const;
    bool isInitialised() const { return m_bInitialised; }

    // The chosen input device (null before a successful initialisation).
    QAudioDeviceInfo device() const { return m_device; }
    QAudioFormat format() const { return m_format; }

signals:
    void sgDestroy();
    void sgReadAudioData(const QByteArray& data, int size, int channels, int sampleFormat, int sampleRate);

public slots:
    void readData();
    void slDestroy();

private slots:
    void openDevice(); // runs in the worker thread

private:
    explicit IAudioInputFromQt(QObject* parent = nullptr);

    static constexpr int kChunkBytes = 4096;

    bool m_bInitialised = false;
    int m_nChannels = 0;
    int m_nSampleRate = 0;
    int m_nSampleSize = 0;
    int m_nSampleFormat = 0;
    QThread* m_pThread = nullptr;   // the worker; created, waited for and deleted by the owner's thread
    QThread* m_pOwnerThread = nullptr;
    QByteArray m_buffer;            // worker thread: one chunk, reused
    QIODevice* m_pDevice = nullptr; // worker thread
    QAudioInput* m_pAudioInput = nullptr;
    QAudioFormat m_format;
    QAudioDeviceInfo m_device;
};

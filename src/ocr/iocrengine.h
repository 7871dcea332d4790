// IOcrEngine: the process-wide driver of the OCR engine. It lives on a thread of its own (owned
// here), loads and configures the engine on the first run, runs one request at a time and
// unloads the engine on request. The GUI thread reaches it only through the two queued signals
// sgStartOcrImage and sgDestoryOcrEngine; it answers through sgOcrImageProgress (also from inside
// the engine's recognition, through its progress callback) and sgOcrImageError. Engine objects,
// the library and m_bEngineLoaded are touched only on the engine thread.
#ifndef OCR_IOCRENGINE_H
#define OCR_IOCRENGINE_H

#include <QObject>

#include <atomic>

#include "ocr/ocrparameter.h"
#include "platform/oleauto.h"

class QThread;

class IOcrEngine : public QObject
{
    Q_OBJECT
public:
    static IOcrEngine* instance();
    // Ends the engine thread and releases an engine object still held (at program exit).
    static void destroyInstance();
    ~IOcrEngine() override;

    // GUI thread: hands a copy of the request to the engine thread and returns at once.
    void startOcrImage(const OcrParameter& request);

    // Engine thread: one run; true when the document was written.
    bool OcrImageRecognition(const OcrParameter& request);
    bool OcrConfigurationParameter();
    bool OcrUnLoadEngine();

    // Throws CAbbyyException when the result is a failure.
    static void checkEngineResult(HRESULT result);
    // The message of a failed export, in the user's language: the file and the engine's reason,
    // a system reason in the words every writer uses.
    static QString exportError(const QString& outputFile, const QString& reason);

    // The progress values sent before and after the export, the call in which the engine
    // recognises; the engine's own progress in it is sent as the values in between. The
    // recognition takes nearly all of a run's time, so it has nearly all of the bar; the steps
    // before it (well under a second, the models' loading included) share the values below
    // kRecognitionFrom, and 100 follows once the document is written.
    static constexpr int kRecognitionFrom = 10;
    static constexpr int kRecognitionTo = 95;

public slots:
    virtual void configureEngine();
    virtual int exportFormat(OcrExportFileType type);

signals:
    void sgDestoryOcrEngine();
    void sgStartOcrImage(OcrParameter request);
    void sgOcrImageError(QString text);
    void sgOcrImageProgress(int value);

private slots:
    void slDestoryOcrEngine();
    void slStartOcrImage(OcrParameter request);

private:
    IOcrEngine();
    bool m_bEngineLoaded = false;   // engine thread
    QThread* m_pThread = nullptr;
    std::atomic<long> m_threadTask{0};   // the engine thread's task, set by that thread
};

#endif // OCR_IOCRENGINE_H

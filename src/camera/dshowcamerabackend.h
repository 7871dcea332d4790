#ifndef DSHOWCAMERABACKEND_H
#define DSHOWCAMERABACKEND_H

// Idle in the program (its switch stays off); kept as the graph camera back-end. Tested by tst_icameradshow.
// The USB cameras behind the camera manager when its graph switch is on: an IDShowThread that
// opens the current camera by its device path and holds its frames, stills, properties and
// sizes. The worker is replaced by a new, unstarted one when another camera becomes current,
// and goes when the camera closes.

#include "camera/icamerabackend.h"

class ICamera;
class IDShowThread;

class DShowCameraBackEnd : public ICameraBackEnd
{
public:
    explicit DShowCameraBackEnd(ICamera& camera);
    ~DShowCameraBackEnd() override;

    DShowCameraBackEnd(const DShowCameraBackEnd&) = delete;
    DShowCameraBackEnd& operator=(const DShowCameraBackEnd&) = delete;

    // The worker, or null.
    IDShowThread* thread() const { return m_thread; }

    void create() override;
    // False, with a log line, for index -1; otherwise starts the worker on the current camera's
    // device path.
    bool open(int index) override;
    void prepareSize() override;
    // Deletes the worker and makes a new one, not started.
    void stop() override;
    // Ends the worker's run and keeps it.
    void stopThread();
    void close() override;
    void release() override;

    QImage captureImage(ImageType type) override;
    DocumentOutline documentOutline() override;
    QVariant value(CameraControl control) override;
    // kCameraAutoValue turns focus or exposure to automatic.
    void setValue(CameraControl control, const QVariant& value) override;
    QVariant resolution() override;
    void setResolution(const QVariant& size) override;
    QList<QSizeF> supportedResolutions() override;
    // Replaces the data with what the worker read at its last open.
    void readParameters(CameraParameterData& data) override;
    void setPreview(bool on) override;
    void setAutoEdge(bool on) override;

private:
    ICamera& m_camera;
    IDShowThread* m_thread = nullptr;
};

#endif // DSHOWCAMERABACKEND_H

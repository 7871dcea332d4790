#ifndef TERMINATIONSIGNAL_H
#define TERMINATIONSIGNAL_H

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal in the thread that installed it, so that the
// program can end in order (settings written, cameras closed) when the session, a service
// manager or a test asks it to end. The handler itself only writes the signal's number into a
// pipe; everything else happens in the event loop.
class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers once per process; later calls return the same object.
    static TerminationSignal* install(QObject* parent);
    ~TerminationSignal() override;

signals:
    void sgTerminate(int signalNumber);

private:
    explicit TerminationSignal(QObject* parent);
    void readSignals();

    QSocketNotifier* m_pNotifier = nullptr;
};

#endif // TERMINATIONSIGNAL_H

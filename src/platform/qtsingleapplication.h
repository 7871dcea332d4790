#ifndef QTSINGLEAPPLICATION_H
#define QTSINGLEAPPLICATION_H

#include <QApplication>
#include <QPointer>

class QLocalServer;
class QLockFile;

// Single-instance application. The first process of a user holds a lock file and listens on a
// local socket, both in the user's private runtime folder; later processes find the lock taken
// and may hand a text message to the first one.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString& id, int& argc, char** argv);
    ~QtSingleApplication() override;

    QString id() const;
    // True when another process of this user with the same id runs. A lock held by a process
    // whose endpoint does not answer belongs to an instance on its way out (a restart): the
    // check tries again for up to restartWait() before it concludes that another one runs.
    bool isRunning();
    // Lets go of the lock and the endpoint, so that a new process of the program may become the
    // instance while this one still ends; done before a restart starts the new process.
    void releaseInstance();
    static int restartWait() { return 5000; }
    // Hands the message to the running instance; false when it could not be delivered in time.
    bool sendMessage(const QString& message, int timeout = 5000);

    void setActivationWindow(QWidget* window);
    QWidget* activationWindow() const;

    // Folder of the lock file and the socket: private to the user (mode 0700).
    static QString endpointDirectory();
    QString lockFilePath() const;
    QString serverName() const;

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString& message);

private:
    void startServer();
    // Whether a process listens on the endpoint.
    bool serverAnswers() const;
    void readConnection();

    QString m_id;
    QLockFile* m_lock = nullptr;
    bool m_primary = false;
    bool m_checked = false;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_activationWindow;
};

#endif // QTSINGLEAPPLICATION_H

#ifndef FAKERECORDER_H
#define FAKERECORDER_H

// Test fixture around the fake screen recorder script: a temporary folder holding it as
// Kinoscribe/Kinoscribe, its scenario, and readers for what it noted (argv, bytes, events).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#ifndef FAKE_KINOSCRIBE_SCRIPT
#error "FAKE_KINOSCRIBE_SCRIPT must name the fake recorder script"
#endif

class FakeRecorder
{
public:
    FakeRecorder()
    {
        QDir(m_dir.path()).mkpath("Kinoscribe");
        QFile::copy(FAKE_KINOSCRIBE_SCRIPT, program());
        QFile(program()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool isValid() const { return m_dir.isValid() && QFile::exists(program()); }
    QString folder() const { return m_dir.path() + "/Kinoscribe"; }
    QString program() const { return folder() + "/Kinoscribe"; }
    // Steps for the next start.
    void setScenario(const QStringList& steps) const { write("scenario", steps.join('\n').toUtf8() + '\n'); }
    // One list per start: the arguments, then "port=N".
    QList<QStringList> starts() const
    {
        QList<QStringList> result;
        for (const QByteArray& line : read("argv.txt").split('\n')) {
            if (!line.isEmpty())
                result << QString::fromUtf8(line).split('\t');
        }
        return result;
    }
    QByteArray received() const { return read("received.bin"); }
    QStringList events() const
    {
        QStringList lines = QString::fromUtf8(read("events.txt")).split('\n');
        lines.removeAll(QString());
        return lines;
    }
    void clearNotes() const
    {
        for (const char* name : {"argv.txt", "received.bin", "events.txt"})
            QFile::remove(folder() + "/" + name);
    }

private:
    QByteArray read(const char* name) const
    {
        QFile file(folder() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile file(folder() + "/" + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QTemporaryDir m_dir;
};

// A command frame as the program must send it: marker, "8" and three NUL bytes, payload, tail.
inline QByteArray commandFrame(char payload)
{
    return QByteArray("KVPL8\0\0\0", 8) + payload + QByteArray("END");
}

#endif // FAKERECORDER_H

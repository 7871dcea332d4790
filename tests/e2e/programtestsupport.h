#ifndef PROGRAMTESTSUPPORT_H
#define PROGRAMTESTSUPPORT_H

// What the whole-program tests read of the program they run: its data folder (inside the
// test's private XDG_DATA_HOME), today's log and its settings file.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>

inline QString dataFolder()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("lumadesk"));
}

inline QString logText()
{
    QFile file(dataFolder() + "/other/log_" + QDate::currentDate().toString("yyyyMMdd") + ".txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline QString iniPath()
{
    return dataFolder() + "/ini/application.ini";
}

// A loopback port nothing listens on.
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

#endif // PROGRAMTESTSUPPORT_H

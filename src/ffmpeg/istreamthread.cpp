// The ticker thread of the in-process recorder.
#include "ffmpeg/istreamthread.h"

#include <QDebug>

IStreamThread::IStreamThread(QObject* parent)
    : QThread(parent)
{
}

IStreamThread::~IStreamThread()
{
    destroyThread();
    // A ticker told to stop may still be inside its last emission or pause: wait for it, so the
    // thread object never dies under a running thread.
    if (isRunning())
        wait();
}

void IStreamThread::setInterval(const int& ms)
{
    m_nInterval = ms;
}

void IStreamThread::start(Priority priority)
{
    m_bRunning = true;
    QThread::start(priority);
}

void IStreamThread::run()
{
    while (m_bRunning) {
        emit sgReadStream();
        QThread::msleep(static_cast<unsigned long>(qMax(0, m_nInterval.load())));
    }
    qDebug() << "stop encode thread";
}

void IStreamThread::destroyThread()
{
    if (!m_bRunning)
        return;
    m_bRunning = false;
    quit();
    wait();
    qDebug() << "thread exit: " << QThread::currentThreadId();
}

void IStreamThread::stopThread()
{
    m_bRunning = false;
}

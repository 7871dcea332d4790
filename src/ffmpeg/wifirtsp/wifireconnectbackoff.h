#ifndef WIFIRECONNECTBACKOFF_H
#define WIFIRECONNECTBACKOFF_H

// Pacing of the network camera's control-channel reconnections: the delay before the next
// attempt (kFirstDelayMs, doubled after each failure up to the longest delay, kMaxDelayMs unless
// the owner gives another, back to the start once a connection has bound and stayed up) and the
// log of failures, where a run of equal failures is written once when it starts and once more,
// with its count, when it ends. Plain data: its owner calls it from one thread.

#include <QString>

class WifiReconnectBackoff
{
public:
    static constexpr int kFirstDelayMs = 500;
    static constexpr int kMaxDelayMs = 30000;

    explicit WifiReconnectBackoff(int maxDelayMs = kMaxDelayMs) : m_maxDelayMs(maxDelayMs) {}

    // One failed attempt, named by how it failed; returns the delay before the next attempt.
    int failed(const QString& failure);
    // A connection bound and stayed up: the delays start over and a run of failures ends.
    void succeeded();

    // Whether a run of failures is going on (its later attempts log nothing of their own).
    bool inRun() const { return m_count > 0; }
    int runLength() const { return m_count; }
    // The delay the next failure will get.
    int nextDelay() const { return m_delayMs; }

private:
    void endRun();

    QString m_failure;
    int m_count = 0;
    int m_delayMs = kFirstDelayMs;
    int m_maxDelayMs = kMaxDelayMs;
};

#endif // WIFIRECONNECTBACKOFF_H

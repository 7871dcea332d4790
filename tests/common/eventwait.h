// Waiting in tests for what can be observed, and the one place where a test waits out a span of
// time: proving that something does not happen.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

namespace EventWait {

// Runs the event loop for `ms` and says whether `happened` stayed false all that time; it returns
// false as soon as it turns true. Absence can only be shown over a span: `ms` is how long the thing
// would at most take to show up if it were going to, not a guess at how fast the machine is.
template <typename Predicate>
bool nothingWithin(int ms, Predicate happened)
{
    QElapsedTimer clock;
    clock.start();
    if (happened())
        return false;
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(1);
        if (happened())
            return false;
    }
    return true;
}

// Runs the event loop until `settled` holds and has held for `quietMs` without a break (a value
// that stops changing, a count that no longer grows), or until `limitMs`. Says whether it settled.
template <typename Predicate>
bool settles(int quietMs, int limitMs, Predicate settled)
{
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer quiet;
    bool holding = false;
    while (clock.elapsed() < limitMs) {
        if (settled()) {
            if (!holding) {
                quiet.start();
                holding = true;
            } else if (quiet.elapsed() >= quietMs) {
                return true;
            }
        } else {
            holding = false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return false;
}

} // namespace EventWait

#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include <functional>

// Turns SIGTERM and SIGINT into a call on the GUI thread (through a self-pipe), so that a
// session logout or `kill` closes the program in order instead of cutting it off.
void installTerminationHandler(std::function<void()> onTerminate);

#endif // TERMINATIONSIGNALS_H

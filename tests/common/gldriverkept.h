#ifndef GLDRIVERKEPT_H
#define GLDRIVERKEPT_H

// Mesa's software driver keeps a little memory to the end and is unloaded before LeakSanitizer
// looks: kept mapped, what its globals point at stays reachable. Include in one file per test.
#include <dlfcn.h>

static const bool g_glDriverKept = dlopen(GL_DRIVER_PATH, RTLD_NOW | RTLD_NODELETE) != nullptr;

#endif // GLDRIVERKEPT_H

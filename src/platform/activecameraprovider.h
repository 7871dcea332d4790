#ifndef ACTIVECAMERAPROVIDER_H
#define ACTIVECAMERAPROVIDER_H

// Chooses where the program's cameras come from: V4L2, or a synthetic cameras file.

#include <memory>

#include "platform/cameraprovider.h"

// Environment variable naming a synthetic cameras file; when set, it replaces V4L2.
extern const char* const kTestCamerasVariable;

// The provider for the current value of LUMADESK_TEST_CAMERAS (V4L2 when unset). Shared:
// a capture may outlive the next change of the variable.
std::shared_ptr<ICameraProvider> cameraProvider();

#endif // ACTIVECAMERAPROVIDER_H

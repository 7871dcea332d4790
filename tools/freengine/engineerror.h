// Failure reporting of the engine: the description goes to the calling thread's error slot.
#ifndef FRENGINE_ENGINEERROR_H
#define FRENGINE_ENGINEERROR_H

#include <string>

#include "platform/oleauto.h"

namespace frengine {

// Sets the thread's error description (UTF-8 text; bytes that form no valid character are
// left out) and returns E_FAIL or the given code.
HRESULT fail(const std::string& description, HRESULT code = E_FAIL);

// Runs a call body and turns every exception into a failure with a description, so that no
// C++ exception leaves the library.
template <class Body>
HRESULT guarded(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::exception& error) {
        return fail(std::string("OCR engine failure: ") + error.what());
    } catch (...) {
        return fail("OCR engine failure");
    }
}

} // namespace frengine

#endif // FRENGINE_ENGINEERROR_H

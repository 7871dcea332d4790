// The error slot of the engine: a failure's description for the calling thread.
#include "engineerror.h"

#include "utf8.h"

namespace frengine {

HRESULT fail(const std::string& description, HRESULT code)
{
    SetErrorDescription(toUtf16(description).c_str());
    return code;
}

} // namespace frengine

// The caller's restart exit code, read from the environment.
#include "platform/restartrequest.h"

namespace platform {

const char* const kRestartExitCodeVariable = "LUMADESK_RESTART_EXIT_CODE";

int restartExitCodeFrom(const QString& value)
{
    if (value.isEmpty() || value.size() > 3)
        return 0;
    // toInt alone would also take a sign or blanks, so "+5" has to be refused here. "007" passes
    // and gives 7; "126" fails only at the range check below.
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int code = value.toInt();
    return code >= 1 && code <= 125 ? code : 0;
}

int restartExitCode()
{
    return restartExitCodeFrom(qEnvironmentVariable(kRestartExitCodeVariable));
}

} // namespace platform

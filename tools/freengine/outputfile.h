// Writing a finished document: the bytes go to a hidden temporary file beside the target,
// which is then renamed into place, so the target is either whole or untouched.
#ifndef FRENGINE_OUTPUTFILE_H
#define FRENGINE_OUTPUTFILE_H

#include <string>

namespace frengine {

// False with `error` when the folder cannot be written.
bool writeOutputFile(const std::string& target, const std::string& bytes, std::string& error);

} // namespace frengine

#endif // FRENGINE_OUTPUTFILE_H

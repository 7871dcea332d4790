// The Compound File container (version 3, 512-byte sectors) that holds one stream, as the XLS
// workbook needs it: header, the stream's sectors, the directory and the allocation table.
#ifndef FRENGINE_COMPOUNDFILE_H
#define FRENGINE_COMPOUNDFILE_H

#include <string>

namespace frengine {

// A container holding the stream `name` (ASCII, at most 31 characters) with `data`. A stream
// below 4096 bytes is padded with zeros to that size so that it lives in regular sectors.
// False with `error` when the stream is too large for an allocation table without extension.
bool compoundFile(const std::string& name, std::string data, std::string& file, std::string& error);

} // namespace frengine

#endif // FRENGINE_COMPOUNDFILE_H

// Compound File writer: sectors laid out as stream, directory, allocation table.
#include "compoundfile.h"

#include <cstdint>

namespace frengine {

namespace {

// Packs one byte stream into a complete Compound File image in memory. The data is padded to whole
// 512-byte sectors, the sector numbers follow from its length, and the header, directory and
// allocation table are filled in from those numbers. Sector n starts at byte (n + 1) * 512,
// because the header takes the first 512 bytes and has no number. The order in which the parts are
// joined at the end must therefore match the numbers computed at the start.
constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniCutoff = 4096;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderFatSlots = 109;

// Overwrites two bytes in place, low byte first; the string must already reach past at + 1, as
// nothing here grows it.
void put16(std::string& out, std::size_t at, std::uint16_t v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
}

void put32(std::string& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// One 128-byte directory entry.
std::string directoryEntry(const std::string& name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                           std::uint32_t size)
{
    std::string entry(128, '\0');
    for (std::size_t i = 0; i < name.size(); ++i)
        put16(entry, 2 * i, std::uint16_t(static_cast<unsigned char>(name[i])));
    // The length is in bytes and counts the terminating zero: a name of 8 characters gives 18.
    put16(entry, 64, std::uint16_t(name.empty() ? 0 : 2 * (name.size() + 1)));
    entry[66] = char(type);
    entry[67] = char(type == 0 ? 0 : 1);   // black
    put32(entry, 68, kNoStream);
    put32(entry, 72, kNoStream);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

} // namespace

bool compoundFile(const std::string& name, std::string data, std::string& file, std::string& error)
{
    if (data.size() < kMiniCutoff)
        data.resize(kMiniCutoff, '\0');
    // Taken before the rounding to sectors, since the directory entry states the exact length:
    // 5000 bytes are recorded as 5000 but fill 10 sectors.
    const std::size_t streamSize = data.size();
    data.resize((data.size() + kSector - 1) / kSector * kSector, '\0');
    const std::size_t streamSectors = data.size() / kSector;
    const std::size_t directorySectors = 1;
    std::size_t fatSectors = 1;
    // The table has 128 entries per sector and also describes its own sectors, so its size is
    // found by growing it: 126 stream sectors + 1 + 1 = 128 fit one table sector, 127 need a
    // second.
    while (fatSectors * (kSector / 4) < streamSectors + directorySectors + fatSectors)
        ++fatSectors;
    if (fatSectors > kHeaderFatSlots || streamSize > 0xFFFFFFFFu) {
        error = "The workbook is too large";
        return false;
    }
    const std::uint32_t directoryStart = std::uint32_t(streamSectors);
    const std::uint32_t fatStart = directoryStart + std::uint32_t(directorySectors);

    std::string header(kSector, '\0');
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[std::size_t(i)] = char(signature[i]);
    put16(header, 24, 0x003E);   // minor version
    put16(header, 26, 0x0003);   // major version 3
    put16(header, 28, 0xFFFE);   // little-endian
    put16(header, 30, 9);        // 512-byte sectors
    put16(header, 32, 6);        // 64-byte mini sectors
    put32(header, 44, std::uint32_t(fatSectors));
    put32(header, 48, directoryStart);
    put32(header, 56, std::uint32_t(kMiniCutoff));
    put32(header, 60, kEndOfChain);   // no mini allocation table
    put32(header, 68, kEndOfChain);   // no allocation-table extension
    for (std::size_t i = 0; i < kHeaderFatSlots; ++i)
        put32(header, 76 + 4 * i, i < fatSectors ? fatStart + std::uint32_t(i) : kFree);

    std::string directory;
    // The child number 1 is the index of the stream's entry, which must therefore come second.
    directory += directoryEntry("Root Entry", 5, 1, kEndOfChain, 0);
    directory += directoryEntry(name, 2, kNoStream, 0, std::uint32_t(streamSize));
    while (directory.size() < kSector) {
        std::string unused = directoryEntry("", 0, kNoStream, 0, 0);
        directory += unused;
    }

    std::string fat(fatSectors * kSector, '\0');
    // With 8 stream sectors, entries 0 to 6 point to the next sector, 7 and 8 (the directory) end
    // their chains, 9 marks the table itself and the rest are free.
    for (std::size_t i = 0; i < fatSectors * (kSector / 4); ++i) {
        std::uint32_t next = kFree;
        if (i < streamSectors)
            next = i + 1 < streamSectors ? std::uint32_t(i + 1) : kEndOfChain;
        else if (i == directoryStart)
            next = kEndOfChain;
        else if (i >= fatStart && i < fatStart + fatSectors)
            next = kFatSector;
        put32(fat, 4 * i, next);
    }

    file = header + data + directory + fat;
    return true;
}

} // namespace frengine

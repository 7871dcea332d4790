// BIFF8 workbook: globals (fonts, formats, the sheets' places, the shared strings) and one
// worksheet substream per page.
#include "xlswriter.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "compoundfile.h"
#include "outputfile.h"
#include "utf8.h"

namespace frengine {

namespace {

// Turns recognised pages into a BIFF8 workbook built wholly in memory and then written out. Each
// page becomes rows of cells within the sheet limits, and each cell becomes an index into one
// table of distinct UTF-16 texts. The stream is a chain of records: the globals come first, with
// that table and one entry per sheet, then the sheets. A sheet's position is unknown while its
// entry is written, so the entry holds zero until the sheet begins. The finished stream is wrapped
// in a compound file before it reaches the disk.
constexpr std::size_t kMaxRows = 65536;
constexpr std::size_t kMaxColumns = 256;
constexpr std::size_t kMaxCellChars = 32767;
// Limit for the data of one record, its 4-byte header not counted; longer shared strings go on in
// CONTINUE records.
constexpr std::size_t kMaxRecordData = 8224;
// Index of the one cell XF: biffWorkbook writes 15 style XFs (0 to 14) before it, so the two must
// change together.
constexpr std::uint16_t kCellXf = 15;

enum Record : std::uint16_t {
    BOF = 0x0809,
    // The underscore keeps the name apart from the EOF macro of <cstdio>.
    EOF_ = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    DIMENSIONS = 0x0200,
    WINDOW2 = 0x023E,
    LABELSST = 0x00FD,
};

// Little-endian record data.
class Bytes
{
public:
    // Returns the object itself, so that the fields of a record can be chained in file order.
    Bytes& u8(std::uint8_t v) { return m_data += char(v), *this; }
    Bytes& u16(std::uint16_t v) { return u8(std::uint8_t(v & 0xFF)).u8(std::uint8_t(v >> 8)); }
    Bytes& u32(std::uint32_t v) { return u16(std::uint16_t(v & 0xFFFF)).u16(std::uint16_t(v >> 16)); }
    Bytes& utf16(const std::u16string& text)
    {
        for (char16_t c : text)
            u16(std::uint16_t(c));
        return *this;
    }
    const std::string& data() const { return m_data; }
    std::size_t size() const { return m_data.size(); }

private:
    std::string m_data;
};

// The length field has 16 bits and is not checked here; callers keep the data within
// kMaxRecordData.
void record(std::string& stream, std::uint16_t type, const std::string& data)
{
    Bytes head;
    head.u16(type).u16(std::uint16_t(data.size()));
    stream += head.data() + data;
}

std::string bof(std::uint16_t kind)
{
    // BIFF8, the build and year Excel 97 writes, no file-history flags, lowest version 6.
    return Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).data();
}

std::u16string limitedCell(const std::string& utf8)
{
    std::u16string text = toUtf16(utf8);
    // The limit counts UTF-16 units, so a character above U+FFFF takes two. If unit 32767 is the
    // first half of a pair, 32766 units are kept.
    if (text.size() > kMaxCellChars) {
        std::size_t cut = kMaxCellChars;
        // Never leave half a surrogate pair.
        if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
            --cut;
        text.resize(cut);
    }
    return text;
}

// The shared-string table with its CONTINUE records, and the EXTSST index to it. A string's
// header never splits; its characters (always stored as UTF-16) continue in the next record
// after a one-byte flag.
void sharedStrings(std::string& stream, const std::vector<std::u16string>& strings, std::uint32_t references)
{
    constexpr std::size_t kBucket = 8;
    struct Place
    {
        // Where the string's header starts: counted from the start of the workbook stream here,
        // and from the start of its own record, header included, in recordOffset. The first string
        // has recordOffset 12: 4 bytes of record header and 8 of counts.
        std::uint32_t streamPos;
        std::uint16_t recordOffset;
    };
    std::vector<Place> places;

    std::string current = Bytes().u32(references).u32(std::uint32_t(strings.size())).data();
    std::uint16_t currentType = SST;
    // Writes the gathered data under the current type and starts the next record. Only the first
    // flush writes SST; the later ones write CONTINUE.
    auto flush = [&](std::uint16_t nextType) {
        record(stream, currentType, current);
        current.clear();
        currentType = nextType;
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::u16string& text = strings[i];
        // Must come before the place is noted, or the index would point into the record just
        // closed. A record that begins with a new string gets no extra flag byte, as the string's
        // header brings its own.
        if (current.size() + 3 > kMaxRecordData)
            flush(CONTINUE);
        if (i % kBucket == 0)
            places.push_back({std::uint32_t(stream.size() + 4 + current.size()), std::uint16_t(4 + current.size())});
        current += Bytes().u16(std::uint16_t(text.size())).u8(0x01).data();
        std::size_t done = 0;
        while (done < text.size()) {
            // Whole UTF-16 units that still fit; an odd byte stays unused. A first string of 5000
            // units starts its text at byte 11, so (8224 - 11) / 2 = 4106 units go into the SST
            // record. The CONTINUE record takes the other 894 after its flag byte.
            std::size_t room = (kMaxRecordData - current.size()) / 2;
            if (room == 0) {
                flush(CONTINUE);
                // Repeats the 16-bit flag, since a reader expects it anew where characters resume
                // in a CONTINUE record.
                current += char(0x01);
                room = (kMaxRecordData - current.size()) / 2;
            }
            const std::size_t take = std::min(room, text.size() - done);
            current += Bytes().utf16(text.substr(done, take)).data();
            done += take;
        }
    }
    // Writes the last record, also when there are no strings; the type passed is not used again.
    flush(CONTINUE);

    Bytes index;
    index.u16(std::uint16_t(kBucket));
    for (const Place& place : places)
        index.u32(place.streamPos).u16(place.recordOffset).u16(0);
    // Each place takes 8 bytes after the 2-byte bucket size, so 1027 places fit, enough for 8216
    // strings. Beyond that the record holds the bucket size alone.
    if (index.size() <= kMaxRecordData)
        record(stream, EXTSST, index.data());
    else
        record(stream, EXTSST, Bytes().u16(std::uint16_t(kBucket)).data());
}

std::string fontRecord()
{
    // 10 points, normal weight, automatic colour, "Arial".
    return Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).u8(5).u8(0).data()
        + "Arial";
}

std::string xfRecord(bool style)
{
    Bytes xf;
    xf.u16(0).u16(0);                              // font 0, format General
    xf.u16(style ? 0xFFF5 : 0x0001);               // locked; style XF or cell XF of style 0
    xf.u8(0x20).u8(0).u8(0).u8(0);                 // bottom-aligned, no rotation, indent or changes
    xf.u32(0).u32(0);                              // no borders, no fill pattern
    xf.u16(0x40 | (0x41 << 7));                    // default fill colours
    return xf.data();
}

} // namespace

SheetRows sheetRows(const PageText& page)
{
    SheetRows rows;
    for (const TextParagraph& paragraph : page.paragraphs) {
        for (const TextLine& line : paragraph.lines) {
            // Ends the whole page, not just this paragraph, so later paragraphs add nothing
            // either.
            if (rows.size() == kMaxRows)
                return rows;
            std::vector<std::string> cells = lineCells(line);
            if (cells.size() > kMaxColumns) {
                // The cells beyond the last column join it.
                for (std::size_t c = kMaxColumns; c < cells.size(); ++c)
                    cells[kMaxColumns - 1] += " " + cells[c];
                cells.resize(kMaxColumns);
            }
            rows.push_back(std::move(cells));
        }
    }
    return rows;
}

// Expects sheets within the limits that sheetRows keeps, since row and column numbers are narrowed
// to 16 bits here without a check.
std::string biffWorkbook(const std::vector<SheetRows>& sheets)
{
    // The shared strings, each text once, in order of first use.
    std::vector<std::u16string> strings;
    std::map<std::u16string, std::uint32_t> indexOf;
    std::uint32_t references = 0;
    // Same shape as the sheets, with a string index in place of each text. Cells "a", "b", "a"
    // give 0, 1, 0, with two strings and three references.
    std::vector<std::vector<std::vector<std::uint32_t>>> cellStrings(sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        for (const auto& row : sheets[s]) {
            cellStrings[s].emplace_back();
            for (const std::string& cell : row) {
                // Cut before the lookup, so texts that differ only past the limit share one entry.
                const std::u16string text = limitedCell(cell);
                auto found = indexOf.find(text);
                if (found == indexOf.end()) {
                    found = indexOf.emplace(text, std::uint32_t(strings.size())).first;
                    strings.push_back(text);
                }
                cellStrings[s].back().push_back(found->second);
                ++references;
            }
        }
    }

    std::string stream;
    record(stream, BOF, bof(0x0005));
    record(stream, CODEPAGE, Bytes().u16(1200).data());
    record(stream, WINDOW1,
           Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).data());
    for (int i = 0; i < 4; ++i)
        record(stream, FONT, fontRecord());
    // The order gives the XF indexes: styles 0 to 14, then the cell format at kCellXf.
    for (int i = 0; i < 15; ++i)
        record(stream, XF, xfRecord(true));
    record(stream, XF, xfRecord(false));
    record(stream, STYLE, Bytes().u16(0x8000).u8(0).u8(0xFF).data());
    std::vector<std::size_t> sheetPlaces;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::string name = "Page " + std::to_string(s + 1);
        // Position of the record's first data field, past its 4-byte header; the zero written
        // there is replaced once the sheet's start is known.
        sheetPlaces.push_back(stream.size() + 4);
        record(stream, BOUNDSHEET,
               Bytes().u32(0).u8(0).u8(0).u8(std::uint8_t(name.size())).u8(0).data() + name);
    }
    sharedStrings(stream, strings, references);
    record(stream, EOF_, std::string());

    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // The sheet's place in the stream goes into its BOUNDSHEET record.
        const std::uint32_t at = std::uint32_t(stream.size());
        // Overwrites four bytes in place, lowest first, so no later position moves.
        for (int i = 0; i < 4; ++i)
            stream[sheetPlaces[s] + std::size_t(i)] = char((at >> (8 * i)) & 0xFF);
        record(stream, BOF, bof(0x0010));
        std::size_t columns = 0;
        for (const auto& row : sheets[s])
            columns = std::max(columns, row.size());
        // The ends are one past the last row and column. The row end needs 32 bits because a full
        // sheet gives 65536.
        record(stream, DIMENSIONS,
               Bytes().u32(0).u32(std::uint32_t(sheets[s].size())).u16(0).u16(std::uint16_t(columns)).u16(0).data());
        // The bits 0x0600 mark the first sheet as selected and shown; the others lack them.
        record(stream, WINDOW2,
               Bytes().u16(s == 0 ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0).data());
        for (std::size_t r = 0; r < cellStrings[s].size(); ++r) {
            for (std::size_t c = 0; c < cellStrings[s][r].size(); ++c)
                record(stream, LABELSST,
                       Bytes().u16(std::uint16_t(r)).u16(std::uint16_t(c)).u16(kCellXf).u32(cellStrings[s][r][c]).data());
        }
        record(stream, EOF_, std::string());
    }
    return stream;
}

bool writeXls(const std::vector<PageText>& pages, const std::string& target, std::string& error)
{
    std::vector<SheetRows> sheets;
    for (const PageText& page : pages)
        sheets.push_back(sheetRows(page));
    std::string file;
    // On failure the target is not touched, because writing starts only after the container is
    // complete.
    if (!compoundFile("Workbook", biffWorkbook(sheets), file, error))
        return false;
    return writeOutputFile(target, file, error);
}

} // namespace frengine

// DOCX: the three package parts, zipped in memory by libzip and written beside the target.
#include "docxwriter.h"

#include <list>

#include <zip.h>

#include "outputfile.h"
#include "utf8.h"

namespace frengine {

namespace {

// Turns recognised pages into WordprocessingML, zips that with two fixed parts in memory and hands
// the finished bytes to writeOutputFile. The archive is complete before the target is touched, so
// a failure while building it leaves the target alone. The part names are tied together: the
// override here, the relationship target and the name given to the zip must all say
// word/document.xml, or Word cannot find the text.
const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* const kPackageRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// The gaps are deliberate: control characters other than tab, line feed and carriage return, the
// surrogates D800 to DFFF, and FFFE and FFFF would make the whole document ill-formed.
bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The zip archive being built in memory; frees what libzip holds on every path.
class MemoryZip
{
public:
    MemoryZip()
    {
        zip_error_init(&m_error);
        m_source = zip_source_buffer_create(nullptr, 0, 0, &m_error);
        if (!m_source)
            return;
        // An opened archive takes over one reference to the source and drops it on close or
        // discard. The extra reference keeps the buffer alive so that finish can read the result
        // from it.
        zip_source_keep(m_source);
        m_zip = zip_open_from_source(m_source, ZIP_TRUNCATE, &m_error);
    }
    ~MemoryZip()
    {
        // Still set when finish was not reached or zip_close failed; libzip leaves the archive
        // open after a failed close, so it has to be discarded.
        if (m_zip)
            zip_discard(m_zip);
        if (m_source)
            zip_source_free(m_source);
        zip_error_fini(&m_error);
    }
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    // Queues one part under its package path. The data is copied into m_parts because libzip gets
    // just a pointer to it, with the last argument 0 telling it not to free the memory.
    bool add(const char* name, const std::string& data)
    {
        if (!m_zip)
            return false;
        // libzip reads the buffer at close: keep it alive until then.
        m_parts.push_back(data);
        const std::string& kept = m_parts.back();
        zip_source_t* part = zip_source_buffer(m_zip, kept.data(), kept.size(), 0);
        if (!part)
            return false;
        // On success the archive owns the part's source; on failure the source still belongs to
        // this method and has to be freed here.
        if (zip_file_add(m_zip, name, part, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(part);
            return false;
        }
        return true;
    }

    // Closes the archive and hands out its bytes.
    bool finish(std::string& bytes)
    {
        if (!m_zip)
            return false;
        if (zip_close(m_zip) != 0)
            return false;
        // A successful close has already freed the archive, so the destructor must not discard it
        // again.
        m_zip = nullptr;
        if (zip_source_open(m_source) < 0)
            return false;
        // Seeking to the end yields the archive's size; the position then goes back to 0 so that
        // the read starts with the first byte. A short read counts as a failure.
        bool ok = zip_source_seek(m_source, 0, SEEK_END) == 0;
        const zip_int64_t size = ok ? zip_source_tell(m_source) : -1;
        ok = ok && size >= 0 && zip_source_seek(m_source, 0, SEEK_SET) == 0;
        if (ok) {
            bytes.resize(std::size_t(size));
            ok = zip_source_read(m_source, bytes.data(), zip_uint64_t(size)) == size;
        }
        zip_source_close(m_source);
        return ok;
    }

    std::string error() const { return zip_error_strerror(const_cast<zip_error_t*>(&m_error)); }

private:
    zip_error_t m_error;
    zip_source_t* m_source = nullptr;
    zip_t* m_zip = nullptr;
    // A vector would move its strings when growing, and the bytes of a short string lie inside the
    // string object, so pointers already given to libzip would dangle.
    std::list<std::string> m_parts;   // stable addresses
};

} // namespace

std::string xmlText(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : codePoints(utf8)) {
        if (!allowedInXml(c))
            continue;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // XML parsers turn a literal carriage return into a line feed; the character reference
        // survives.
        case '\r': out += "&#13;"; break;
        default: appendUtf8(out, c); break;
        }
    }
    return out;
}

// Page breaks stand between pages, so three pages give two. Lines of a paragraph are likewise
// joined by breaks inside one run, and an empty page adds no paragraph besides its break.
std::string docxDocumentXml(const std::vector<PageText>& pages)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            xml += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
        for (const TextParagraph& paragraph : pages[p].paragraphs) {
            xml += "<w:p><w:r>";
            for (std::size_t l = 0; l < paragraph.lines.size(); ++l) {
                if (l > 0)
                    xml += "<w:br/>";
                // Without the preserve attribute, spaces at the start or end of the line could be
                // dropped by the reader.
                xml += "<w:t xml:space=\"preserve\">" + xmlText(lineText(paragraph.lines[l])) + "</w:t>";
            }
            xml += "</w:r></w:p>";
        }
    }
    // The section properties must be the last element of the body. Sizes are in twentieths of a
    // point: 11906 by 16838 is A4, and 1440 is a margin of one inch.
    xml += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
           "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"708\" "
           "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return xml;
}

bool writeDocx(const std::vector<PageText>& pages, const std::string& target, std::string& error)
{
    MemoryZip zip;
    std::string bytes;
    // The short-circuit stops at the first part that fails, and finish runs after all three were
    // added, because the archive is written when it is closed.
    if (!zip.add("[Content_Types].xml", kContentTypes) || !zip.add("_rels/.rels", kPackageRelations)
        || !zip.add("word/document.xml", docxDocumentXml(pages)) || !zip.finish(bytes)) {
        error = "Cannot build the DOCX document: " + zip.error();
        return false;
    }
    return writeOutputFile(target, bytes, error);
}

} // namespace frengine

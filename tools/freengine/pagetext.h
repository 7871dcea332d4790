// The recognised text of one picture as the document writers take it: paragraphs of lines of
// words, each word with its horizontal extent in picture pixels.
#ifndef FRENGINE_PAGETEXT_H
#define FRENGINE_PAGETEXT_H

#include <string>
#include <vector>

namespace frengine {

struct TextWord
{
    std::string text;   // UTF-8
    int left = 0;
    int right = 0;
};

struct TextLine
{
    std::vector<TextWord> words;
    int height = 0;     // of the line's box, in pixels
};

struct TextParagraph
{
    std::vector<TextLine> lines;
};

struct PageText
{
    std::vector<TextParagraph> paragraphs;
};

// The words of a line joined by single blanks.
std::string lineText(const TextLine& line);
// The line cut into cells where the gap between two words is wider than the line is high; each
// cell holds its words joined by single blanks.
std::vector<std::string> lineCells(const TextLine& line);

} // namespace frengine

#endif // FRENGINE_PAGETEXT_H

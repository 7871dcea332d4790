// Joining the words of a recognised line, whole or cut into cells.
#include "pagetext.h"

namespace frengine {

std::string lineText(const TextLine& line)
{
    std::string text;
    for (const TextWord& word : line.words)
        text += (text.empty() ? "" : " ") + word.text;
    return text;
}

std::vector<std::string> lineCells(const TextLine& line)
{
    std::vector<std::string> cells;
    const TextWord* previous = nullptr;
    for (const TextWord& word : line.words) {
        const bool wideGap = previous && word.left - previous->right > line.height;
        if (cells.empty() || wideGap)
            cells.emplace_back();
        cells.back() += (cells.back().empty() ? "" : " ") + word.text;
        previous = &word;
    }
    return cells;
}

} // namespace frengine

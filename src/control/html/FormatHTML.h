#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace scriven {

// The control's HTML text format: whitespace collapsed, tag and attribute names in lower case, design-time
// attributes removed, blocks on lines of their own indented two blanks per level, runs wrapped after the
// first blank at column 60, CR LF line ends, and U+00A2..U+00FF (the soft hyphen excepted) written as
// decimal character references. `html` is left holding its cleaned, trimmed form.
std::string formatHTML(std::string& html);

// The same format of a text that arrives in pieces, cut anywhere: what finish() returns is what formatHTML
// returns for the pieces put together, while only about a piece of the text is held at a time.
class HtmlFormatStream {
public:
    // The output takes room for a text of about `expectedSize` bytes at first; the text is formatted each
    // time `pieceBytes` more of it have come.
    HtmlFormatStream(std::size_t expectedSize, std::size_t pieceBytes);
    // Pieces of a thirty-second of the text, within 4 to 64 KiB: small beside the text, large enough to
    // cost no time.
    explicit HtmlFormatStream(std::size_t expectedSize);
    ~HtmlFormatStream();
    HtmlFormatStream(const HtmlFormatStream&) = delete;
    HtmlFormatStream& operator=(const HtmlFormatStream&) = delete;

    std::size_t pieceBytes() const;
    void add(std::string_view piece);
    std::string finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace scriven

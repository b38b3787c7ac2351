#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scriven {

// The "ANSI code page" is Windows-1252: text becomes bytes in it where it leaves the program (the wire,
// local files, the debug log) and comes back from it where it enters.

enum class Unencodable {
    Drop,               // left out
    QuestionMark,       // written as "?"
    CharacterReference, // written as "&#N;" with the character's decimal code point
};

// The byte for a character, when the code page holds it.
std::optional<unsigned char> ansiByte(char32_t c);
// The character for a byte. All 256 values map: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, so every byte round-trips.
char32_t ansiChar(unsigned char byte);

std::string toAnsiBytes(std::string_view text, Unencodable policy);
std::string fromAnsiBytes(std::string_view bytes);
// The same, added to the end of `text`: bytes that arrive in pieces become text piece by piece, as each byte
// is one character.
void appendFromAnsiBytes(std::string& text, std::string_view bytes);

// Text made of bytes that arrive in pieces, written in place into a block whose room is known ahead: a
// string grown by doubling would copy the text as it grows and hold up to twice its room at the end. Where
// the number of bytes is known the block is sized for them; where it is not, the text moves once from a
// small block into a large one whose pages past the text are handed back to the system at the end.
class TextFromAnsiBytes {
public:
    // `expectedBytes` is 0 where the number of bytes to come is not known; it sizes the room only, so a wrong
    // number costs room or a copy, never text.
    explicit TextFromAnsiBytes(std::size_t expectedBytes = 0) : expectedBytes_(expectedBytes) {}
    void append(std::string_view bytes);
    // The length of the text so far.
    std::size_t size() const { return length_; }
    std::string take();

private:
    void startBlock(std::size_t pieceBytes, std::size_t pieceLength);

    std::size_t expectedBytes_;
    std::size_t bytesSeen_ = 0;
    std::size_t length_ = 0;
    std::string block_;
    std::vector<std::string> fullBlocks_;
    std::unique_ptr<char[]> staging_;
};

} // namespace scriven

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/CodePage.h"

using namespace scriven;

TEST(CodePage, AllByteValuesRoundTrip)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    std::string text = fromAnsiBytes(bytes);
    EXPECT_EQ(toAnsiBytes(text, Unencodable::Drop), bytes);
}

TEST(CodePage, BytesConvertedInPiecesGiveTheTextOfTheWhole)
{
    // Runs of ASCII longer and shorter than a block, every high byte, a high byte at every place of a block.
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        // Each byte is followed by 0 to 18 letters, which shifts the high bytes against any block
        // boundary.
        bytes += static_cast<char>(b);
        bytes += std::string(static_cast<std::size_t>(b % 19), 'a');
    }
    const std::string whole = fromAnsiBytes(bytes);
    std::string expected;
    for (char b : bytes)
        expected += fromAnsiBytes(std::string(1, b));
    EXPECT_EQ(whole, expected);
    for (std::size_t cut = 0; cut <= bytes.size(); cut += 37) {
        // The prefix shows that appending leaves the text already there alone.
        std::string text = "kept ";
        appendFromAnsiBytes(text, std::string_view(bytes).substr(0, cut));
        appendFromAnsiBytes(text, std::string_view(bytes).substr(cut));
        ASSERT_EQ(text, "kept " + whole) << "cut at " << cut;
    }
}

TEST(CodePage, DecodesTheTypographicRange)
{
    EXPECT_EQ(fromAnsiBytes("\x80"), "\u20ac");
    EXPECT_EQ(fromAnsiBytes("\x93quoted\x94"), "\u201cquoted\u201d");
    EXPECT_EQ(fromAnsiBytes("caf\xE9"), "caf\u00e9");
    // Windows-1252 assigns no character to 0x81; mapping it to the code point of the same number
    // lets it round-trip.
    EXPECT_EQ(fromAnsiBytes("\x81"), "\u0081");
    EXPECT_EQ(toAnsiBytes("\u2122 \u0178", Unencodable::Drop), "\x99 \x9F");
}

TEST(CodePage, PoliciesForCharactersItCannotHold)
{
    const std::string text = "a\u0416b\U0001F600c"; // Cyrillic Zhe and an emoji
    EXPECT_EQ(toAnsiBytes(text, Unencodable::Drop), "abc");
    EXPECT_EQ(toAnsiBytes(text, Unencodable::QuestionMark), "a?b?c");
    // References are decimal: U+0416 is 1046 and U+1F600 is 128512.
    EXPECT_EQ(toAnsiBytes(text, Unencodable::CharacterReference), "a&#1046;b&#128512;c");
}

namespace {

// How many whole pages past a string's text and terminator hold memory.
std::size_t residentPagesPastEnd(const std::string& text)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto from = (reinterpret_cast<std::uintptr_t>(text.data() + text.size() + 1) + page - 1) & ~(page - 1);
    auto to = reinterpret_cast<std::uintptr_t>(text.data() + text.capacity()) & ~(page - 1);
    if (from >= to)
        return 0;
    std::vector<unsigned char> resident((to - from) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) != 0)
        return resident.size();
    std::size_t count = 0;
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}

} // namespace

TEST(CodePage, TextFromBytesInPiecesIsTheWholeTextInRoomOfItsLength)
{
    // ASCII first, so that the room made from the first piece is too small for the rest, then characters of
    // two and three bytes; the longer text outgrows the first block of a text of unknown length.
    std::string bytes(40'000, 'a');
    for (int i = 0; i < 60'000; ++i)
        bytes += "\x80q\xE9"[i % 3];
    ASSERT_EQ(fromAnsiBytes(bytes).size(), 40'000u + 20'000 * 3 + 20'000 + 20'000 * 2);
    for (const std::string& input : {bytes, bytes + bytes + bytes + bytes}) {
        const std::string whole = fromAnsiBytes(input);
        // The expected bytes: their number, none announced, too few and far too many.
        for (std::size_t expected : {input.size(), std::size_t{0}, input.size() / 3, input.size() * 4}) {
            for (std::size_t piece : {std::size_t{999}, std::size_t{65'536}, input.size()}) {
                TextFromAnsiBytes text(expected);
                for (std::size_t at = 0; at < input.size(); at += piece)
                    text.append(std::string_view(input).substr(at, piece));
                EXPECT_EQ(text.size(), whole.size());
                std::string taken = text.take();
                EXPECT_EQ(taken, whole) << expected << " expected, pieces of " << piece;
                // A long text of unknown length keeps its large block, whose pages past the text were handed
                // back.
                if (expected != 0 || whole.size() < 256 * 1024) {
                    EXPECT_LE(taken.capacity(), taken.size() + taken.size() / 8)
                        << expected << " expected, pieces of " << piece;
                }
            }
        }
    }
    EXPECT_EQ(TextFromAnsiBytes(10).take(), "");
}

TEST(CodePage, ALongTextOfUnknownLengthHoldsNoMemoryPastItsEnd)
{
    // Texts of falling lengths, so that a later one's block is likely memory an earlier one wrote.
    for (std::size_t size : {3'000'000, 3'000'000, 2'000'000, 300'000}) {
        TextFromAnsiBytes text;
        const std::string bytes(size, 'x');
        for (std::size_t at = 0; at < size; at += 65'536)
            text.append(std::string_view(bytes).substr(at, 65'536));
        std::string taken = text.take();
        EXPECT_EQ(taken, bytes);
        EXPECT_EQ(residentPagesPastEnd(taken), 0u) << size;
    }
}

// The code-page conversion both ways on any bytes, checked against a plain conversion one character at a
// time (the real one works 16 or 64 bytes at a time): bytes become text whole or in pieces alike, and that
// text becomes the same bytes again under every policy; and the input read as text becomes, under each
// policy, the code page's byte for each character it holds and the policy's stand-in for each it lacks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

std::string plainFromBytes(std::string_view bytes)
{
    std::string text;
    for (char b : bytes)
        appendChar(text, ansiChar(static_cast<unsigned char>(b)));
    return text;
}

std::string plainToBytes(std::string_view text, Unencodable policy)
{
    std::string bytes;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = nextChar(text, pos);
        if (auto byte = ansiByte(c))
            bytes += static_cast<char>(*byte);
        else if (policy == Unencodable::QuestionMark)
            bytes += '?';
        else if (policy == Unencodable::CharacterReference)
            bytes += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = fromAnsiBytes(bytes);
    check(text == plainFromBytes(bytes));
    check(charLength(text) == bytes.size());

    // In pieces whose lengths the first byte picks, after a start that is already there.
    std::string pieces = "start";
    std::size_t piece = size > 0 ? 1 + data[0] % 37 : 1;
    for (std::size_t at = 0; at < size; at += piece)
        appendFromAnsiBytes(pieces, bytes.substr(at, piece));
    check(pieces == "start" + text);
    // The same pieces with their number of bytes announced, or not.
    TextFromAnsiBytes built(size > 0 && data[0] % 2 == 0 ? size : 0);
    for (std::size_t at = 0; at < size; at += piece)
        built.append(bytes.substr(at, piece));
    check(built.take() == text);

    for (Unencodable policy :
         {Unencodable::Drop, Unencodable::QuestionMark, Unencodable::CharacterReference}) {
        check(toAnsiBytes(text, policy) == bytes);
        check(toAnsiBytes(bytes, policy) == plainToBytes(bytes, policy));
    }
    return 0;
}

// Any text formats and filters without a crash or a hang; every line end the formatter writes is CR LF,
// the Latin-1 characters it encodes are gone from its output, the filters only take text away, and the
// body is a piece of the text it was cut from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control/html/CleanWhitespace.h"
#include "control/html/ContentFilters.h"
#include "control/html/FormatHTML.h"

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkLineEnds(const std::string& out)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r')
            check(i + 1 < out.size() && out[i + 1] == '\n');
        if (out[i] == '\n')
            check(i > 0 && out[i - 1] == '\r');
    }
}

void checkEncoded(const std::string& out)
{
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        auto lead = static_cast<unsigned char>(out[i]);
        auto trail = static_cast<unsigned char>(out[i + 1]);
        if ((trail & 0xC0) != 0x80)
            continue;
        check(lead != 0xC3 && !(lead == 0xC2 && trail >= 0xA2 && trail != 0xAD));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::string html = input;
    std::string formatted = scriven::formatHTML(html);
    checkLineEnds(formatted);
    checkEncoded(formatted);
    std::string cleaned = input;
    check(html == scriven::cleanWhitespace(cleaned));
    // The content getter formats what was formatted once already.
    checkLineEnds(scriven::formatHTML(formatted));

    html = input;
    const std::string stripped = scriven::stripStyles(html);
    check(stripped.size() <= input.size());
    check(stripped.find(scriven::extractBodyHTML(html)) != std::string::npos);
    return 0;
}

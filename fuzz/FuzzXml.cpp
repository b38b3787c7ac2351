// The XML reader on any text: it never crashes or hangs, and ends either with a root and nothing logged, or
// with no element and at most one logged description.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/SimpleDOMParser.h"

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> log;
    scriven::SimpleDOMParser parser([&](std::string_view line) { log.emplace_back(line); });
    scriven::SimpleElementRef root = parser.Parse(text);

    check(log.size() <= 1);
    if (!root)
        return 0;
    check(log.empty());
    // Every element has a name, and the tree holds no more elements than the text has tags.
    std::size_t elements = 0;
    std::vector<scriven::SimpleElementRef> pending{root};
    while (!pending.empty()) {
        scriven::SimpleElementRef e = pending.back();
        pending.pop_back();
        check(e && !e->name.empty());
        ++elements;
        for (std::int32_t i = 0; i < e->ChildElements().Count() && i <= INT16_MAX; ++i)
            pending.push_back(e->ChildElements().Item(static_cast<std::int16_t>(i)));
    }
    check(elements <= size / 3 + 1);
    return 0;
}

#pragma once

// For the targets that read markup: libFuzzer's own mutations (with the tag dictionary) fifteen times in
// sixteen, and otherwise a start tag of the input, or one of a few that nest, written again many times over
// where it stands, with or without its end tags after the run, so that deep nesting is reached within the
// longer inputs these targets are given. Only the libFuzzer build has the mutator: the seeded runner calls
// the entry point alone.
#ifdef SCRIVEN_LIBFUZZER

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    if (random() % 16 != 0 || size >= maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    static const char* const kNesting[] = {
        "<b>",           "<div>", "<table><tr><td>", "<ul><li>", "<blockquote>",
        "<font size=2>", "<p>",   "<a href=x>",      "<pre>",    "<ol><li>x"};
    std::string tag = kNesting[random() % std::size(kNesting)];
    std::size_t at = size == 0 ? 0 : random() % size;
    // A start tag of the input itself, when there is one after the chosen place.
    std::size_t open = input.find('<', at);
    if (open != std::string_view::npos && random() % 2) {
        std::size_t close = input.find('>', open);
        if (close != std::string_view::npos && close - open < 64 && open + 1 < close &&
            input[open + 1] != '/') {
            tag = std::string(input.substr(open, close - open + 1));
            at = open;
        }
    }
    std::string end;
    if (random() % 2) {
        std::size_t nameEnd = tag.find_first_of(" >", 1);
        end = "</" + tag.substr(1, nameEnd - 1) + ">";
    }
    std::size_t room = maxSize - size;
    std::size_t most = room / (tag.size() + end.size());
    if (most == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    // Mostly a few levels more; one run in four as deep as the room allows, up to 50,000.
    std::size_t times = 1 + random() % std::min<std::size_t>(most, random() % 4 ? 100 : 50000);

    std::string out(input.substr(0, at));
    for (std::size_t i = 0; i < times; ++i)
        out += tag;
    std::string rest(input.substr(at));
    std::size_t cut = rest.empty() ? 0 : random() % (rest.size() + 1);
    out += rest.substr(0, cut);
    for (std::size_t i = 0; i < times && !end.empty(); ++i)
        out += end;
    out += rest.substr(cut);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}

#endif

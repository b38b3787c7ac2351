// Runs a fuzz target's entry point on every file of its seed corpus, then on inputs drawn from a fixed seed:
// random markup-like text (angle brackets, quotes, entities, line ends, Latin-1 and broken UTF-8 bytes),
// random bytes, cuts and splices of earlier inputs, and start tags nested up to 1,500 deep. The target
// itself checks its properties and aborts on a violation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const char* const kTokens[] = {
    "<", ">", "</", "/>", "=", "\"", "'", " ", "\r\n", "\n", "\t", "&", "&amp;", "&#233;", "&#x41;", "&nbsp;",
    "&lt;", ";", "<p>", "</p>", "<b>", "</b>", "<br>", "<table>", "<tr>", "<td>", "</td>", "<li>", "<pre>",
    "</pre>", "<!--", "-->", "<!DOCTYPE html>", "<body>", "</body>", "<head>", "<style>", "</style>",
    "<script>", "<img src=a.gif>", "<a href=\"x\">", "</a>", "<font face=Arial size=2>", "class=\"c\"",
    "style=\"width:10px\"", "HTTP/1.1 200 OK\r\n", "HTTP/1.0 100 Continue\r\n\r\n", "Content-Length: 5\r\n",
    "Content-length: 3\r\n", "Transfer-Encoding: chunked\r\n", "\r\n\r\n", "1a\r\n", "0\r\n\r\n", "<?xml?>",
    "<svContentID>", "</svContentID>", "<images>", "<image>", "</image>", "x", "abc", "\xE9", "\xC3\xA9",
    "\xC3", "\xFF", "\x80", "\x00", "0", "-", "9999999999",
};

std::string randomInput(std::mt19937& random, const std::vector<std::string>& earlier)
{
    std::string input;
    switch (random() % 5) {
    case 4: { // one start tag many times over, some text, and some of the end tags
        static const char* const kNesting[][2] = {
            {"<b>", "</b>"}, {"<div>", "</div>"}, {"<table><tr><td>", "</td></tr></table>"},
            {"<ul><li>", "</ul>"}, {"<blockquote>", "</blockquote>"}, {"<font size=2>", "</font>"},
        };
        const auto& tag = kNesting[random() % (sizeof kNesting / sizeof *kNesting)];
        std::size_t depth = random() % 1500;
        for (std::size_t i = 0; i < depth; ++i)
            input += tag[0];
        input += "text";
        for (std::size_t i = random() % (depth + 1); i > 0; --i)
            input += tag[1];
        break;
    }
    case 0: { // random bytes
        std::size_t n = random() % 512;
        for (std::size_t i = 0; i < n; ++i)
            input += static_cast<char>(random() % 256);
        break;
    }
    case 1: // splice of two earlier inputs
        if (earlier.size() >= 2) {
            const std::string& a = earlier[random() % earlier.size()];
            const std::string& b = earlier[random() % earlier.size()];
            input = a.substr(0, a.empty() ? 0 : random() % a.size()) + b.substr(b.empty() ? 0 : random() % b.size());
            break;
        }
        [[fallthrough]];
    default: { // tokens
        std::size_t n = random() % 200;
        for (std::size_t i = 0; i < n; ++i)
            input += kTokens[random() % (sizeof kTokens / sizeof *kTokens)];
        break;
    }
    }
    return input;
}

void run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// The seeds, in name order, so that a failing run names the same one each time; they are the first inputs
// that later ones are cut and spliced from.
std::vector<std::string> replayCorpus(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            seeds.push_back(entry.path());
    }
    std::sort(seeds.begin(), seeds.end());
    std::vector<std::string> inputs;
    for (const auto& seed : seeds) {
        std::printf("%s\n", seed.filename().c_str());
        std::fflush(stdout);
        std::ifstream file(seed, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        run(inputs.back());
    }
    std::printf("%zu seeds passed\n", inputs.size());
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    long runs = argc > 1 ? std::atol(argv[1]) : 3000;
    std::vector<std::string> earlier;
    if (argc > 2)
        earlier = replayCorpus(argv[2]);
    std::mt19937 random(20261218);
    for (long i = 0; i < runs; ++i) {
        std::string input = randomInput(random, earlier);
        run(input);
        if (earlier.size() < 64)
            earlier.push_back(std::move(input));
        else
            earlier[random() % earlier.size()] = std::move(input);
    }
    std::printf("%ld inputs passed\n", runs);
    return 0;
}

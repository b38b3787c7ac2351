// Runs a fuzz target's entry point on inputs drawn from a fixed seed: random markup-like text (angle
// brackets, quotes, entities, line ends, Latin-1 and broken UTF-8 bytes), random bytes, and cuts and splices
// of earlier inputs. The target itself checks its properties and aborts on a violation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    switch (random() % 4) {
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

} // namespace

int main(int argc, char** argv)
{
    long runs = argc > 1 ? std::atol(argv[1]) : 3000;
    std::mt19937 random(20261218);
    std::vector<std::string> earlier;
    for (long i = 0; i < runs; ++i) {
        std::string input = randomInput(random, earlier);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        if (earlier.size() < 64)
            earlier.push_back(std::move(input));
        else
            earlier[random() % earlier.size()] = std::move(input);
    }
    std::printf("%ld inputs passed\n", runs);
    return 0;
}

// The user lexicon on any file: its words are its lines without their blanks at either end, empty lines
// left out, each word a part of the file with no line feed in it; the list written back one word a line
// (CR LF, so that a word that ends in a CR keeps it) reads back as the same list; and a word added to any
// file (one that ends in the middle of a line too) reads back as the last word after all the words that were
// there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/runtime/Text.h"
#include "platform/spell/UserLexicon.h"
#include "platform/system/RawFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace scriven;
    using scriven::fuzz::check;
    static fuzz::ScratchFolder scratch;
    scratch.clear();

    std::vector<std::string_view> parts =
        fuzz::fields(std::string_view(reinterpret_cast<const char*>(data), size), 2);
    const std::string_view word = parts[0], file = parts[1];
    const std::string path = (scratch.path() / "lexicon" / "user.dic").string();
    check(readUserLexicon(path).empty());

    appendToUserLexicon(path, "first");
    check(readUserLexicon(path) == std::vector<std::string>{"first"});
    writeFileBytes(path, file);

    std::vector<std::string> words = readUserLexicon(path);
    std::string listed;
    std::size_t at = 0;
    for (const std::string& w : words) {
        check(!w.empty() && trim(w) == w);
        check(w.find('\n') == std::string::npos);
        at = file.find(w, at);
        check(at != std::string_view::npos);
        at += w.size();
        listed += w + "\r\n";
    }
    writeFileBytes(path, listed);
    check(readUserLexicon(path) == words);

    // A word as the spelling dialog adds one: trimmed and on one line.
    writeFileBytes(path, file);
    if (word.empty() || trim(word) != word || word.find_first_of("\r\n") != std::string_view::npos)
        return 0;
    appendToUserLexicon(path, word);
    words.emplace_back(word);
    check(readUserLexicon(path) == words);
    return 0;
}

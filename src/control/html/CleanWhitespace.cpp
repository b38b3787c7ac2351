#include "control/html/CleanWhitespace.h"

#include <string_view>

#include "control/html/ByteWords.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isWhitespace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Cleans the bytes of `s` from `from` to `to`, writing them over `s` from its start; the cleaned form is
// never longer than what it was made of. Returns the cleaned length. Eight bytes are taken at a time up to a
// byte that may need more than a copy: a control character, or a blank that a blank, a control character or
// a "<" follows. A false alarm is copied like any byte.
std::size_t collapse(std::string& s, std::size_t from, std::size_t to)
{
    char* p = s.data();
    std::size_t length = 0;
    std::size_t read = from;
    while (read < to) {
        if (read + 9 <= to) {
            std::uint64_t word = loadWord(p + read);
            std::uint64_t next = loadWord(p + read + 1);
            std::uint64_t blank = markEqual(word, ' ');
            std::uint64_t stops = markBelow(word, 0x20) | (blank & (markBelow(next, 0x21) | markEqual(next, '<')));
            std::size_t run = firstMarked(stops);
            // Until the first change the text is in place; a whole word may go where it lands before
            // anything unread.
            std::size_t gap = read - length;
            if (gap >= 8) {
                storeWord(p + length, word);
            } else if (gap > 0) {
                for (std::size_t i = 0; i < run; ++i)
                    p[length + i] = p[read + i];
            }
            read += run;
            length += run;
            if (run == 8)
                continue;
        }
        if (!isWhitespace(p[read])) {
            p[length++] = p[read++];
            continue;
        }
        while (read < to && isWhitespace(p[read]))
            ++read;
        if (read == to || !(p[read] == '<' && length > 0 && p[length - 1] == '>'))
            p[length++] = ' ';
    }
    return length;
}

} // namespace

std::string cleanWhitespace(std::string& s)
{
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return {};
    }
    s.resize(collapse(s, first, s.find_last_not_of(' ') + 1));
    return std::string(trim(s));
}

void cleanWhitespaceTrimmed(std::string& s)
{
    // Without the whitespace at its ends the text cleans to the trimmed form directly.
    std::size_t first = 0, last = s.size();
    while (first < last && isWhitespace(s[first]))
        ++first;
    while (last > first && isWhitespace(s[last - 1]))
        --last;
    s.resize(collapse(s, first, last));
}

} // namespace scriven

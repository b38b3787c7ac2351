#include "control/html/CleanWhitespace.h"

#include <cstring>
#include <string_view>

#include "platform/runtime/ByteWords.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isWhitespace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Cleans the bytes of `s` from `from` to `to`, writing them over `s` from its start; the cleaned form is
// never longer than what it was made of. Returns the cleaned length. Sixteen bytes are taken at a time up
// to a byte that may need more than a copy: a control character, a blank that a blank or a control
// character follows, or a blank between ">" and "<".
std::size_t collapse(std::string& s, std::size_t from, std::size_t to)
{
    char* p = s.data();
    std::size_t length = 0;
    std::size_t read = from;
    while (read < to) {
        if (read > 0 && read + 17 <= to) {
            Bytes16 bytes = load16(p + read);
            Bytes16 next = load16(p + read + 1);
            // Each byte's predecessor; at a blank that no whitespace follows it is no whitespace either, so
            // the text read serves for all but the first, which may lie where the cleaned text was written.
            // A blank first before a "<" is left to the byte-wise test.
            Bytes16 before = (load16(p + read - 1) & kAllButFirst) | Bytes16{'>'};
            auto stops = (bytes < 0x20) | ((bytes == ' ') & ((next <= 0x20) | ((before == '>') & (next == '<'))));
            // Until the first change the text is in place; a whole vector may go where it lands before
            // anything unread.
            std::size_t gap = read - length;
            if (gap >= 16)
                store16(p + length, bytes);
            // Without a stop the next position does not wait for the search.
            if (!anyByteSet(stops)) {
                if (gap > 0 && gap < 16)
                    std::memmove(p + length, p + read, 16);
                read += 16;
                length += 16;
                continue;
            }
            std::size_t run = firstByteSet(stops);
            if (gap > 0 && gap < 16) {
                for (std::size_t i = 0; i < run; ++i)
                    p[length + i] = p[read + i];
            }
            read += run;
            length += run;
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

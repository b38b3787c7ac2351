// `formatHTML` and `cleanWhitespace` on any text. The cleaner keeps every other character in its order and
// leaves one blank for each run of blanks, tabs and line ends inside the text, none between two tags, and
// nothing to clean after it. The formatter writes only CR LF line ends and no character it encodes, leaves
// its argument holding the cleaned text, turns a text without tags into one paragraph, and its output,
// formatted again and again, settles by the third time. Where no tag holds a quoted value or a design-time
// attribute, the output holds every closed tag and all text of the input, in order, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "NestingMutator.h"
#include "control/html/CleanWhitespace.h"
#include "control/html/FormatHTML.h"
#include "platform/runtime/Text.h"

namespace {

using scriven::fuzz::check;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string withoutBlanks(std::string_view s)
{
    std::string kept;
    for (char c : s) {
        if (!isBlank(c))
            kept += c;
    }
    return kept;
}

// The blanks that cleaning keeps: one for each run inside the text, except a run between ">" and "<".
std::size_t keptBlanks(std::string_view s)
{
    std::size_t count = 0;
    char before = 0; // the last character that is not blank
    bool seen = false, inRun = false;
    for (char c : s) {
        if (isBlank(c)) {
            inRun = seen;
            continue;
        }
        seen = true;
        if (inRun && !(before == '>' && c == '<'))
            ++count;
        inRun = false;
        before = c;
    }
    return count;
}

void checkCleaned(const std::string& input)
{
    std::string s = input;
    const std::string cleaned = scriven::cleanWhitespace(s);
    check(withoutBlanks(cleaned) == withoutBlanks(input));
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        char c = cleaned[i];
        check(c != '\t' && c != '\r' && c != '\n');
        if (c != ' ')
            continue;
        ++blanks;
        check(i > 0 && i + 1 < cleaned.size() && cleaned[i + 1] != ' ');
        check(!(cleaned[i - 1] == '>' && cleaned[i + 1] == '<'));
    }
    check(blanks == keptBlanks(input));
    // The argument keeps the cleaned text with at most one blank at either end.
    std::size_t lead = s.starts_with(' ') ? 1 : 0;
    check(s.size() >= cleaned.size() + lead && s.size() <= cleaned.size() + lead + 1);
    check(s.compare(lead, cleaned.size(), cleaned) == 0);
    for (std::size_t i = lead + cleaned.size(); i < s.size(); ++i)
        check(s[i] == ' ');
    std::string again = cleaned;
    check(scriven::cleanWhitespace(again) == cleaned && again == cleaned);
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

// U+00A2..U+00FF but the soft hyphen, as the two UTF-8 bytes that hold them.
bool isEncoded(unsigned char lead, unsigned char trail)
{
    return (trail & 0xC0) == 0x80 && (lead == 0xC3 || (lead == 0xC2 && trail >= 0xA2 && trail != 0xAD));
}

void checkEncoded(const std::string& out)
{
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        check(!isEncoded(static_cast<unsigned char>(out[i]), static_cast<unsigned char>(out[i + 1])));
}

std::string encoded(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto lead = static_cast<unsigned char>(s[i]);
        auto trail = static_cast<unsigned char>(i + 1 < s.size() ? s[i + 1] : 0);
        if (!isEncoded(lead, trail)) {
            out += s[i];
            continue;
        }
        out += "&#" + std::to_string(((lead & 0x1Fu) << 6) | (trail & 0x3Fu)) + ";";
        ++i;
    }
    return out;
}

// "&#N;" for N in 162..255 back to its character, so that texts compare whether or not they were encoded.
std::string decoded(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "&#") == 0 && i + 5 < s.size() && s[i + 5] == ';') {
            std::string_view digits = s.substr(i + 2, 3);
            if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
                unsigned code = static_cast<unsigned>(std::stoi(std::string(digits)));
                if (code >= 0xA2 && code <= 0xFF && code != 0xAD) {
                    scriven::appendChar(out, static_cast<char32_t>(code));
                    i += 5;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

// A text as the formatter's layout leaves it alone: without blanks and line ends, in lower case, decoded.
std::string content(std::string_view s) { return withoutBlanks(scriven::lowerCase(decoded(s))); }

// What the formatter keeps of a cleaned text whose tags hold no quoted value: every tag that is closed and
// the text between tags, the run after the last tag in a paragraph, and nothing of a tag left unfinished
// (a "<" inside a tag starts it anew). A comment is one tag up to its "-->".
std::string kept(std::string_view cleaned)
{
    std::string out;
    std::size_t runStart = 0, tagStart = std::string_view::npos;
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        if (cleaned[i] == '<') {
            if (tagStart == std::string_view::npos)
                out.append(cleaned.substr(runStart, i - runStart));
            tagStart = i;
            if (cleaned.compare(i, 4, "<!--") != 0)
                continue;
            std::size_t close = cleaned.find("-->", i + 4);
            if (close == std::string_view::npos)
                break;
            out.append(cleaned.substr(i, close + 3 - i));
            tagStart = std::string_view::npos;
            i = close + 2;
            runStart = i + 1;
        } else if (cleaned[i] == '>' && tagStart != std::string_view::npos) {
            out.append(cleaned.substr(tagStart, i + 1 - tagStart));
            tagStart = std::string_view::npos;
            runStart = i + 1;
        }
    }
    if (tagStart == std::string_view::npos && !withoutBlanks(cleaned.substr(runStart)).empty())
        out.append("<p>").append(cleaned.substr(runStart)).append("</p>");
    return out;
}

bool hasQuotedValueOrDesignTimeAttribute(std::string_view s)
{
    return s.find("=\"") != std::string_view::npos || s.find("='") != std::string_view::npos ||
           scriven::lowerCase(s).find("designtime") != std::string::npos;
}

std::string format(std::string html)
{
    std::string out = scriven::formatHTML(html);
    checkLineEnds(out);
    checkEncoded(out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkCleaned(input);

    std::string html = input;
    const std::string formatted = scriven::formatHTML(html);
    std::string cleaned = input;
    check(html == scriven::cleanWhitespace(cleaned));
    checkLineEnds(formatted);
    checkEncoded(formatted);
    if (input.find('<') == std::string::npos)
        check(formatted == (html.empty() ? "" : encoded("<p>" + html + "</p>")));
    // The layout adds line ends and indentation and lowers the names, but loses and adds nothing else.
    if (!hasQuotedValueOrDesignTimeAttribute(input))
        check(content(formatted) == content(kept(html)));

    // The content getter formats what was formatted already; the third time the layout has settled.
    const std::string thrice = format(format(formatted));
    check(format(thrice) == thrice);
    return 0;
}

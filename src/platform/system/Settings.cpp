#include "platform/system/Settings.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/system/FileError.h"
#include "platform/system/Lines.h"
#include "platform/system/RawFile.h"

namespace scriven {

namespace {

// The file, one line each:
//   [section]
//   key=value
// with "%", "[", "]", "=" and control characters written as "%" and two hexadecimal digits, so that any
// text stays on its line and in its place.

struct Section {
    std::string name;
    // Key and value, unescaped, in file order. Duplicate keys are kept, and lookups take the first
    // match.
    std::vector<std::pair<std::string, std::string>> entries;
};

constexpr char kHex[] = "0123456789ABCDEF";

std::string escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        unsigned char b = static_cast<unsigned char>(ch);
        // "a=b" becomes "a%3Db": "=" is 0x3D, so the digits are kHex[3] and kHex[13]. The test
        // uses the unsigned byte because a plain char may be negative from 0x80 up, which would
        // put UTF-8 bytes below 0x20.
        if (b < 0x20 || b == 0x7F || ch == '%' || ch == '[' || ch == ']' || ch == '=') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
            continue;
        }
        out += ch;
    }
    return out;
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// Reverses escape() and also takes lower-case digits; gives nothing when a "%" lacks two
// hexadecimal digits after it.
std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2 and fails at i = 0, while "%41"
        // has size 3 and gives "A".
        if (i + 2 >= text.size())
            return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Stops on the second digit; the loop's own increment then passes it.
        i += 2;
    }
    return out;
}

[[noreturn]] void damaged(const std::string& path, std::size_t line)
{
    throw RuntimeError(err::PathFileAccessError,
                       "Damaged settings file " + path + " (line " + std::to_string(line) + ")", path);
}

// Throws at the first line it cannot read, so a caller gets either the complete content or none.
// saveSetting relies on this to leave a damaged file alone.
std::vector<Section> parse(std::string_view bytes, const std::string& path)
{
    std::vector<Section> sections;
    std::size_t lineNumber = 0;
    for (std::string_view line : splitLines(bytes)) {
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            std::optional<std::string> name;
            if (line.back() == ']' && line.size() >= 2)
                name = unescape(line.substr(1, line.size() - 2));
            if (!name)
                damaged(path, lineNumber);
            // A repeated section header starts a second entry; findSection then gives the first of
            // them.
            sections.push_back({std::move(*name), {}});
            continue;
        }
        // The first "=" divides the line, as escape() leaves none in a key. A key ahead of any
        // section header has nowhere to go and counts as damage.
        std::size_t equals = line.find('=');
        if (sections.empty() || equals == std::string_view::npos)
            damaged(path, lineNumber);
        std::optional<std::string> key = unescape(line.substr(0, equals));
        std::optional<std::string> value = unescape(line.substr(equals + 1));
        if (!key || !value)
            damaged(path, lineNumber);
        sections.back().entries.emplace_back(std::move(*key), std::move(*value));
    }
    return sections;
}

std::string serialize(const std::vector<Section>& sections)
{
    std::string bytes;
    for (const Section& section : sections) {
        bytes += '[';
        bytes += escape(section.name);
        bytes += "]\n";
        for (const auto& [key, value] : section.entries) {
            bytes += escape(key);
            bytes += '=';
            bytes += escape(value);
            bytes += '\n';
        }
    }
    return bytes;
}

std::vector<Section> load(const std::string& path)
{
    // A missing file counts as no settings yet, so a first save starts from an empty list.
    std::optional<std::string> bytes = readFileBytesIfPresent(path);
    return bytes ? parse(*bytes, path) : std::vector<Section>{};
}

// The pointer leads into the vector and is good only until a section is added. Null when no name
// matches.
Section* findSection(std::vector<Section>& sections, std::string_view name)
{
    for (Section& section : sections) {
        if (equalsIgnoringCase(section.name, name))
            return &section;
    }
    return nullptr;
}

} // namespace

std::string settingsPath(const HostFolders& folders, std::string_view app)
{
    if (app.empty())
        throw RuntimeError(err::InvalidProcedureCall, "Settings");
    // The application name becomes a file name: only letters, digits, "-" and "_" stay as they are.
    std::string name;
    // Lower case first, so that spellings differing only in case share one file: "My App" gives
    // "my%20app.ini".
    for (char ch : lowerCase(app)) {
        unsigned char b = static_cast<unsigned char>(ch);
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
        if (plain) {
            name += ch;
            continue;
        }
        name += '%';
        name += kHex[b >> 4];
        name += kHex[b & 15];
    }
    return folders.config + "/" + name + ".ini";
}

std::string getSetting(const HostFolders& folders, std::string_view app, std::string_view section,
                       std::string_view key, std::string_view defaultValue)
{
    std::vector<Section> sections = load(settingsPath(folders, app));
    Section* found = findSection(sections, section);
    if (!found)
        return std::string(defaultValue);
    for (const auto& [name, value] : found->entries) {
        if (equalsIgnoringCase(name, key))
            return value;
    }
    return std::string(defaultValue);
}

void saveSetting(const HostFolders& folders, std::string_view app, std::string_view section,
                 std::string_view key, std::string_view value)
{
    std::string path = settingsPath(folders, app);
    // Loaded before anything is written: a damaged file throws here and stays as it was.
    std::vector<Section> sections = load(path);
    Section* target = findSection(sections, section);
    if (!target) {
        sections.push_back({std::string(section), {}});
        // Taken after the push_back, which may move the sections to new memory.
        target = &sections.back();
    }
    bool replaced = false;
    for (auto& [name, stored] : target->entries) {
        if (equalsIgnoringCase(name, key)) {
            // Only the value changes; the key keeps the spelling it was first saved with.
            stored = value;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        target->entries.emplace_back(std::string(key), std::string(value));

    makeFolders(folders.config);
    // Written in the same folder as the target, because a rename replaces a file in one step only
    // within one file system.
    std::string fresh = writeTemporaryFile(folders.config, ".settings-", serialize(sections));
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        // Saved before the unlink, which may set errno itself.
        int error = errno;
        ::unlink(fresh.c_str());
        raiseFileError(error, path);
    }
}

} // namespace scriven

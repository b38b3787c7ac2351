// The settings store on any file: reading it either refuses it as damaged (error 75), and then a save
// refuses it too and leaves every byte of it as it was, or reads it, and then a save of any section, key and
// value reads back that value, changes no other value the file held, leaves no file but the settings file
// behind, writes only lines that read back, and saving the same again changes no byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/system/HostFolders.h"
#include "platform/system/RawFile.h"
#include "platform/system/Settings.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

constexpr std::string_view kApp = "Fuzz App";
constexpr std::string_view kAbsent = "\x01(absent)";

// The value, or nothing when the store refuses the file as damaged.
std::optional<std::string> read(const HostFolders& folders, std::string_view section, std::string_view key)
{
    try {
        return getSetting(folders, kApp, section, key, kAbsent);
    } catch (const RuntimeError& error) {
        check(error.number() == err::PathFileAccessError);
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchFolder scratch;
    scratch.clear();
    const HostFolders folders(scratch.path() / "state", scratch.path().string(), scratch.path() / "tmp");
    const std::string path = settingsPath(folders, kApp);

    // The file, the section, key and value saved, and a second section and key read before and after.
    std::vector<std::string_view> parts =
        fuzz::fields(std::string_view(reinterpret_cast<const char*>(data), size), 6);
    const std::string_view file = parts[5], section = parts[0], key = parts[1], value = parts[2];
    const std::string_view otherSection = parts[3], otherKey = parts[4];
    writeFileBytes(path, file);

    std::optional<std::string> before = read(folders, otherSection, otherKey);
    if (!before) {
        bool refused = false;
        try {
            saveSetting(folders, kApp, section, key, value);
        } catch (const RuntimeError& error) {
            refused = error.number() == err::PathFileAccessError;
        }
        check(refused);
        check(readFileBytes(path) == file);
        check(scratch.names().size() == 1);
        return 0;
    }

    saveSetting(folders, kApp, section, key, value);
    check(read(folders, section, key) == std::string(value));
    bool same = equalsIgnoringCase(section, otherSection) && equalsIgnoringCase(key, otherKey);
    check(same || read(folders, otherSection, otherKey) == before);
    check(scratch.names().size() == 1);

    // The lines written: a section name in brackets or a key and its value, with no control byte left.
    const std::string written = readFileBytes(path);
    check(written.empty() || written.back() == '\n');
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t end = written.find('\n', start);
        std::string_view line(written.data() + start, end - start);
        check(!line.empty());
        check((line.front() == '[' && line.back() == ']') || line.find('=') != std::string_view::npos);
        for (char c : line)
            check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        start = end + 1;
    }

    saveSetting(folders, kApp, section, key, value);
    check(readFileBytes(path) == written);
    return 0;
}

#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace scriven::fuzz {

// A property of the target does not hold: stop here, so that the fuzzer keeps the input that broke it.
inline void check(bool holds)
{
    if (!holds)
        std::abort();
}

// The input cut into `count` fields at its first byte, which is the separator and no part of any field:
// the input picks a byte its fields do not need, so that every byte value reaches some field. Fields the
// input does not reach are empty; the last one keeps the rest, separators and all.
inline std::vector<std::string_view> fields(std::string_view input, std::size_t count)
{
    std::vector<std::string_view> out(count);
    if (input.empty())
        return out;
    char separator = input[0];
    input.remove_prefix(1);
    for (std::size_t i = 0; i + 1 < count && !input.empty(); ++i) {
        std::size_t end = input.find(separator);
        out[i] = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    out[count - 1] = input;
    return out;
}

// A folder of the process's own under the temporary folder, emptied before each input and removed at
// exit, for the targets that read files.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "scriven-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Empty again, the folder itself kept.
    void clear()
    {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename().string());
        return out;
    }

private:
    std::filesystem::path path_;
};

} // namespace scriven::fuzz

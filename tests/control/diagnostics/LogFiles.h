#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace scriven {

inline std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of the folder (the debug logs a test made) joined in the order of their names; "" when the
// folder does not exist.
inline std::string bytesOfAll(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        files.insert(entry.path());
    std::string all;
    for (const auto& file : files)
        all += bytesOf(file);
    return all;
}

} // namespace scriven

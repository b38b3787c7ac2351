#pragma once

#include <string_view>

namespace scriven {

// The program's version and title, as message boxes and the about dialog show them.
struct App {
    static constexpr int Major = 2;
    static constexpr int Minor = 1;
    static constexpr int Revision = 273;
    static constexpr std::string_view Title = "Scriven2";
};

} // namespace scriven

#pragma once

#include <string_view>

namespace scriven {

// The program's version and title.
struct App {
    static constexpr int major = 2;
    static constexpr int minor = 1;
    static constexpr int revision = 273;
    static constexpr std::string_view title = "Scriven2";
};

} // namespace scriven

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scriven {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Natural sizes of pictures the program knows (a local file, a preview it fetched), by the address an IMG
// names them with. The picture layer and tests fill it; IMG sizes fall back to it.
class ImageSizes {
public:
    void set(std::string address, PixelSize size) { sizes_[std::move(address)] = size; }
    void remove(std::string_view address);
    std::optional<PixelSize> find(std::string_view address) const;

private:
    std::map<std::string, PixelSize, std::less<>> sizes_;
};

} // namespace scriven

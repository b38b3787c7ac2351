#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scriven {

class Element;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Natural sizes of pictures the program knows (fetched for the document, a preview it fetched), by the
// address an IMG names them with. IMG sizes fall back to it.
class ImageSizes {
public:
    void set(std::string address, PixelSize size) { sizes_[std::move(address)] = size; }
    void remove(std::string_view address);
    std::optional<PixelSize> find(std::string_view address) const;

    // Hears the `src`, as written, of every IMG that enters the document; nobody listens by default.
    void setArrivalListener(std::function<void(std::string_view source)> listener)
    {
        arrival_ = std::move(listener);
    }
    // For the tree: an element has entered the document (the document's count of what arrives calls it
    // for each).
    void noteArrival(const Element& element) const;

private:
    std::map<std::string, PixelSize, std::less<>> sizes_;
    std::function<void(std::string_view)> arrival_;
};

} // namespace scriven

/*
 * Finds and erases stored sizes by string_view, which std::less<> compares without building a
 * std::string key; an unknown address changes nothing.
 */
#include "platform/dom/ImageSizes.h"

namespace scriven {

void ImageSizes::remove(std::string_view address)
{
    if (auto it = sizes_.find(address); it != sizes_.end())
        sizes_.erase(it);
}

std::optional<PixelSize> ImageSizes::find(std::string_view address) const
{
    auto it = sizes_.find(address);
    if (it == sizes_.end())
        return std::nullopt;
    return it->second;
}

} // namespace scriven

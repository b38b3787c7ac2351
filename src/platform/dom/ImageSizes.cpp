#include "platform/dom/ImageSizes.h"

#include "platform/dom/Element.h"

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

void ImageSizes::noteArrival(const Element& element) const
{
    if (!arrival_ || !element.is("IMG"))
        return;
    if (auto source = element.getAttribute("src"); source && !source->empty())
        arrival_(*source);
}

} // namespace scriven

#include "platform/dom/ImageSizes.h"

#include <vector>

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

void ImageSizes::noteArrival(const Node& node) const
{
    if (!arrival_)
        return;
    // A list, not recursion: nesting depth never exhausts the stack.
    std::vector<const Node*> pending{&node};
    while (!pending.empty()) {
        const Node* next = pending.back();
        pending.pop_back();
        if (next->isElement() && static_cast<const Element&>(*next).is("IMG")) {
            if (auto source = static_cast<const Element&>(*next).getAttribute("src"); source && !source->empty())
                arrival_(*source);
        }
        for (const auto& child : next->childNodes())
            pending.push_back(child.get());
    }
}

} // namespace scriven

#include "net/SimpleElement.h"

namespace scriven {

SimpleElement::~SimpleElement()
{
    // Freed one by one: a deeply nested reply would otherwise be freed by a recursion as deep as the tree.
    std::vector<SimpleElementRef> pending = std::move(children_.items_);
    while (!pending.empty()) {
        SimpleElementRef element = std::move(pending.back());
        pending.pop_back();
        if (!element || element.use_count() > 1)
            continue;
        for (auto& child : element->children_.items_)
            pending.push_back(std::move(child));
        element->children_.items_.clear();
    }
}

} // namespace scriven

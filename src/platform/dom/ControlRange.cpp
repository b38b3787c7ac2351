#include "platform/dom/ControlRange.h"

#include <unordered_set>

#include "platform/dom/Document.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

ControlRange::ControlRange(std::shared_ptr<Document> document, std::vector<std::shared_ptr<Element>> items)
    : document_(std::move(document)), items_(std::move(items))
{
}

void ControlRange::select() { document_->selection().setControls(items_); }

void ControlRange::scrollIntoView(bool alignToTop)
{
    if (!items_.empty())
        items_.front()->scrollIntoView(alignToTop);
}

std::shared_ptr<Element> ControlRange::item(int index) const
{
    if (index < 0 || index >= length())
        throw RuntimeError(err::SubscriptOutOfRange);
    return items_[static_cast<std::size_t>(index)];
}

void ControlRange::add(std::shared_ptr<Element> element)
{
    if (!element)
        throw RuntimeError(err::InvalidProcedureCall);
    items_.push_back(std::move(element));
}

std::shared_ptr<Element> ControlRange::commonParentElement() const
{
    if (items_.empty())
        throw RuntimeError(err::ObjectNotSet);
    if (items_.size() == 1)
        return items_.front();
    std::unordered_set<const Node*> ancestors;
    for (const Node* node = items_.front()->parentNode(); node; node = node->parentNode())
        ancestors.insert(node);
    std::shared_ptr<Element> common = items_.front()->parentElement();
    for (std::size_t i = 1; i < items_.size() && common; ++i) {
        Node* node = items_[i]->parentNode();
        while (node && !ancestors.count(node))
            node = node->parentNode();
        if (!node || !node->isElement())
            return nullptr;
        if (node != common.get() && common->contains(*node))
            continue;
        common = std::static_pointer_cast<Element>(node->shared_from_this());
    }
    return common;
}

bool ControlRange::isEqual(const Range& other) const
{
    const auto* range = dynamic_cast<const ControlRange*>(&other);
    return range && range->items_ == items_;
}

} // namespace scriven

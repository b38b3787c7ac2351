#include "platform/display/DocumentPicture.h"

#include <unordered_set>

#include "platform/dom/Element.h"

namespace scriven {

using nlohmann::json;

std::size_t utf16Length(std::string_view text, std::size_t bytes)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::size_t byteOffsetOfUtf16(std::string_view text, std::size_t units)
{
    std::size_t i = 0;
    while (i < text.size() && units > 0) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        std::size_t counts = byte >= 0xF0 ? 2 : 1;
        if (counts > units)
            break;
        units -= counts;
        i = std::min(text.size(), i + length);
    }
    return i;
}

DocumentPicture::DocumentPicture(std::shared_ptr<Document> document) : document_(std::move(document))
{
    document_->setNodeObserver([this](const Node& node) {
        if (&node == document_.get())
            reloaded_ = true;
        else if (!reloaded_)
            dirty_.push_back(node.weak_from_this());
    });
}

DocumentPicture::~DocumentPicture() { document_->setNodeObserver(nullptr); }

std::uint64_t DocumentPicture::idOf(const Node& node) const
{
    auto found = ids_.find(&node);
    return found == ids_.end() ? 0 : found->second;
}

std::shared_ptr<Node> DocumentPicture::node(std::uint64_t id) const
{
    auto found = entries_.find(id);
    if (found == entries_.end() || !inDocument(*found->second.node))
        return nullptr;
    return found->second.node;
}

bool DocumentPicture::inDocument(const Node& node) const { return node.ownerDocument() == document_.get(); }

json DocumentPicture::write(Node& node, bool whole)
{
    auto [at, fresh] = ids_.try_emplace(&node, 0);
    if (fresh) {
        at->second = ++lastId_;
        entries_[at->second].node = node.shared_from_this();
    } else if (!whole) {
        return at->second;
    }
    std::uint64_t id = at->second;
    switch (node.kind()) {
    case NodeKind::Text:
        return json{{"i", id}, {"t", node.data()}};
    case NodeKind::Element:
        return writeElement(entries_[id], id, true);
    default:
        return json{{"i", id}, {"m", node.data()}};
    }
}

json DocumentPicture::attributesOf(const Element& element)
{
    json attributes = json::array();
    for (const Attribute& attribute : element.attributes())
        attributes.push_back(json::array({std::string(attribute.name), std::string(attribute.value)}));
    return attributes;
}

namespace {

std::uint64_t writtenId(const json& written)
{
    return written.is_number() ? written.get<std::uint64_t>() : written["i"].get<std::uint64_t>();
}

} // namespace

json DocumentPicture::writeElement(Entry& entry, std::uint64_t id, bool whole)
{
    auto& element = static_cast<Element&>(*entry.node);
    std::vector<std::uint64_t> now;
    std::vector<const Node*> nodes;
    json children = json::array();
    for (const auto& child : element.childNodes()) {
        json written = write(*child, whole);
        now.push_back(writtenId(written));
        nodes.push_back(child.get());
        children.push_back(std::move(written));
    }
    // `write` may have grown the table, so the entry is found again.
    Entry& written = entries_[id];
    written.children = std::move(now);
    written.childNodes = std::move(nodes);
    return json{{"i", id}, {"n", element.tagName()}, {"a", attributesOf(element)}, {"c", std::move(children)}};
}

json DocumentPicture::spliceElement(std::uint64_t id, std::vector<std::uint64_t>& removed)
{
    Entry& entry = entries_[id];
    auto& element = static_cast<Element&>(*entry.node);
    const auto& children = element.childNodes();
    // The children before and after the change are the same nodes as before: an edit in a long list sends
    // what changed, not the list.
    const std::size_t oldSize = entry.childNodes.size();
    const std::size_t newSize = children.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && entry.childNodes[head] == children[head].get())
        ++head;
    std::size_t tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           entry.childNodes[oldSize - 1 - tail] == children[newSize - 1 - tail].get())
        ++tail;
    std::vector<std::uint64_t> before(entry.children.begin() + static_cast<std::ptrdiff_t>(head),
                                      entry.children.end() - static_cast<std::ptrdiff_t>(tail));
    std::vector<std::uint64_t> now;
    std::vector<const Node*> nodes;
    json inserted = json::array();
    for (std::size_t i = head; i < newSize - tail; ++i) {
        json written = write(*children[i], false);
        now.push_back(writtenId(written));
        nodes.push_back(children[i].get());
        inserted.push_back(std::move(written));
    }
    std::unordered_set<std::uint64_t> kept(now.begin(), now.end());
    for (std::uint64_t old : before) {
        if (!kept.count(old))
            removed.push_back(old);
    }
    Entry& again = entries_[id];
    auto from = static_cast<std::ptrdiff_t>(head);
    auto to = static_cast<std::ptrdiff_t>(oldSize - tail);
    again.children.erase(again.children.begin() + from, again.children.begin() + to);
    again.children.insert(again.children.begin() + from, now.begin(), now.end());
    again.childNodes.erase(again.childNodes.begin() + from, again.childNodes.begin() + to);
    again.childNodes.insert(again.childNodes.begin() + from, nodes.begin(), nodes.end());
    // Named by ids, not places: a child that moved here from another element may have left that one's
    // list in the view already, whichever element's change comes first.
    json dropped = json::array();
    for (std::uint64_t old : before)
        dropped.push_back(old);
    json next = tail > 0 ? json(again.children[head + now.size()]) : json();
    return json{{"i", id},
                {"n", element.tagName()},
                {"a", attributesOf(element)},
                {"del", std::move(dropped)},
                {"ins", std::move(inserted)},
                {"before", std::move(next)}};
}

json DocumentPicture::whole()
{
    dirty_.clear();
    reloaded_ = false;
    std::shared_ptr<Element> root = document_->documentElement();
    return json{{"root", root ? write(*root, true) : json()}};
}

void DocumentPicture::forget(std::uint64_t id, json& gone)
{
    auto found = entries_.find(id);
    if (found == entries_.end())
        return;
    std::vector<std::uint64_t> children = std::move(found->second.children);
    ids_.erase(found->second.node.get());
    entries_.erase(found);
    gone.push_back(id);
    for (std::uint64_t child : children)
        forget(child, gone);
}

json DocumentPicture::changes()
{
    if (reloaded_) {
        ids_.clear();
        entries_.clear();
        return whole();
    }
    if (dirty_.empty())
        return json();
    std::vector<std::weak_ptr<const Node>> dirty = std::move(dirty_);
    dirty_.clear();
    json nodes = json::array();
    std::vector<std::uint64_t> removed;
    std::unordered_set<std::uint64_t> done;
    for (const auto& weak : dirty) {
        std::shared_ptr<const Node> changed = weak.lock();
        if (!changed || !inDocument(*changed))
            continue;
        std::uint64_t id = idOf(*changed);
        if (id == 0 || !done.insert(id).second)
            continue;
        if (changed->isElement())
            nodes.push_back(spliceElement(id, removed));
        else
            nodes.push_back(json{{"i", id}, {changed->isText() ? "t" : "m", changed->data()}});
    }
    json gone = json::array();
    for (std::uint64_t id : removed) {
        auto found = entries_.find(id);
        if (found != entries_.end() && !inDocument(*found->second.node))
            forget(id, gone);
    }
    if (nodes.empty() && gone.empty())
        return json();
    return json{{"nodes", std::move(nodes)}, {"gone", std::move(gone)}};
}

std::optional<json> DocumentPicture::viewPoint(const DomPoint& point) const
{
    if (!point.container)
        return std::nullopt;
    std::uint64_t id = idOf(*point.container);
    if (id == 0)
        return std::nullopt;
    std::size_t offset = point.container->isText() ? utf16Length(point.container->data(), point.offset) : point.offset;
    return json{{"i", id}, {"o", offset}};
}

std::optional<DomPoint> DocumentPicture::modelPoint(std::uint64_t id, std::size_t offset) const
{
    std::shared_ptr<Node> container = node(id);
    if (!container)
        return std::nullopt;
    if (container->isText())
        return DomPoint{container, byteOffsetOfUtf16(container->data(), offset)};
    if (offset > container->childCount())
        return std::nullopt;
    return DomPoint{container, offset};
}

} // namespace scriven

#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/dom/Document.h"

namespace scriven {

// The part of the picture that shows one document: its tree with an id for every node, sent whole once,
// then as the nodes that changed. It hears of changes from the document's node observer, so a change costs
// what it touched, whatever the document's size.
//
// A node is written as {"i": id, "t": text} (a text), {"i": id, "m": text} (a comment) or {"i": id, "n": tag,
// "a": [[name, value]...], "c": [child...]} (an element); a node the view already has is written as its id
// alone, wherever it now stands.
class DocumentPicture {
public:
    explicit DocumentPicture(std::shared_ptr<Document> document);
    ~DocumentPicture();
    DocumentPicture(const DocumentPicture&) = delete;
    DocumentPicture& operator=(const DocumentPicture&) = delete;

    // {"root": the document element, whole}. Every node is written out, with the ids already given kept.
    nlohmann::json whole();
    // What changed since the last look: {"nodes": [node...], "gone": [id...]} with the changed texts and
    // elements (an element with its attributes and its children as they are now), or {"root": ...} after
    // a load; nothing when nothing changed.
    nlohmann::json changes();
    bool changed() const { return reloaded_ || !dirty_.empty(); }

    // The id of a node the view was given, 0 for one it was not.
    std::uint64_t idOf(const Node& node) const;
    // The node with that id while the document holds it, else nullptr.
    std::shared_ptr<Node> node(std::uint64_t id) const;

    // A point as the view counts it (an offset in a text counts UTF-16 units) and back; nullopt for a point
    // the view was not given.
    std::optional<nlohmann::json> viewPoint(const DomPoint& point) const;
    std::optional<DomPoint> modelPoint(std::uint64_t id, std::size_t offset) const;

private:
    struct Entry {
        std::shared_ptr<Node> node;     // held, so that no other node takes its address while it has an id
        std::vector<std::uint64_t> children;
        std::vector<const Node*> childNodes; // the same children, to find quickly where a change begins and ends
    };
    nlohmann::json write(Node& node, bool whole);
    nlohmann::json writeElement(Entry& entry, std::uint64_t id, bool whole);
    // A known element that changed: its attributes and the stretch of its children that changed, as the
    // children the view drops there, what it puts in their place and the child they go before (none: at
    // the end).
    nlohmann::json spliceElement(std::uint64_t id, std::vector<std::uint64_t>& removed);
    static nlohmann::json attributesOf(const Element& element);
    void forget(std::uint64_t id, nlohmann::json& gone);
    bool inDocument(const Node& node) const;

    std::shared_ptr<Document> document_;
    std::unordered_map<const Node*, std::uint64_t> ids_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t lastId_ = 0;
    std::vector<std::weak_ptr<const Node>> dirty_;
    bool reloaded_ = false;
};

// Offsets in a UTF-8 text and in its UTF-16 form.
std::size_t utf16Length(std::string_view text, std::size_t bytes);
std::size_t byteOffsetOfUtf16(std::string_view text, std::size_t units);

} // namespace scriven

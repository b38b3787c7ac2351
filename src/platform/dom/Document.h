#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dom/BodyText.h"
#include "platform/dom/Element.h"
#include "platform/dom/ImageSizes.h"
#include "platform/dom/Node.h"
#include "platform/dom/Selection.h"
#include "platform/dom/TreeChange.h"

namespace scriven {

class TextRange;

// What puts content into a range as an editor does, while the document is edited on a surface: blocks
// split the paragraph they land in, and the change is one step of the surface's undo history.
class ContentEditor {
public:
    virtual ~ContentEditor() = default;
    // Replaces what the range holds by the nodes; returns the point just after them. With `selectAfter`
    // the caret goes there too.
    virtual DomPoint replaceContent(const PointRange& range, std::vector<std::shared_ptr<Node>> nodes,
                                    bool selectAfter) = 0;
};

// The document's window: nothing is drawn, so scrolling is only remembered.
class DocumentWindow {
public:
    void scrollTo(int x, int y)
    {
        scrollX_ = x;
        scrollY_ = y;
    }
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }

private:
    int scrollX_ = 0;
    int scrollY_ = 0;
};

// What was last asked to scroll into view: an element, or a text range (its positions).
struct ScrollRequest {
    std::shared_ptr<Element> element;
    std::size_t rangeStart = 0;
    std::size_t rangeEnd = 0;
    bool alignToTop = true;
};

// An HTML document. No script in it ever runs. It is the one node not made by makeNode (it may be made by
// std::make_shared or held as it is), so it keeps a weak pointer to itself.
class Document : public ParentNode, public std::enable_shared_from_this<Document> {
public:
    using Node::shared_from_this;
    using Node::weak_from_this;

    // An empty document (HTML, HEAD, BODY), as after navigating to "about:blank".
    static std::shared_ptr<Document> create();
    Document();

    // Replaces the whole document by what the text parses to (a body fragment is a document too).
    void load(std::string_view html);
    // The whole document as markup, head included.
    std::string documentHTML() const;

    std::shared_ptr<Element> documentElement() const;
    std::shared_ptr<Element> head() const;
    std::shared_ptr<Element> body() const;

    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }
    // A text range over the whole body.
    std::shared_ptr<TextRange> createTextRange();

    ElementCollection all() const;
    // Whether `all.tags(tagName)` would find any: known without a walk, however large the document.
    bool holdsElementTagged(std::string_view tagName) const;
    std::shared_ptr<Element> getElementById(std::string_view id) const;
    // The elements that bring style sheets: LINK with a rel of stylesheet, and STYLE.
    ElementCollection styleSheets() const;
    // Links the sheet at that address as the last style sheet (an empty address gives an empty STYLE).
    std::shared_ptr<Element> createStyleSheet(std::string_view href);
    std::shared_ptr<Element> createElement(std::string_view tagName) const;

    DocumentWindow& parentWindow() { return window_; }
    const std::string& baseUrl() const { return baseUrl_; }
    void setBaseUrl(std::string url) { baseUrl_ = std::move(url); }
    ImageSizes& imageSizes() { return *imageSizes_; }
    const ImageSizes& imageSizes() const { return *imageSizes_; }
    void shareImageSizes(std::shared_ptr<ImageSizes> sizes) { imageSizes_ = std::move(sizes); }

    std::shared_ptr<Element> activeElement() const { return activeElement_.lock(); }
    const ScrollRequest& lastScrollRequest() const { return lastScroll_; }

    // Counts every change of the content and of the selection. The listener hears of each change after it
    // is made; it must only take note (post a task), never touch the document from inside a write.
    std::uint64_t changeCount() const { return changes_; }
    std::uint64_t selectionChangeCount() const { return selectionChanges_; }
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // Hears which node changed, right after the change: an element whose children or attributes changed, a
    // node whose text changed, or the document itself when it was loaded anew. Like the listener, it only
    // takes note.
    void setNodeObserver(std::function<void(const Node&)> observer) { nodeObserver_ = std::move(observer); }
    // The recorder hears of every change inside the body (the body's own attributes included), except the
    // changes of a replay.
    void setChangeRecorder(TreeChangeRecorder* recorder) { recorder_ = recorder; }
    // Makes a recorded change again (`forward`) or takes it back.
    void replay(TreeChange& change, bool forward);

    // Ranges that stay valid through every change of the tree, as the live ranges of the W3C DOM do: the
    // selection's and each text range's. A point inside nodes that are taken out falls back to where they
    // stood (the end of a range to after what replaced them); a point inside a node that moves, moves with
    // it. A range is kept until dropped and must live that long.
    void keepLive(PointRange& range) { live_.push_back(&range); }
    void dropLive(const PointRange& range);
    // The range when both its ends are in the body, else a caret at the start of the body (nothing
    // without a body).
    PointRange keptInBody(const PointRange& range) const;
    // While an editor keeps the live ranges itself (it knows where a point belongs when it splits, wraps or
    // merges nodes), the tree's own changes leave them alone. Holds nest.
    const std::vector<PointRange*>& liveRanges() const { return live_; }
    void holdLive() { ++liveHolds_; }
    void releaseLive() { --liveHolds_; }
    // Who edits content put into a range; nobody (null) when the document is not on a surface.
    ContentEditor* contentEditor() const { return contentEditor_; }
    void setContentEditor(ContentEditor* editor) { contentEditor_ = editor; }

    // The body's text, rebuilt only after a change.
    const BodyText& bodyText() const;
    // The text of the body around a point, on demand: the block of the body that holds it and the nearest
    // ones before and after it that show any text (the whole body when text or inline content stands
    // straight in it, or the point is not in a block), with the point's position in it.
    struct TextAround {
        BodyText text;
        std::size_t position = 0;
    };
    TextAround textAround(const Node& container, std::size_t offset) const;
    // The text position of a point of the body's tree.
    std::size_t offsetOf(const Node& container, std::size_t offset) const;
    // Where an element's text begins and ends; nothing when the element is not in the body.
    std::optional<std::pair<std::size_t, std::size_t>> textExtent(const Element& element) const;

    // For the members of the tree: record what they were asked to do.
    void noteChange();
    void noteChangeOf(const Node& node);
    void noteSelectionChange();
    // The recorder that hears of a change of `container`, or nullptr.
    TreeChangeRecorder* recorderFor(const Node& container) const;
    // While on, the recorder also hears of the changes of nodes outside any document (a command's nodes on
    // their way in or out of the body), on this thread; the document that hears of them, or nullptr.
    void recordDetachedChanges(bool on);
    static Document* recordingDetachedChanges();
    void noteFocus(const std::shared_ptr<Element>& element) { activeElement_ = element; }
    void noteScroll(ScrollRequest request) { lastScroll_ = std::move(request); }
    // The elements in document order, rebuilt only after a change.
    const std::vector<Element*>& elementsInOrder() const;
    // An element's position in that order; -1 when it is not in this document.
    int sourceIndexOf(const Element& element) const;

private:
    friend class Node;
    void notify();
    // Before the children from .. to of `parent` give way to `count` new ones there. `moving`: the nodes
    // go elsewhere, with the points inside them.
    void replacingChildren(const Node& parent, std::size_t from, std::size_t to, std::size_t count, bool moving);
    // Before the data of a text node changes.
    void replacingData(const Node& text, const std::string& before, const std::string& after);
    // A subtree comes into the document or leaves it: the elements of each tag and the style sheets it
    // holds are counted in or out, and the pictures that arrive are told, at a cost in proportion to the
    // subtree.
    void census(const Node& subtree, bool arriving);
    // An element of the document changed its attributes: whether it brings a style sheet may have changed.
    void recountSheet(const Element& element);

    // Before the selection, which is one of them.
    std::vector<PointRange*> live_;
    Selection selection_;
    DocumentWindow window_;
    std::string baseUrl_;
    std::shared_ptr<ImageSizes> imageSizes_;
    std::weak_ptr<Element> activeElement_;
    ScrollRequest lastScroll_;
    std::uint64_t changes_ = 1;
    // Changes of the elements (their children or attributes), which a text's edit leaves alone: the
    // elements' order and the style sheets stay known while a person types.
    std::uint64_t shapeChanges_ = 1;
    std::uint64_t selectionChanges_ = 0;
    std::function<void()> listener_;
    std::function<void(const Node&)> nodeObserver_;
    bool notifying_ = false;
    TreeChangeRecorder* recorder_ = nullptr;
    bool replaying_ = false;
    ContentEditor* contentEditor_ = nullptr;
    int liveHolds_ = 0;

    mutable std::uint64_t bodyTextStamp_ = 0;
    mutable std::optional<BodyText> bodyText_;
    mutable std::uint64_t orderStamp_ = 0;
    mutable std::vector<Element*> order_;
    std::unordered_map<std::string, std::size_t> tagCounts_;
    std::vector<const Element*> sheets_; // in the order they came

    // Kept apart from the elements, which are many, while few ever ask.
    mutable std::uint64_t indexStamp_ = 0;
    mutable std::unordered_map<const Element*, int> indexes_;
};

} // namespace scriven

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dom/AttributeList.h"
#include "platform/dom/Node.h"
#include "platform/dom/TagSets.h"
#include "platform/dom/TreeChange.h"

namespace scriven {

class AnchorElement;
class ImageElement;
class RuleElement;
class TableElement;
class TableRowElement;
class TableCellElement;
class TextRange;

// A list of elements as the object model hands them out (`length`, `item`, `tags`).
class ElementCollection {
public:
    ElementCollection() = default;
    explicit ElementCollection(std::vector<std::shared_ptr<Element>> items) : items_(std::move(items)) {}

    int length() const { return static_cast<int>(items_.size()); }
    // Error 9 outside 0 .. length - 1.
    std::shared_ptr<Element> item(int index) const;
    // The elements with that tag name, ignoring case.
    ElementCollection tags(std::string_view tagName) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::shared_ptr<Element>> items_;
};

// The inline style of an element (its style attribute), as far as width and height.
class InlineStyle {
public:
    explicit InlineStyle(Element& element) : element_(element) {}
    std::string width() const { return property("width"); }
    std::string height() const { return property("height"); }
    // An empty value takes the declaration out; a value that is not a length is refused with error 5.
    void setWidth(std::string_view value) { setProperty("width", value); }
    void setHeight(std::string_view value) { setProperty("height", value); }

private:
    std::string property(std::string_view name) const;
    void setProperty(std::string_view name, std::string_view value);
    Element& element_;
};

class Element : public ParentNode {
public:
    // An element of that tag name (kept in upper case), of the kind that carries the tag's own properties.
    static std::shared_ptr<Element> create(std::string_view tagName);

    ~Element();
    const std::string& tagName() const { return tag_->name; }
    bool is(std::string_view upperTagName) const { return tag_->name == upperTagName; }
    // The name with its groups (TagSets.h), shared by the elements of a known name.
    const TagName& tag() const { return *tag_; }

    // Names are matched ignoring case; "className" stands for class and "htmlFor" for for.
    AttributeList attributes() const { return attributes_.list(); }
    std::optional<std::string> getAttribute(std::string_view name) const;
    // `flags` is accepted as the object model passes it; names always match ignoring case.
    void setAttribute(std::string_view name, std::string_view value, int flags = 1);
    // True when there was such an attribute.
    bool removeAttribute(std::string_view name, int flags = 1);
    std::string id() const { return getAttribute("id").value_or(""); }
    std::string className() const { return getAttribute("class").value_or(""); }

    std::string innerHTML() const;
    void setInnerHTML(std::string_view html);
    std::string outerHTML() const;
    // Replaces this element in its parent by what the text parses to; this element is then detached.
    void setOuterHTML(std::string_view html);
    std::string innerText() const;
    void setInnerText(std::string_view text);

    ElementCollection children() const;
    // Position in document order among all elements of the document; -1 when not in a document.
    int sourceIndex() const;
    InlineStyle style() { return InlineStyle(*this); }
    // Nothing is drawn, so both only record the request in the document.
    void scrollIntoView(bool alignToTop = true);
    void focus();
    // A text range over the body (BODY only).
    std::shared_ptr<TextRange> createTextRange();

    // The element's own properties; error 438 when the element is not of that kind.
    AnchorElement& asAnchor();
    ImageElement& asImage();
    RuleElement& asRule();
    TableElement& asTable();
    TableRowElement& asTableRow();
    TableCellElement& asTableCell();

    // A copy of this element and everything in it, detached.
    std::shared_ptr<Element> cloneDeep() const;

protected:
    // Takes over `tag` when it is not one of the shared known names.
    explicit Element(const TagName* tag) : ParentNode(NodeKind::Element), tag_(tag) {}
    std::string text(std::string_view name) const { return getAttribute(name).value_or(""); }
    // Sets the attribute under `name` when it is new; an empty value removes it.
    void setText(std::string_view name, std::string_view value);
    bool flag(std::string_view name) const { return getAttribute(name).has_value(); }
    void setFlag(std::string_view name, bool on);

private:
    friend class HtmlTreeBuilder;
    friend class Document;
    // An element of a name the tables know.
    static std::shared_ptr<Element> create(const TagName& known);
    // The position of the attribute of that name; npos when there is none.
    std::size_t find(std::string_view name) const;
    // Tells the document's recorder of a change of the attributes, with those before it.
    class AttributeChange {
    public:
        explicit AttributeChange(Element& element);
        ~AttributeChange();
        AttributeChange(const AttributeChange&) = delete;
        AttributeChange& operator=(const AttributeChange&) = delete;

    private:
        Element& element_;
        TreeChangeRecorder* recorder_;
        AttributeStorage before_;
    };

    const TagName* tag_;
    AttributeStorage attributes_;
};

} // namespace scriven

#include "platform/dom/Element.h"

#include <algorithm>
#include <type_traits>

#include "platform/dom/Document.h"
#include "platform/dom/HtmlParser.h"
#include "platform/dom/HtmlSerializer.h"
#include "platform/dom/NodeMemory.h"
#include "platform/dom/ReflectedElements.h"
#include "platform/dom/TableElements.h"
#include "platform/dom/TagSets.h"
#include "platform/dom/TextRange.h"
#include "platform/dom/ValueRules.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// The object model's names for attributes whose names are words of the language.
std::string_view attributeName(std::string_view name)
{
    // The mapping is applied on lookup and again when a new attribute is stored, so setting
    // "className" creates an attribute called class, which serialized markup can then carry.
    if (equalsIgnoringCase(name, "className"))
        return "class";
    if (equalsIgnoringCase(name, "htmlFor"))
        return "for";
    return name;
}

// The element of a name whose element has no properties of its own.
struct PlainElement : Element {
    explicit PlainElement(const TagName* tag) : Element(tag) {}
};

// The kinds of element with properties of their own, each made for its tag names only.
enum class ElementKind { Plain, Anchor, Image, Rule, Table, TableRow, TableCell };

ElementKind kindFor(const TagName* tag)
{
    static const TagName* const a = &knownTagNamed("A");
    static const TagName* const img = &knownTagNamed("IMG");
    static const TagName* const hr = &knownTagNamed("HR");
    static const TagName* const table = &knownTagNamed("TABLE");
    static const TagName* const tr = &knownTagNamed("TR");
    static const TagName* const td = &knownTagNamed("TD");
    static const TagName* const th = &knownTagNamed("TH");
    if (tag == a)
        return ElementKind::Anchor;
    if (tag == img)
        return ElementKind::Image;
    if (tag == hr)
        return ElementKind::Rule;
    if (tag == table)
        return ElementKind::Table;
    if (tag == tr)
        return ElementKind::TableRow;
    if (tag == td || tag == th)
        return ElementKind::TableCell;
    return ElementKind::Plain;
}

template <typename Kind>
constexpr ElementKind kindOf = std::is_same_v<Kind, AnchorElement>     ? ElementKind::Anchor
                               : std::is_same_v<Kind, ImageElement>    ? ElementKind::Image
                               : std::is_same_v<Kind, RuleElement>     ? ElementKind::Rule
                               : std::is_same_v<Kind, TableElement>    ? ElementKind::Table
                               : std::is_same_v<Kind, TableRowElement> ? ElementKind::TableRow
                               : std::is_same_v<Kind, TableCellElement> ? ElementKind::TableCell
                                                                        : ElementKind::Plain;

// An element's kind follows from its tag alone, as it was made.
template <typename Kind>
Kind& as(Element& element)
{
    static_assert(kindOf<Kind> != ElementKind::Plain, "a kind of element with properties of its own");
    if (kindFor(&element.tag()) != kindOf<Kind>)
        throw RuntimeError(err::ObjectDoesntSupport);
    return static_cast<Kind&>(element);
}

} // namespace

std::shared_ptr<Element> ElementCollection::item(int index) const
{
    if (index < 0 || index >= length())
        throw RuntimeError(err::SubscriptOutOfRange);
    return items_[static_cast<std::size_t>(index)];
}

// The result is a separate list that shares ownership of the elements; it keeps their order and
// doesn't follow later changes of the tree.
ElementCollection ElementCollection::tags(std::string_view tagName) const
{
    std::string wanted = tagNameOf(tagName);
    std::vector<std::shared_ptr<Element>> found;
    for (const auto& element : items_) {
        if (element->tagName() == wanted)
            found.push_back(element);
    }
    return ElementCollection(std::move(found));
}

// An index equal to kKnownTagCount marks a name allocated for this one element, which must be
// freed here. The shared entries have smaller indexes and must outlive every element.
Element::~Element()
{
    if (tag_->index == kKnownTagCount)
        delete tag_;
}

std::shared_ptr<Element> Element::create(std::string_view tagName)
{
    std::string name = tagNameOf(tagName);
    // Known names share one table entry, so they cost no allocation for the name and can be
    // compared by address.
    if (const TagName* known = knownTag(name))
        return create(*known);
    // The unique_ptr keeps the name from leaking if making the element throws. It is released only
    // once the element exists, because the element's destructor deletes the name from then on.
    auto tag = std::make_unique<TagName>(TagName{std::move(name), 0, kKnownTagCount});
    auto element = makeNode<PlainElement>(tag.get());
    tag.release();
    return element;
}

std::shared_ptr<Element> Element::create(const TagName& known)
{
    const TagName* tag = &known;
    switch (kindFor(tag)) {
    case ElementKind::Anchor:
        return makeNode<AnchorElement>(tag);
    case ElementKind::Image:
        return makeNode<ImageElement>(tag);
    case ElementKind::Rule:
        return makeNode<RuleElement>(tag);
    case ElementKind::Table:
        return makeNode<TableElement>(tag);
    case ElementKind::TableRow:
        return makeNode<TableRowElement>(tag);
    case ElementKind::TableCell:
        return makeNode<TableCellElement>(tag);
    case ElementKind::Plain:
        break;
    }
    return makeNode<PlainElement>(tag);
}

// Scans in stored order and gives the first match. The position holds only until an attribute is
// added or erased, so callers look it up again for each operation.
std::size_t Element::find(std::string_view name) const
{
    name = attributeName(name);
    std::size_t index = 0;
    for (Attribute attribute : attributes_.list()) {
        if (equalsIgnoringCase(attribute.name, name))
            return index;
        ++index;
    }
    return std::string::npos;
}

// The value is copied out, so it outlives later writes. An attribute that is present but empty
// gives an empty string, unlike a missing one, which gives nothing; flag() depends on that
// difference.
std::optional<std::string> Element::getAttribute(std::string_view name) const
{
    std::size_t index = find(name);
    if (index == std::string::npos)
        return std::nullopt;
    return std::string(attributes_.list().at(index).value);
}

void Element::setAttribute(std::string_view name, std::string_view value, int)
{
    AttributeList list = attributes_.list();
    std::size_t index = find(name);
    if (index != std::string::npos && list.at(index).value == value)
        return;
    AttributeChange change(*this);
    if (index == std::string::npos)
        attributes_.set(list.size(), attributeName(name), value);
    else
        attributes_.set(index, {}, value);
    changed();
}

bool Element::removeAttribute(std::string_view name, int)
{
    std::size_t index = find(name);
    if (index == std::string::npos)
        return false;
    AttributeChange change(*this);
    attributes_.erase(index);
    changed();
    return true;
}

Element::AttributeChange::AttributeChange(Element& element) : element_(element)
{
    Document* document = element.ownerDocument();
    if (!document)
        document = Document::recordingDetachedChanges();
    recorder_ = document ? document->recorderFor(element) : nullptr;
    if (!recorder_)
        return;
    recorder_->willChange();
    before_ = element.attributes_;
}

Element::AttributeChange::~AttributeChange()
{
    if (!recorder_)
        return;
    TreeChange change;
    change.kind = TreeChange::Kind::Attributes;
    change.target = element_.shared_from_this();
    change.attributes = std::move(before_);
    recorder_->changed(std::move(change));
}

void Element::setText(std::string_view name, std::string_view value)
{
    if (value.empty()) {
        removeAttribute(name);
        return;
    }
    setAttribute(name, value);
}

void Element::setFlag(std::string_view name, bool on)
{
    // A flag is on by being present, whatever its value: one set to "false" still counts as on.
    // Turning on a flag that is present leaves its written value alone.
    if (!on) {
        removeAttribute(name);
        return;
    }
    if (!flag(name))
        setAttribute(name, "");
}

std::string Element::innerHTML() const
{
    return contentMarkupOf(*this);
}

void Element::setInnerHTML(std::string_view html)
{
    if (tag_->groups & VoidTag)
        throw RuntimeError(err::InvalidProcedureCall);
    replaceChildren(0, childCount(), parseFragment(html, *this));
    if (Document* document = is("BODY") ? ownerDocument() : nullptr) {
        if (TreeChangeRecorder* recorder = document->recorderFor(*this))
            recorder->bodyWritten();
    }
}

std::string Element::outerHTML() const
{
    return markupOf(*this);
}

void Element::setOuterHTML(std::string_view html)
{
    std::shared_ptr<Element> parent = parentElement();
    if (!parent || is("HTML") || is("HEAD") || is("BODY"))
        throw RuntimeError(err::InvalidProcedureCall);
    auto nodes = parseFragment(html, *parent);
    auto self = shared_from_this(); // kept alive for the caller's references
    // A block that takes the place of an element on a surface goes in as the surface puts a block, so that
    // it never stands inside a paragraph.
    Document* document = ownerDocument();
    ContentEditor* editor = document ? document->contentEditor() : nullptr;
    bool block = std::any_of(nodes.begin(), nodes.end(), [](const auto& node) {
        return node->isElement() && isBlockTag(static_cast<const Element&>(*node).tagName());
    });
    if (editor && block && document->body() && document->body()->contains(*this)) {
        const Selection& selection = document->selection();
        bool selected = selection.isControl() && selection.controls().front() == self;
        editor->replaceContent({pointBefore(*this), pointAfter(*this)}, std::move(nodes), selected);
        return;
    }
    std::size_t index = indexInParent();
    parent->replaceChildren(index, index + 1, std::move(nodes));
}

// The text is built anew from the subtree on each call, so a caller in a loop should keep the
// result.
std::string Element::innerText() const
{
    return BodyText::build(*this).text();
}

void Element::setInnerText(std::string_view text)
{
    if (tag_->groups & VoidTag)
        throw RuntimeError(err::InvalidProcedureCall);
    replaceChildren(0, childCount(), plainTextNodes(text));
}

ElementCollection Element::children() const
{
    // Direct children only, with text, comments and declarations left out, so positions here can
    // differ from those in childNodes().
    std::vector<std::shared_ptr<Element>> elements;
    for (const auto& node : childNodes()) {
        if (node->isElement())
            elements.push_back(std::static_pointer_cast<Element>(node));
    }
    return ElementCollection(std::move(elements));
}

int Element::sourceIndex() const
{
    const Document* document = ownerDocument();
    return document ? document->sourceIndexOf(*this) : -1;
}

void Element::scrollIntoView(bool alignToTop)
{
    if (Document* document = ownerDocument())
        document->noteScroll({std::static_pointer_cast<Element>(shared_from_this()), 0, 0, alignToTop});
}

void Element::focus()
{
    if (Document* document = ownerDocument())
        document->noteFocus(std::static_pointer_cast<Element>(shared_from_this()));
}

std::shared_ptr<TextRange> Element::createTextRange()
{
    Document* document = ownerDocument();
    if (!is("BODY") || !document)
        throw RuntimeError(err::ObjectDoesntSupport);
    return document->createTextRange();
}

AnchorElement& Element::asAnchor() { return as<AnchorElement>(*this); }
ImageElement& Element::asImage() { return as<ImageElement>(*this); }
RuleElement& Element::asRule() { return as<RuleElement>(*this); }
TableElement& Element::asTable() { return as<TableElement>(*this); }
TableRowElement& Element::asTableRow() { return as<TableRowElement>(*this); }
TableCellElement& Element::asTableCell() { return as<TableCellElement>(*this); }

// Copies with a list of work still to do instead of recursion, so a very deep tree can't exhaust
// the call stack.
std::shared_ptr<Element> Element::cloneDeep() const
{
    auto copyOf = [](const Node& node) -> std::shared_ptr<Node> {
        if (!node.isElement()) {
            if (node.kind() == NodeKind::Comment)
                return Node::createComment(node.data());
            if (node.kind() == NodeKind::Declaration)
                return Node::createDeclaration(node.data());
            return Node::createText(node.data());
        }
        const auto& element = static_cast<const Element&>(node);
        // An unknown name belongs to the element that holds it, so the copy is created from the
        // text and gets its own; sharing the pointer would have both destructors delete it.
        auto copy = element.tag_->index < kKnownTagCount ? Element::create(*element.tag_)
                                                           : Element::create(element.tagName());
        copy->attributes_ = element.attributes_;
        return copy;
    };
    auto root = std::static_pointer_cast<Element>(copyOf(*this));
    // Each pair is a source node and its copy whose children are still missing. The raw pointers
    // stay good because the root is held here and every other copy by its parent.
    std::vector<std::pair<const Node*, Node*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        auto [source, copy] = pending.back();
        pending.pop_back();
        // All children of one node are adopted in order before any pair is taken up again, so
        // sibling order is kept even though pairs come off the back.
        for (const auto& child : source->childNodes()) {
            auto childCopy = copyOf(*child);
            Node* raw = childCopy.get();
            copy->adoptChild(std::move(childCopy));
            if (child->childCount() > 0)
                pending.emplace_back(child.get(), raw);
        }
    }
    return root;
}

namespace {

struct Declaration {
    std::string name;
    std::string value;
};

// Splits at semicolons, then at the first colon of each part, so "a: b:c" gives the name "a" and
// the value "b:c". A part without a colon is dropped, and setProperty then writes the style back
// without it.
std::vector<Declaration> declarations(std::string_view style)
{
    std::vector<Declaration> out;
    std::size_t i = 0;
    while (i < style.size()) {
        std::size_t end = style.find(';', i);
        if (end == std::string_view::npos)
            end = style.size();
        std::string_view part = style.substr(i, end - i);
        std::size_t colon = part.find(':');
        if (colon != std::string_view::npos) {
            auto trimmed = [](std::string_view text) {
                while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
                    text.remove_prefix(1);
                while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
                    text.remove_suffix(1);
                return std::string(text);
            };
            out.push_back({trimmed(part.substr(0, colon)), trimmed(part.substr(colon + 1))});
        }
        i = end + 1;
    }
    return out;
}

} // namespace

// The first declaration of the name is the one read, which is also the one setProperty keeps.
std::string InlineStyle::property(std::string_view name) const
{
    for (const auto& declaration : declarations(element_.getAttribute("style").value_or(""))) {
        if (equalsIgnoringCase(declaration.name, name))
            return declaration.value;
    }
    return {};
}

void InlineStyle::setProperty(std::string_view name, std::string_view value)
{
    // Runs before the attribute is read or written, so a refused value leaves the style as it was.
    // An empty result stands for removal below.
    std::string accepted = acceptedLength(value);
    auto list = declarations(element_.getAttribute("style").value_or(""));
    bool found = false;
    for (auto it = list.begin(); it != list.end();) {
        if (!equalsIgnoringCase(it->name, name)) {
            ++it;
            continue;
        }
        // The first match takes the new value and later ones go: with 20px accepted for width,
        // "width: 1px; color: red; WIDTH: 2px" becomes "width: 20px; color: red". With an empty
        // value every match is erased.
        if (found || accepted.empty()) {
            it = list.erase(it);
            continue;
        }
        it->value = accepted;
        found = true;
        ++it;
    }
    if (!found && !accepted.empty())
        list.push_back({std::string(name), accepted});
    std::string text;
    for (const auto& declaration : list) {
        if (!text.empty())
            text.append("; ");
        text.append(declaration.name).append(": ").append(declaration.value);
    }
    // When no declaration is left the attribute goes too, so no empty style shows up in the
    // markup.
    if (text.empty()) {
        element_.removeAttribute("style");
        return;
    }
    element_.setAttribute("style", std::move(text));
}

} // namespace scriven

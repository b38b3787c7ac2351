#include "platform/dom/Document.h"

#include "platform/dom/HtmlParser.h"
#include "platform/dom/HtmlSerializer.h"
#include "platform/dom/TextRange.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

std::shared_ptr<Element> childElement(const Node* parent, std::string_view tag)
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->childNodes()) {
        if (child->isElement() && static_cast<const Element&>(*child).is(tag))
            return std::static_pointer_cast<Element>(child);
    }
    return nullptr;
}

bool isStyleSheet(const Element& element)
{
    if (element.is("STYLE"))
        return true;
    return element.is("LINK") && instr(element.getAttribute("rel").value_or(""), "stylesheet", 1, Compare::Text) > 0;
}

} // namespace

Document::Document() : ParentNode(NodeKind::Document), selection_(*this), imageSizes_(std::make_shared<ImageSizes>()) {}

std::shared_ptr<Document> Document::create()
{
    auto document = std::make_shared<Document>();
    parseDocument("", *document);
    return document;
}

void Document::load(std::string_view html)
{
    removeChildren(0, childCount());
    parseDocument(html, *this);
    imageSizes_->noteArrival(*this);
    selection_.setCaret(0);
    noteChange();
}

std::string Document::documentHTML() const
{
    return contentMarkupOf(*this);
}

std::shared_ptr<Element> Document::documentElement() const { return childElement(this, "HTML"); }
std::shared_ptr<Element> Document::head() const { return childElement(documentElement().get(), "HEAD"); }
std::shared_ptr<Element> Document::body() const { return childElement(documentElement().get(), "BODY"); }

std::shared_ptr<TextRange> Document::createTextRange()
{
    if (!body())
        throw RuntimeError(err::ObjectNotSet);
    auto self = std::static_pointer_cast<Document>(shared_from_this());
    return std::make_shared<TextRange>(self, 0, bodyText().length());
}

const std::vector<Element*>& Document::elementsInOrder() const
{
    if (orderStamp_ == changes_)
        return order_;
    order_.clear();
    std::vector<std::pair<const Node*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next >= node->childCount()) {
            stack.pop_back();
            continue;
        }
        Node* child = node->child(next++);
        if (!child->isElement())
            continue;
        order_.push_back(static_cast<Element*>(child));
        stack.emplace_back(child, 0);
    }
    orderStamp_ = changes_;
    return order_;
}

int Document::sourceIndexOf(const Element& element) const
{
    if (indexStamp_ != changes_) {
        const auto& order = elementsInOrder();
        indexes_.clear();
        indexes_.reserve(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            indexes_.emplace(order[i], static_cast<int>(i));
        indexStamp_ = changes_;
    }
    auto it = indexes_.find(&element);
    return it == indexes_.end() ? -1 : it->second;
}

ElementCollection Document::all() const
{
    std::vector<std::shared_ptr<Element>> elements;
    for (Element* element : elementsInOrder())
        elements.push_back(std::static_pointer_cast<Element>(element->shared_from_this()));
    return ElementCollection(std::move(elements));
}

std::shared_ptr<Element> Document::getElementById(std::string_view id) const
{
    for (Element* element : elementsInOrder()) {
        auto value = element->getAttribute("id");
        if (value && *value == id)
            return std::static_pointer_cast<Element>(element->shared_from_this());
    }
    return nullptr;
}

ElementCollection Document::styleSheets() const
{
    std::vector<std::shared_ptr<Element>> sheets;
    for (Element* element : elementsInOrder()) {
        if (isStyleSheet(*element))
            sheets.push_back(std::static_pointer_cast<Element>(element->shared_from_this()));
    }
    return ElementCollection(std::move(sheets));
}

std::shared_ptr<Element> Document::createStyleSheet(std::string_view href)
{
    auto headElement = head();
    if (!headElement)
        throw RuntimeError(err::InvalidProcedureCall);
    std::shared_ptr<Element> sheet;
    if (href.empty()) {
        sheet = Element::create("STYLE");
        sheet->setAttribute("type", "text/css");
    } else {
        sheet = Element::create("LINK");
        sheet->setAttribute("rel", "stylesheet");
        sheet->setAttribute("type", "text/css");
        sheet->setAttribute("href", std::string(href));
    }
    // Last in document order: after a sheet that sits in the body, else at the end of the head.
    ElementCollection sheets = styleSheets();
    if (sheets.length() > 0) {
        auto last = sheets.item(sheets.length() - 1);
        if (!headElement->contains(*last)) {
            last->parentNode()->insertChild(last->indexInParent() + 1, sheet);
            return sheet;
        }
    }
    headElement->appendChild(sheet);
    return sheet;
}

std::shared_ptr<Element> Document::createElement(std::string_view tagName) const
{
    if (tagName.empty() || tagName.find_first_of(" \t\r\n<>/=\"'") != std::string_view::npos)
        throw RuntimeError(err::InvalidProcedureCall);
    return Element::create(tagName);
}

void Document::noteChange()
{
    ++changes_;
    notify();
}

void Document::noteSelectionChange()
{
    ++selectionChanges_;
    notify();
}

void Document::notify()
{
    if (!listener_ || notifying_)
        return;
    notifying_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{notifying_};
    listener_();
}

const BodyText& Document::bodyText() const
{
    if (bodyText_ && bodyTextStamp_ == changes_)
        return *bodyText_;
    auto bodyElement = body();
    bodyText_ = bodyElement ? BodyText::build(*bodyElement) : BodyText::build(*this);
    bodyTextStamp_ = changes_;
    return *bodyText_;
}

std::size_t Document::offsetOf(const Node& container, std::size_t offset) const
{
    auto bodyElement = body();
    if (!bodyElement)
        return 0;
    BodyText::Found found;
    BodyText text = BodyText::build(*bodyElement, {nullptr, &container, offset}, &found);
    return found.point.value_or(text.length());
}

std::optional<std::pair<std::size_t, std::size_t>> Document::textExtent(const Element& element) const
{
    auto bodyElement = body();
    if (!bodyElement || !bodyElement->contains(element))
        return std::nullopt;
    BodyText::Found found;
    BodyText::build(*bodyElement, {&element, nullptr, 0}, &found);
    if (!found.elementStart || !found.elementEnd)
        return std::nullopt;
    return std::make_pair(*found.elementStart, *found.elementEnd);
}

} // namespace scriven

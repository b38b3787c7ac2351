#include "platform/dom/HtmlParser.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/dom/CharacterReferences.h"
#include "platform/dom/Document.h"
#include "platform/dom/Element.h"
#include "platform/dom/TagSets.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isAllSpace(std::string_view text)
{
    for (char c : text) {
        if (!isSpace(c))
            return false;
    }
    return true;
}

bool isHeading(std::string_view tag)
{
    return tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6';
}

bool isTableSection(std::string_view tag) { return tag == "TBODY" || tag == "THEAD" || tag == "TFOOT"; }

bool isTableStructure(std::string_view tag)
{
    return isTableSection(tag) || tag == "TR" || tag == "TD" || tag == "TH" || tag == "CAPTION" || tag == "COLGROUP";
}

struct StartTag {
    std::string name;
    std::vector<Attribute> attributes;
};

} // namespace

class HtmlTreeBuilder {
public:
    // Document mode.
    explicit HtmlTreeBuilder(Document& document) : root_(&document)
    {
        html_ = Element::create("HTML");
        head_ = Element::create("HEAD");
        body_ = Element::create("BODY");
        html_->adoptChild(head_);
        html_->adoptChild(body_);
    }

    // Fragment mode: the content of a copy of the context element.
    explicit HtmlTreeBuilder(const Element& context) : container_(Element::create(context.tagName()))
    {
        root_ = container_.get();
        inBody_ = true;
        push(container_.get());
    }

    void run(std::string_view input)
    {
        if (container_ && (isRawTextTag(container_->tagName()) || isEscapableRawTextTag(container_->tagName()))) {
            addRawText(*container_, input, isEscapableRawTextTag(container_->tagName()));
            return;
        }
        const std::size_t n = input.size();
        std::size_t i = 0;
        while (i < n) {
            std::size_t lt = input.find('<', i);
            if (lt == std::string_view::npos) {
                addText(input.substr(i));
                return;
            }
            if (lt > i)
                addText(input.substr(i, lt - i));
            i = lt;
            // A tag cut off by the end of the text leaves the rest as text: everything after it lies inside it.
            if (i + 1 < n && isLetter(input[i + 1])) {
                if (!startTag(input, i)) {
                    addText(input.substr(lt));
                    return;
                }
                continue;
            }
            if (i + 2 < n && input[i + 1] == '/' && isLetter(input[i + 2])) {
                std::size_t gt = input.find('>', i + 2);
                if (gt == std::string_view::npos) {
                    addText(input.substr(lt));
                    return;
                }
                endTag(tagNameAt(input, i + 2));
                i = gt + 1;
                continue;
            }
            if (input.substr(i, 4) == "<!--") {
                std::size_t close = input.find("-->", i + 4);
                std::size_t dataEnd = close == std::string_view::npos ? n : close;
                addSpecial(Node::createComment(std::string(input.substr(i + 4, dataEnd - i - 4))));
                i = close == std::string_view::npos ? n : close + 3;
                continue;
            }
            if (i + 1 < n && (input[i + 1] == '!' || input[i + 1] == '?')) {
                std::size_t gt = input.find('>', i + 1);
                if (gt == std::string_view::npos) {
                    addText(input.substr(lt));
                    return;
                }
                addSpecial(Node::createDeclaration(std::string(input.substr(i + 1, gt - i - 1))));
                i = gt + 1;
                continue;
            }
            addText("<");
            ++i;
        }
    }

    void finishDocument()
    {
        for (auto& node : prelude_)
            root_->adoptChild(std::move(node));
        root_->adoptChild(html_);
    }

    std::vector<std::shared_ptr<Node>> takeFragment()
    {
        std::vector<std::shared_ptr<Node>> nodes = std::move(container_->children_);
        container_->children_.clear();
        for (auto& node : nodes)
            node->parent_ = nullptr;
        return nodes;
    }

private:
    static std::string tagNameAt(std::string_view input, std::size_t i)
    {
        std::size_t end = i;
        while (end < input.size() && !isSpace(input[end]) && input[end] != '/' && input[end] != '>')
            ++end;
        return tagNameOf(input.substr(i, end - i));
    }

    // Reads the tag at input[i] ("<" and a letter); false when the text ends inside it.
    bool startTag(std::string_view input, std::size_t& i)
    {
        const std::size_t n = input.size();
        StartTag tag;
        std::unordered_set<std::string> seen;
        tag.name = tagNameAt(input, i + 1);
        std::size_t j = i + 1 + tag.name.size();
        while (true) {
            while (j < n && (isSpace(input[j]) || input[j] == '/'))
                ++j;
            if (j >= n)
                return false;
            if (input[j] == '>')
                break;
            // An "=" with no name before it is dropped, so that a written tag always reads back the same.
            if (input[j] == '=') {
                ++j;
                continue;
            }
            std::size_t nameStart = j++;
            while (j < n && !isSpace(input[j]) && input[j] != '/' && input[j] != '>' && input[j] != '=')
                ++j;
            Attribute attribute{std::string(input.substr(nameStart, j - nameStart)), {}};
            std::size_t k = j;
            while (k < n && isSpace(input[k]))
                ++k;
            if (k < n && input[k] == '=') {
                ++k;
                while (k < n && isSpace(input[k]))
                    ++k;
                if (k >= n)
                    return false;
                std::size_t valueStart;
                std::size_t valueEnd;
                if (input[k] == '"' || input[k] == '\'') {
                    valueStart = k + 1;
                    valueEnd = input.find(input[k], valueStart);
                    if (valueEnd == std::string_view::npos)
                        return false;
                    j = valueEnd + 1;
                } else {
                    valueStart = k;
                    while (k < n && !isSpace(input[k]) && input[k] != '>')
                        ++k;
                    valueEnd = k;
                    j = k;
                }
                appendDecoded(input.substr(valueStart, valueEnd - valueStart), attribute.value);
            }
            addAttribute(tag.attributes, std::move(attribute), seen);
        }
        i = j + 1;
        Element* element = handleStartTag(std::move(tag));
        if (element && (isRawTextTag(element->tagName()) || isEscapableRawTextTag(element->tagName())))
            i = readRawText(input, i, *element);
        return true;
    }

    // The first of two attributes with the same name wins. Names seen are kept in a set, so that a tag with
    // very many attributes still reads in linear time.
    static void addAttribute(std::vector<Attribute>& attributes, Attribute attribute,
                             std::unordered_set<std::string>& seen)
    {
        if (attributes.size() < 8) {
            for (const auto& existing : attributes) {
                if (equalsIgnoringCase(existing.name, attribute.name))
                    return;
            }
            attributes.push_back(std::move(attribute));
            return;
        }
        if (seen.empty()) {
            for (const auto& existing : attributes)
                seen.insert(lowerCase(existing.name));
        }
        if (!seen.insert(lowerCase(attribute.name)).second)
            return;
        attributes.push_back(std::move(attribute));
    }

    // The content of a raw-text element up to its end tag (or the end of the text); where to go on.
    std::size_t readRawText(std::string_view input, std::size_t i, Element& element)
    {
        const std::string& name = element.tagName();
        std::size_t from = i;
        while (true) {
            std::size_t close = input.find("</", from);
            if (close == std::string_view::npos) {
                addRawText(element, input.substr(i), isEscapableRawTextTag(name));
                return input.size();
            }
            std::size_t after = close + 2 + name.size();
            if (after <= input.size() && equalsIgnoringCase(input.substr(close + 2, name.size()), name) &&
                (after == input.size() || isSpace(input[after]) || input[after] == '/' || input[after] == '>')) {
                addRawText(element, input.substr(i, close - i), isEscapableRawTextTag(name));
                std::size_t gt = input.find('>', after);
                return gt == std::string_view::npos ? input.size() : gt + 1;
            }
            from = close + 2;
        }
    }

    void addRawText(Element& element, std::string_view raw, bool decode)
    {
        if (raw.empty())
            return;
        std::string text;
        if (decode)
            appendDecoded(raw, text);
        else
            text.assign(raw);
        element.adoptChild(Node::createText(std::move(text)));
    }

    // Only the first HTML, HEAD or BODY tag brings attributes to its element; later ones are ignored.
    void mergeAttributes(Element& element, std::vector<Attribute>& attributes)
    {
        if (!merged_.insert(&element).second)
            return;
        element.attributes_ = std::move(attributes);
    }

    void startBody()
    {
        inBody_ = true;
        push(body_.get());
    }

    Element* handleStartTag(StartTag tag)
    {
        const std::string& name = tag.name;
        if (!inBody_) {
            if (name == "HTML" || name == "HEAD") {
                mergeAttributes(name == "HTML" ? *html_ : *head_, tag.attributes);
                sawStructure_ = true;
                return nullptr;
            }
            if (name == "BODY") {
                mergeAttributes(*body_, tag.attributes);
                startBody();
                return nullptr;
            }
            if (isHeadTag(name)) {
                auto element = makeElement(std::move(tag));
                head_->adoptChild(element);
                sawStructure_ = true;
                return element.get();
            }
            startBody();
        }
        if (name == "HTML" || name == "HEAD")
            return nullptr;
        if (name == "BODY") {
            if (!container_)
                mergeAttributes(*body_, tag.attributes);
            return nullptr;
        }
        closeImplied(name);
        auto element = makeElement(std::move(tag));
        Element* raw = element.get();
        insert(std::move(element));
        if (!isVoidTag(raw->tagName()) && !isRawTextTag(raw->tagName()) && !isEscapableRawTextTag(raw->tagName()))
            push(raw);
        return raw;
    }

    static std::shared_ptr<Element> makeElement(StartTag tag)
    {
        auto element = Element::create(tag.name);
        element->attributes_ = std::move(tag.attributes);
        return element;
    }

    // The end tags that a start tag implies.
    void closeImplied(const std::string& name)
    {
        const long boundary = static_cast<long>(boundaries_.back());
        if (name == "LI") {
            long li = topIndex("LI");
            if (li > std::max({boundary, topIndex("UL"), topIndex("OL")}))
                popTo(li);
        } else if (name == "DT" || name == "DD") {
            long item = std::max(topIndex("DT"), topIndex("DD"));
            if (item > std::max(boundary, topIndex("DL")))
                popTo(item);
        }
        if (closesParagraph(name)) {
            long p = topIndex("P");
            if (p > static_cast<long>(boundaries_.back()))
                popTo(p);
        }
        if (isHeading(name) && isHeading(current()->tagName()))
            pop();
        if (name == "OPTION" || name == "OPTGROUP") {
            if (current()->is("OPTION"))
                pop();
            if (name == "OPTGROUP" && current()->is("OPTGROUP"))
                pop();
        }
        if (name == "A") {
            long a = topIndex("A");
            if (a > static_cast<long>(boundaries_.back()))
                popTo(a);
        }
        closeImpliedInTable(name);
    }

    void closeImpliedInTable(const std::string& name)
    {
        if (!isTableStructure(name))
            return;
        const long table = topIndex("TABLE");
        if (table < 0)
            return;
        if (name == "TD" || name == "TH") {
            long cell = std::max(topIndex("TD"), topIndex("TH"));
            if (cell > table)
                popTo(cell);
            if (current()->is("TABLE"))
                pushImplied("TBODY");
            if (isTableSection(current()->tagName()))
                pushImplied("TR");
            return;
        }
        if (name == "TR") {
            long row = topIndex("TR");
            if (row > table)
                popTo(row);
            if (current()->is("TABLE"))
                pushImplied("TBODY");
            return;
        }
        // A section, a caption or a column group closes whatever is open inside the table.
        if (static_cast<long>(stack_.size()) > table + 1)
            popTo(table + 1);
    }

    void pushImplied(std::string_view name)
    {
        auto element = Element::create(name);
        Element* raw = element.get();
        insert(std::move(element));
        push(raw);
    }

    void endTag(const std::string& name)
    {
        if (!inBody_ || name == "HTML" || name == "BODY" || name == "HEAD" || isVoidTag(name))
            return;
        long index = topIndex(name);
        if (index <= 0)
            return;
        if (isTableStructure(name)) {
            if (index > topIndex("TABLE"))
                popTo(index);
            return;
        }
        if (name == "TABLE" || index >= static_cast<long>(boundaries_.back()))
            popTo(index);
    }

    void addText(std::string_view raw)
    {
        if (!inBody_) {
            if (isAllSpace(raw))
                return;
            startBody();
        }
        std::string text;
        appendDecoded(raw, text);
        Element* parent = current();
        if (!parent->children_.empty() && parent->children_.back()->isText()) {
            parent->children_.back()->data_ += text;
            return;
        }
        parent->adoptChild(Node::createText(std::move(text)));
    }

    void addSpecial(std::shared_ptr<Node> node)
    {
        if (inBody_) {
            current()->adoptChild(std::move(node));
            return;
        }
        if (!sawStructure_ && head_->children_.empty()) {
            prelude_.push_back(std::move(node));
            return;
        }
        head_->adoptChild(std::move(node));
    }

    void insert(std::shared_ptr<Node> node) { current()->adoptChild(std::move(node)); }

    Element* current() const { return stack_.back(); }

    long topIndex(const std::string& name) const
    {
        auto it = open_.find(name);
        if (it == open_.end() || it->second.empty())
            return -1;
        return static_cast<long>(it->second.back());
    }

    void push(Element* element)
    {
        std::size_t index = stack_.size();
        stack_.push_back(element);
        open_[element->tagName()].push_back(index);
        if (index == 0 || isScopeBoundary(element->tagName()))
            boundaries_.push_back(index);
    }

    void pop()
    {
        std::size_t index = stack_.size() - 1;
        if (index == 0)
            return;
        open_[stack_.back()->tagName()].pop_back();
        if (boundaries_.back() == index)
            boundaries_.pop_back();
        stack_.pop_back();
    }

    // Closes the element at that depth and everything inside it.
    void popTo(long index)
    {
        if (index <= 0)
            return;
        while (static_cast<long>(stack_.size()) > index)
            pop();
    }

    Node* root_ = nullptr;
    std::shared_ptr<Element> container_;
    std::shared_ptr<Element> html_;
    std::shared_ptr<Element> head_;
    std::shared_ptr<Element> body_;
    std::vector<std::shared_ptr<Node>> prelude_;
    std::unordered_set<const Element*> merged_;
    bool inBody_ = false;
    bool sawStructure_ = false;
    std::vector<Element*> stack_;
    std::vector<std::size_t> boundaries_;
    std::unordered_map<std::string, std::vector<std::size_t>> open_;
};

void parseDocument(std::string_view html, Document& document)
{
    HtmlTreeBuilder builder(document);
    builder.run(html);
    builder.finishDocument();
}

std::vector<std::shared_ptr<Node>> parseFragment(std::string_view html, const Element& context)
{
    HtmlTreeBuilder builder(context);
    builder.run(html);
    return builder.takeFragment();
}

std::vector<std::shared_ptr<Node>> plainTextNodes(std::string_view text)
{
    std::vector<std::shared_ptr<Node>> nodes;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > i)
            nodes.push_back(Node::createText(std::string(text.substr(i, end - i))));
        if (end == text.size())
            break;
        nodes.push_back(Element::create("BR"));
        i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return nodes;
}

} // namespace scriven

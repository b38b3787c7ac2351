#include "platform/dom/HtmlParser.h"

#include <array>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/CharacterReferences.h"
#include "platform/dom/Document.h"
#include "platform/dom/Element.h"
#include "platform/dom/TagSets.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// What a byte ends inside a tag, looked up in one table: the scans of names and values are the parser's
// innermost loops.
enum CharClass : unsigned char { Space = 1, EndsTagName = 2, EndsAttributeName = 4, EndsValue = 8 };

// A slash doesn't end a value, so href=a/b keeps the whole "a/b", and an equals sign ends only an
// attribute name, so href=a?b=c keeps "a?b=c".
constexpr std::array<unsigned char, 256> kCharClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f'})
        classes[c] = Space | EndsTagName | EndsAttributeName | EndsValue;
    classes['/'] = EndsTagName | EndsAttributeName;
    classes['>'] = EndsTagName | EndsAttributeName | EndsValue;
    classes['='] = EndsAttributeName;
    return classes;
}();

// The cast matters where char is signed: a byte above 127, as in UTF-8 text, would otherwise be a
// negative index.
bool is(char c, CharClass charClass) { return (kCharClasses[static_cast<unsigned char>(c)] & charClass) != 0; }
bool isSpace(char c) { return is(c, Space); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Empty text counts as all space.
bool isAllSpace(std::string_view text)
{
    for (char c : text) {
        if (!isSpace(c))
            return false;
    }
    return true;
}

// An attribute as the tag is read, before the element takes it.
struct ReadAttribute {
    // A view into the input, in the case it was written in; comparisons have to ignore case.
    std::string_view name;
    std::string_view value; // in the text, or in the decoded values when it held a reference
};

// A tag name read from the text: upper case, with its shared entry when the tables know it.
struct TagRef {
    // Null for a name the tables don't know. Such a tag equals none of the rule tags, whose
    // pointers are all set, so the rules pass it by.
    const TagName* known;
    std::string_view name;
    bool operator==(const TagName* other) const { return known == other; }
};

// The names the tree builder's rules ask about.
struct RuleTags {
    const TagName* a = &knownTagNamed("A");
    const TagName* body = &knownTagNamed("BODY");
    const TagName* caption = &knownTagNamed("CAPTION");
    const TagName* colgroup = &knownTagNamed("COLGROUP");
    const TagName* dd = &knownTagNamed("DD");
    const TagName* dl = &knownTagNamed("DL");
    const TagName* dt = &knownTagNamed("DT");
    const TagName* head = &knownTagNamed("HEAD");
    const TagName* html = &knownTagNamed("HTML");
    const TagName* li = &knownTagNamed("LI");
    const TagName* ol = &knownTagNamed("OL");
    const TagName* optgroup = &knownTagNamed("OPTGROUP");
    const TagName* option = &knownTagNamed("OPTION");
    const TagName* p = &knownTagNamed("P");
    const TagName* table = &knownTagNamed("TABLE");
    const TagName* tbody = &knownTagNamed("TBODY");
    const TagName* td = &knownTagNamed("TD");
    const TagName* tfoot = &knownTagNamed("TFOOT");
    const TagName* th = &knownTagNamed("TH");
    const TagName* thead = &knownTagNamed("THEAD");
    const TagName* tr = &knownTagNamed("TR");
    const TagName* ul = &knownTagNamed("UL");
};

// Looked up once, on first use, so that the rules cost a pointer comparison instead of a string
// comparison.
const RuleTags& tags()
{
    static const RuleTags instance;
    return instance;
}

// Expects upper case. The digit test keeps HR and other two-letter names out.
bool isHeading(std::string_view tag)
{
    return tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6';
}

// Null is accepted and gives false, so an unknown tag can be passed without a check.
bool isTableSection(const TagName* tag)
{
    const RuleTags& t = tags();
    return tag && (tag == t.tbody || tag == t.thead || tag == t.tfoot);
}

bool isTableStructure(const TagName* tag)
{
    const RuleTags& t = tags();
    return tag && (isTableSection(tag) || tag == t.tr || tag == t.td || tag == t.th || tag == t.caption ||
                   tag == t.colgroup);
}

unsigned groupsOf(TagRef tag) { return tag.known ? tag.known->groups : 0; }

} // namespace

// Keeps three things in step: stack_ has the open elements, marks_ has for each of them where its
// children begin in pending_, and the depth lists tell where each name is open. Change them
// through push and pop; a direct change to one breaks the others. One builder reads one text.
class HtmlTreeBuilder {
public:
    // Document mode.
    explicit HtmlTreeBuilder(Document& document) : root_(&document)
    {
        // The three elements exist before any text is read, so a document without their tags still
        // has them. HTML joins the document in finishDocument, after the nodes that must precede
        // it.
        html_ = Element::create(*t_.html);
        head_ = Element::create(*t_.head);
        body_ = Element::create(*t_.body);
        html_->adoptChild(head_);
        html_->adoptChild(body_);
    }

    // Fragment mode: the content of a copy of the context element.
    explicit HtmlTreeBuilder(const Element& context) : container_(Element::create(context.tagName()))
    {
        root_ = container_.get();
        // A fragment starts in the body, so the rules for head content don't apply to it. Its
        // container sits at depth 0, where neither an end tag nor an implied closing can remove
        // it.
        inBody_ = true;
        push(container_.get());
    }

    void run(std::string_view input)
    {
        // In a raw-text context, tags have no meaning: the whole input becomes one text node, with
        // references decoded only for the escapable kind.
        if (container_ && (container_->tag().groups & (RawTextTag | EscapableRawTextTag))) {
            addRawText(*container_, input, (container_->tag().groups & EscapableRawTextTag) != 0);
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
            // An end tag runs to the next ">", and anything written after its name is skipped.
            // "</" without a letter behind it falls through and its "<" becomes text.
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
            // Must be tested before the "!" case below, which would end at the first ">". For
            // "<!--x-->" at 0 the close is at 5, the data is "x" and reading goes on at 8. An
            // unclosed comment takes the rest of the text.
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
                // The data keeps the leading "!" or "?": "<!DOCTYPE html>" is stored as "!DOCTYPE
                // html".
                addSpecial(Node::createDeclaration(std::string(input.substr(i + 1, gt - i - 1))));
                i = gt + 1;
                continue;
            }
            // A "<" that starts nothing is text. In "a < b" the pieces "a ", "<" and " b" arrive
            // separately and addText joins them into one node.
            addText("<");
            ++i;
        }
    }

    void finishDocument()
    {
        // Must come first, as the body has its children only once it is closed. If no body content
        // was read, the stack is empty and the body stays empty.
        closeAll();
        for (auto& node : prelude_)
            root_->adoptChild(std::move(node));
        root_->adoptChild(html_);
    }

    std::vector<std::shared_ptr<Node>> takeFragment()
    {
        closeAll();
        std::vector<std::shared_ptr<Node>> nodes = std::move(container_->children_);
        container_->children_.clear();
        // The nodes pointed at the container, which goes away with the builder, so the link is
        // cleared before they are handed out.
        for (auto& node : nodes)
            node->setParent(nullptr);
        return nodes;
    }

private:
    // The name at input[i]; it lasts until the next one is read. An end tag most often closes the current
    // element, whose name is then not looked up again.
    TagRef tagNameAt(std::string_view input, std::size_t i, bool endTag = true)
    {
        std::size_t end = i;
        while (end < input.size() && !is(input[end], EndsTagName))
            ++end;
        name_.assign(input.substr(i, end - i));
        for (char& c : name_) {
            // Only ASCII letters are raised; other bytes stay as they are.
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        if (endTag && !stack_.empty() && current()->tagName() == name_)
            return {current()->tag().index < kKnownTagCount ? &current()->tag() : nullptr, name_};
        return {knownTag(name_), name_};
    }

    // Reads the tag at input[i] ("<" and a letter); false when the text ends inside it.
    bool startTag(std::string_view input, std::size_t& i)
    {
        const std::size_t n = input.size();
        attributes_.clear();
        decodedValues_.clear();
        std::unordered_set<std::string> seen;
        TagRef tag = tagNameAt(input, i + 1, false);
        std::size_t j = i + 1 + tag.name.size();
        while (true) {
            // Slashes between attributes are skipped, so "<br/>" reads like "<br>" and a slash
            // doesn't close an element.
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
            while (j < n && !is(input[j], EndsAttributeName))
                ++j;
            ReadAttribute attribute{input.substr(nameStart, j - nameStart), {}};
            // Looks past spaces for an "=" without moving j. In "<td nowrap width=5>" the next
            // character after the spaces is "w", so nowrap gets an empty value and reading resumes
            // right behind it.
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
                // A quoted value ends only at the same quote character, so it may hold ">", spaces
                // and the other quote.
                if (input[k] == '"' || input[k] == '\'') {
                    valueStart = k + 1;
                    valueEnd = input.find(input[k], valueStart);
                    if (valueEnd == std::string_view::npos)
                        return false;
                    j = valueEnd + 1;
                } else {
                    // The loop may stop at once: in "<a href=>" the value is empty and the ">" is
                    // left to end the tag.
                    valueStart = k;
                    while (k < n && !is(input[k], EndsValue))
                        ++k;
                    valueEnd = k;
                    j = k;
                }
                attribute.value = input.substr(valueStart, valueEnd - valueStart);
                // Only a value with an ampersand is copied. The view then points into
                // decodedValues_, so it is good until the next start tag clears that list.
                if (attribute.value.find('&') != std::string_view::npos)
                    attribute.value = decodedValues_.emplace_back(decodeCharacterReferences(attribute.value));
            }
            addAttribute(attributes_, attribute, seen);
        }
        // Moved only when the tag is complete. On every false return before this the tree and i
        // are unchanged, so run can add the same characters as text.
        i = j + 1;
        Element* element = handleStartTag(tag);
        // Raw content is read at once, before run looks for further tags, so a "<" in a script
        // isn't taken for one.
        if (element && (element->tag().groups & (RawTextTag | EscapableRawTextTag)))
            i = readRawText(input, i, *element);
        return true;
    }

    // The first of two attributes with the same name wins. Names seen are kept in a set, so that a tag with
    // very many attributes still reads in linear time.
    static void addAttribute(std::vector<ReadAttribute>& attributes, ReadAttribute attribute,
                             std::unordered_set<std::string>& seen)
    {
        if (attributes.size() < 8) {
            for (const auto& existing : attributes) {
                if (equalsIgnoringCase(existing.name, attribute.name))
                    return;
            }
            attributes.push_back(attribute);
            return;
        }
        // Filled once, when an attribute arrives after eight were kept. Below that number a direct
        // comparison is enough and no lower-case copies are made.
        if (seen.empty()) {
            for (const auto& existing : attributes)
                seen.insert(lowerCase(existing.name));
        }
        if (!seen.insert(lowerCase(attribute.name)).second)
            return;
        attributes.push_back(attribute);
    }

    // The text with its references decoded, in a string of its own size (a large document holds many).
    void decodeExactly(std::string_view raw, std::string& out)
    {
        // Appends to `out` instead of replacing it, because addText passes the text of an existing
        // node to be continued.
        if (raw.find('&') == std::string_view::npos) {
            out.append(raw);
            return;
        }
        decoded_.clear();
        appendDecoded(raw, decoded_);
        out.append(decoded_);
    }

    // The content of a raw-text element up to its end tag (or the end of the text); where to go on.
    std::size_t readRawText(std::string_view input, std::size_t i, Element& element)
    {
        const std::string& name = element.tagName();
        const bool decode = (element.tag().groups & EscapableRawTextTag) != 0;
        std::size_t from = i;
        while (true) {
            std::size_t close = input.find("</", from);
            if (close == std::string_view::npos) {
                addRawText(element, input.substr(i), decode);
                return input.size();
            }
            std::size_t after = close + 2 + name.size();
            // The name must match in full and be followed by a space, "/", ">" or the end of the
            // text: in a SCRIPT, "</scripts>" is content, while "</SCRIPT >" ends it.
            if (after <= input.size() && equalsIgnoringCase(input.substr(close + 2, name.size()), name) &&
                (after == input.size() || isSpace(input[after]) || input[after] == '/' || input[after] == '>')) {
                addRawText(element, input.substr(i, close - i), decode);
                std::size_t gt = input.find('>', after);
                return gt == std::string_view::npos ? input.size() : gt + 1;
            }
            // Continues behind this "</", while i still marks where the content began, so the
            // passed characters stay part of it.
            from = close + 2;
        }
    }

    void addRawText(Element& element, std::string_view raw, bool decode)
    {
        if (raw.empty())
            return;
        std::string text;
        if (decode)
            decodeExactly(raw, text);
        else
            text.assign(raw);
        // Adopted directly, without pending_, because elements read this way are not put on the
        // stack.
        element.adoptChild(Node::createText(std::move(text)));
    }

    // Takes the attributes of the start tag last read, so it has to run before the next one is
    // read. Elements added by pushImplied don't call it and have none.
    void giveAttributes(Element& element) { element.attributes_.assign(attributes_); }

    // Only the first HTML, HEAD or BODY tag brings attributes to its element; later ones are ignored.
    void mergeAttributes(Element& element)
    {
        if (!merged_.insert(&element).second)
            return;
        giveAttributes(element);
    }

    void startBody()
    {
        inBody_ = true;
        push(body_.get());
    }

    // Returns the element made, so that startTag can read raw content into it, or null when the
    // tag made none. Before the body has started, a tag either belongs to the structure or the
    // head, or it starts the body and is then handled as body content.
    Element* handleStartTag(TagRef tag)
    {
        if (!inBody_) {
            if (tag == t_.html || tag == t_.head) {
                mergeAttributes(tag == t_.html ? *html_ : *head_);
                sawStructure_ = true;
                return nullptr;
            }
            if (tag == t_.body) {
                mergeAttributes(*body_);
                startBody();
                return nullptr;
            }
            if (groupsOf(tag) & HeadTag) {
                auto element = makeElement(tag);
                Element* raw = element.get();
                // Head elements aren't pushed, so nothing nests in them; those of a raw-text kind
                // get their text from startTag.
                head_->adoptChild(std::move(element));
                sawStructure_ = true;
                return raw;
            }
            startBody();
        }
        if (tag == t_.html || tag == t_.head)
            return nullptr;
        if (tag == t_.body) {
            // In a fragment a BODY tag is dropped along with its attributes, since there is no
            // body to give them to.
            if (!container_)
                mergeAttributes(*body_);
            return nullptr;
        }
        // Has to come before the insertion: closing changes the current element, which becomes the
        // new element's parent.
        closeImplied(tag);
        auto element = makeElement(tag);
        Element* raw = element.get();
        insert(std::move(element));
        // Pushed after it was inserted, so its mark lies behind its own entry in pending_; the
        // other way round it would become its own child. Void and raw-text elements take no
        // children from the stack.
        if (!(raw->tag().groups & (VoidTag | RawTextTag | EscapableRawTextTag)))
            push(raw);
        return raw;
    }

    std::shared_ptr<Element> makeElement(TagRef tag)
    {
        auto element = tag.known ? Element::create(*tag.known) : Element::create(tag.name);
        giveAttributes(*element);
        return element;
    }

    // The end tags that a start tag implies.
    void closeImplied(TagRef tag)
    {
        // The depth of the innermost scope boundary. The list, paragraph and link rules close only
        // elements deeper than this.
        const long boundary = static_cast<long>(boundaries_.back());
        if (tag == t_.li) {
            // A new LI closes the open one only within the same list. With UL at 1 and LI at 2 it
            // closes depth 2, but with another UL open at 3 the test 2 > 3 fails and the new LI
            // nests.
            long li = topIndex(t_.li);
            if (li > std::max({boundary, topIndex(t_.ul), topIndex(t_.ol)}))
                popTo(li);
        } else if (tag == t_.dt || tag == t_.dd) {
            long item = std::max(topIndex(t_.dt), topIndex(t_.dd));
            if (item > std::max(boundary, topIndex(t_.dl)))
                popTo(item);
        }
        if (groupsOf(tag) & ClosesParagraphTag) {
            long p = topIndex(t_.p);
            if (p > static_cast<long>(boundaries_.back()))
                popTo(p);
        }
        // Applies only when the heading is the innermost open element, so "<h1>a<h2>b" gives
        // siblings.
        if (isHeading(tag.name) && isHeading(current()->tagName()))
            pop();
        // OPTION is tested first because it may sit inside the OPTGROUP, which becomes current
        // only after the OPTION has closed.
        if (tag == t_.option || tag == t_.optgroup) {
            if (current()->is("OPTION"))
                pop();
            if (tag == t_.optgroup && current()->is("OPTGROUP"))
                pop();
        }
        // Links don't nest within a boundary: a new A closes the open one together with everything
        // inside it.
        if (tag == t_.a) {
            long a = topIndex(t_.a);
            if (a > static_cast<long>(boundaries_.back()))
                popTo(a);
        }
        closeImpliedInTable(tag);
    }

    void closeImpliedInTable(TagRef tag)
    {
        if (!isTableStructure(tag.known))
            return;
        const long table = topIndex(t_.table);
        // With no table open nothing is closed or added, so a first cell parsed with a TR as
        // context goes straight into it.
        if (table < 0)
            return;
        if (tag == t_.td || tag == t_.th) {
            // Only a cell deeper than the innermost table is closed; the outer cell that holds a
            // nested table stays open.
            long cell = std::max(topIndex(t_.td), topIndex(t_.th));
            if (cell > table)
                popTo(cell);
            // Supplies the missing levels in order: for a TD right inside a TABLE at depth 1,
            // TBODY is pushed at 2 and TR at 3, and the cell lands at 4. The second test sees the
            // TBODY just pushed.
            if (current()->is("TABLE"))
                pushImplied(*t_.tbody);
            if (isTableSection(&current()->tag()))
                pushImplied(*t_.tr);
            return;
        }
        if (tag == t_.tr) {
            // Closing the old row also closes its open cell. A row met directly in the TABLE gets
            // a TBODY first.
            long row = topIndex(t_.tr);
            if (row > table)
                popTo(row);
            if (current()->is("TABLE"))
                pushImplied(*t_.tbody);
            return;
        }
        // A section, a caption or a column group closes whatever is open inside the table.
        if (static_cast<long>(stack_.size()) > table + 1)
            popTo(table + 1);
    }

    void pushImplied(const TagName& tag)
    {
        auto element = Element::create(tag);
        Element* raw = element.get();
        insert(std::move(element));
        push(raw);
    }

    void endTag(TagRef tag)
    {
        // End tags of HTML, HEAD and BODY are ignored, so text after "</body>" still goes into the
        // body.
        if (!inBody_ || tag == t_.html || tag == t_.body || tag == t_.head || (groupsOf(tag) & VoidTag))
            return;
        long index = tag.known ? topIndex(tag.known) : topIndexOther(tag.name);
        // -1 means no such element is open, and 0 is the outermost element, which stays open until
        // the text ends.
        if (index <= 0)
            return;
        if (isTableStructure(tag.known)) {
            // The element must lie inside the innermost table. With an outer TD at 4 and a nested
            // TABLE at 5, a stray "</td>" fails 4 > 5 and can't close the outer cell.
            if (index > topIndex(t_.table))
                popTo(index);
            return;
        }
        // "</table>" may close across boundaries; other end tags reach no further than the
        // innermost one. The test is >= so that a boundary element can be closed by its own end
        // tag.
        if (tag == t_.table || index >= static_cast<long>(boundaries_.back()))
            popTo(index);
    }

    void addText(std::string_view raw)
    {
        // Space before the body is dropped, while other text starts the body even without a BODY
        // tag.
        if (!inBody_) {
            if (isAllSpace(raw))
                return;
            startBody();
        }
        // Text continues the last node only if that node is a child of the current element. Right
        // after an element opens, pending_ is as long as its mark, so its text doesn't run into
        // its parent's.
        if (pending_.size() > marks_.back() && pending_.back()->isText()) {
            decodeExactly(raw, pending_.back()->mutableData());
            return;
        }
        std::string text;
        decodeExactly(raw, text);
        insert(Node::createText(std::move(text)));
    }

    void addSpecial(std::shared_ptr<Node> node)
    {
        if (inBody_) {
            insert(std::move(node));
            return;
        }
        // Comments and declarations before any structure go in front of HTML, as a doctype must;
        // once a structural tag or head content was seen they go into the head.
        if (!sawStructure_ && head_->children_.empty()) {
            prelude_.push_back(std::move(node));
            return;
        }
        head_->adoptChild(std::move(node));
    }

    // The children of the open elements wait here, each element's after its mark, until it closes and
    // takes them in a list of their own size.
    void insert(std::shared_ptr<Node> node)
    {
        // The parent is known at once, but the node enters the parent's child list only when that
        // parent closes.
        node->setParent(current());
        pending_.push_back(std::move(node));
    }

    void close(Element& element, std::size_t mark)
    {
        // With a mark of 3 and five nodes waiting, nodes 3 and 4 move into the element and the
        // list shrinks to 3. The element's own entry lies before its mark and stays for its
        // parent.
        element.children_.insert(element.children_.end(),
                                 std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(mark)),
                                 std::make_move_iterator(pending_.end()));
        pending_.resize(mark);
    }

    // The end of the text closes what is still open, the outermost element included.
    void closeAll()
    {
        // Works from the innermost outwards, so each mark still fits. The depth lists and
        // boundaries_ are left as they were, so nothing more can be read afterwards.
        while (!stack_.empty()) {
            close(*stack_.back(), marks_.back());
            stack_.pop_back();
            marks_.pop_back();
        }
    }

    // Needs a non-empty stack, which a document has only after startBody.
    Element* current() const { return stack_.back(); }

    // Where the innermost open element of that name is on the stack; -1 when none is open.
    long topIndex(const TagName* tag) const
    {
        // Depths are added in rising order, so the last one is the innermost.
        const auto& open = openKnown_[tag->index];
        return open.empty() ? -1 : static_cast<long>(open.back());
    }

    long topIndexOther(std::string_view name) const
    {
        auto it = openOther_.find(std::string(name));
        if (it == openOther_.end() || it->second.empty())
            return -1;
        return static_cast<long>(it->second.back());
    }

    std::vector<std::size_t>& openOf(const Element& element)
    {
        std::size_t index = element.tag().index;
        return index < kKnownTagCount ? openKnown_[index] : openOther_[element.tagName()];
    }

    void push(Element* element)
    {
        std::size_t index = stack_.size();
        stack_.push_back(element);
        marks_.push_back(pending_.size());
        openOf(*element).push_back(index);
        // The outermost element counts as a boundary whatever its tag, so boundaries_ has an entry
        // whenever the stack does.
        if (index == 0 || (element->tag().groups & ScopeBoundaryTag))
            boundaries_.push_back(index);
    }

    void pop()
    {
        std::size_t index = stack_.size() - 1;
        // Depth 0 is left for closeAll, so that the builder keeps an element to insert into until
        // the text ends.
        if (index == 0)
            return;
        openOf(*stack_.back()).pop_back();
        if (boundaries_.back() == index)
            boundaries_.pop_back();
        close(*stack_.back(), marks_.back());
        stack_.pop_back();
        marks_.pop_back();
    }

    // Closes the element at that depth and everything inside it.
    void popTo(long index)
    {
        // Also covers -1, so the result of a failed depth lookup closes nothing.
        if (index <= 0)
            return;
        while (static_cast<long>(stack_.size()) > index)
            pop();
    }

    const RuleTags& t_ = tags();
    Node* root_ = nullptr;
    // Set only for a fragment; being null is how the other methods recognize a document.
    std::shared_ptr<Element> container_;
    std::shared_ptr<Element> html_;
    std::shared_ptr<Element> head_;
    std::shared_ptr<Element> body_;
    std::vector<std::shared_ptr<Node>> prelude_;
    std::unordered_set<const Element*> merged_;
    // Once true it stays true: the head can't be reopened.
    bool inBody_ = false;
    bool sawStructure_ = false;
    // Not owning: an open element is kept alive by its entry in pending_, the outermost one by
    // body_ or container_.
    std::vector<Element*> stack_;
    std::vector<std::size_t> marks_;
    std::vector<std::shared_ptr<Node>> pending_;
    std::vector<std::size_t> boundaries_;
    // The depths of the open elements of each name.
    std::array<std::vector<std::size_t>, kKnownTagCount> openKnown_;
    // For names the tables don't know. A list can be empty after its elements have closed, so
    // finding the name doesn't mean one is open.
    std::unordered_map<std::string, std::vector<std::size_t>> openOther_;
    // Reused for every tag and text, so that reading allocates only what the tree keeps.
    std::string name_;
    std::vector<ReadAttribute> attributes_;
    // A deque, so that a value stays where the attribute's view found it while more are added.
    std::deque<std::string> decodedValues_;
    std::string decoded_;
};

// Adds to the document without clearing it, so a caller that replaces the content has to empty it
// first.
void parseDocument(std::string_view html, Document& document)
{
    HtmlTreeBuilder builder(document);
    builder.run(html);
    builder.finishDocument();
}

// The context element is only consulted for its name and isn't altered; the returned nodes have no
// parent.
std::vector<std::shared_ptr<Node>> parseFragment(std::string_view html, const Element& context)
{
    HtmlTreeBuilder builder(context);
    builder.run(html);
    return builder.takeFragment();
}

// Turns "a\r\nb\n" into text "a", BR, text "b", BR: the CR LF pair counts as one break. Two breaks
// in a row give two BRs with no empty text between, and empty text gives no nodes.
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

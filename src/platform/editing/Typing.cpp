#include "platform/editing/Typing.h"

#include <algorithm>

#include "platform/editing/Commands.h"
#include "platform/editing/RangeContent.h"
#include "platform/runtime/Text.h"

namespace scriven::typing {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// A blank after a blank (or at the start of a line) would not show, so it is typed as a no-break space.
std::string visibleBlanks(std::string_view text, bool afterBlank)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' && afterBlank) {
            out += kNoBreakSpace;
            continue;
        }
        out += c;
        afterBlank = c == ' ';
    }
    return out;
}

bool blankBefore(const DomPoint& caret)
{
    if (!caret.container->isText())
        return caret.offset == 0;
    return caret.offset == 0 || caret.container->data()[caret.offset - 1] == ' ';
}

// The typed text goes into a node of its own, and the waiting formats are applied to it.
void typeWithFormats(EditContext& context, std::string text)
{
    auto typed = Node::createText(std::move(text));
    context.editor.insertAt(context.range.start, typed);
    std::vector<PendingFormat> formats = std::move(*context.pending);
    context.pending->clear();
    for (const PendingFormat& format : formats) {
        context.range = {pointBefore(*typed), pointAfter(*typed)};
        if (format.command == DECMD_BOLD || format.command == DECMD_ITALIC || format.command == DECMD_UNDERLINE)
            commands::textStyle(context, format.command);
        else
            commands::setFont(context, format.command, format.value);
    }
    context.caretAt({typed, typed->data().size()});
}

void typeRun(EditContext& context, std::string_view run)
{
    if (run.empty())
        return;
    std::string text = visibleBlanks(run, blankBefore(context.range.start));
    if (context.pending && !context.pending->empty()) {
        typeWithFormats(context, std::move(text));
        return;
    }
    context.caretAt(context.editor.insertText(context.range.start, text));
}

// A line with nothing a person sees in it.
bool isEmptyLine(EditContext& context, Element& paragraph)
{
    PointRange inside{pointAtStart(paragraph), pointAtEnd(paragraph)};
    const auto pieces = textPieces(inside, context.body);
    bool visibleText = std::any_of(pieces.begin(), pieces.end(), [](const TextPiece& p) { return p.visible(); });
    return !visibleText && objectsWithin(inside, context.body).empty();
}

// The inline formats around the caret, as the commands that make them: innermost first, since each one
// typed wraps what the one before made.
std::vector<PendingFormat> formatsAt(const DomPoint& caret, const Element& paragraph)
{
    std::vector<PendingFormat> formats;
    for (Node* node = caret.container.get(); node && node != &paragraph; node = node->parentNode()) {
        if (!node->isElement())
            continue;
        const auto& element = static_cast<const Element&>(*node);
        std::vector<PendingFormat> own;
        if (element.is("STRONG") || element.is("B"))
            own.push_back({DECMD_BOLD, {}});
        else if (element.is("EM") || element.is("I"))
            own.push_back({DECMD_ITALIC, {}});
        else if (element.is("U"))
            own.push_back({DECMD_UNDERLINE, {}});
        else if (element.is("FONT")) {
            for (auto [command, attribute] : {std::pair{DECMD_SETFONTNAME, "face"}, std::pair{DECMD_SETFONTSIZE, "size"},
                                              std::pair{DECMD_SETFORECOLOR, "color"}}) {
                if (auto value = element.getAttribute(attribute))
                    own.push_back({command, *value});
            }
        }
        formats.insert(formats.end(), own.begin(), own.end());
    }
    return formats;
}

// The rule just before (or after) the caret's line, which Backspace (or Delete) takes away alone.
Element* ruleBeside(EditContext& context, bool forward)
{
    const DomPoint& caret = context.range.start;
    Node* container = caret.container.get();
    Node* beside = nullptr;
    if (!container->isText() && !isParagraph(*container)) {
        beside = forward ? container->child(caret.offset) : (caret.offset > 0 ? container->child(caret.offset - 1) : nullptr);
    } else if (Element* line = ancestorWhere(*container, context.body, [](const Element& e) { return isParagraph(e); })) {
        if (!samePlace(caret, forward ? pointAtEnd(*line) : pointAtStart(*line)) || !line->parentNode())
            return nullptr;
        std::size_t index = line->indexInParent();
        Node& parent = *line->parentNode();
        beside = forward ? parent.child(index + 1) : (index > 0 ? parent.child(index - 1) : nullptr);
    }
    if (!beside || !beside->isElement() || !static_cast<Element*>(beside)->is("HR"))
        return nullptr;
    return static_cast<Element*>(beside);
}

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The stretch of a text node that one key takes beside a byte offset: a character (CR LF together), or a
// whole run of blanks outside PRE, where the run shows as one.
PointRange characterIn(Node& text, std::size_t at, bool forward, bool preformatted)
{
    const std::string& data = text.data();
    std::size_t from = at;
    std::size_t to = at;
    if (forward) {
        nextChar(data, to);
        if (data[from] == '\r' && to < data.size() && data[to] == '\n')
            ++to;
    } else {
        from = previousCharStart(data, at);
        if (data[from] == '\n' && from > 0 && data[from - 1] == '\r')
            --from;
    }
    if (!preformatted && isBlankByte(data[from])) {
        while (from > 0 && isBlankByte(data[from - 1]))
            --from;
        while (to < data.size() && isBlankByte(data[to]))
            ++to;
    }
    return {{handle(text), from}, {handle(text), to}};
}

// What Backspace (forward false) or Delete takes away inside the paragraph: the character or object
// beside the caret. Nothing at the paragraph's edge, or before blanks that start the line and do not show.
std::optional<PointRange> characterBeside(const DomPoint& caret, Element& paragraph, bool forward)
{
    const bool preformatted = ancestorWithTag(*caret.container, *paragraph.parentNode(), {"PRE"}) != nullptr;
    DomPoint at = caret;
    while (true) {
        Node& container = *at.container;
        if (container.isText()) {
            if (forward ? at.offset < container.data().size() : at.offset > 0) {
                PointRange taken = characterIn(container, at.offset, forward, preformatted);
                if (!forward && !preformatted && isBlankByte(container.data()[taken.start.offset]) &&
                    samePlace(taken.start, pointAtStart(paragraph)))
                    return std::nullopt;
                return taken;
            }
            at = forward ? pointAfter(container) : pointBefore(container);
            continue;
        }
        Node* beside = forward ? container.child(at.offset) : (at.offset > 0 ? container.child(at.offset - 1) : nullptr);
        if (!beside) {
            if (&container == &paragraph || !container.parentNode())
                return std::nullopt;
            at = forward ? pointAfter(container) : pointBefore(container);
            continue;
        }
        if (beside->isText()) {
            at = {handle(*beside), forward ? 0 : beside->data().size()};
            continue;
        }
        const auto* element = beside->isElement() ? static_cast<const Element*>(beside) : nullptr;
        if (!element || isHiddenTextTag(element->tagName())) {
            at.offset = forward ? at.offset + 1 : at.offset - 1;
            continue;
        }
        if (isBlockElement(*element))
            return std::nullopt;
        if (isVoidTag(element->tagName()))
            return PointRange{pointBefore(*beside), pointAfter(*beside)};
        at = forward ? pointAtStart(*beside) : pointAtEnd(*beside);
    }
}

} // namespace

void typeInto(EditContext& context, std::string_view text)
{
    deleteContents(context);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool atEnd = i == text.size();
        if (!atEnd && text[i] != '\r' && text[i] != '\n')
            continue;
        typeRun(context, text.substr(runStart, i - runStart));
        if (atEnd)
            break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        breakLine(context, false);
        runStart = i + 1;
    }
}

void breakLine(EditContext& context, bool lineBreak)
{
    deleteContents(context);
    if (lineBreak) {
        insertNodes(context, {Element::create("BR")});
        return;
    }
    TreeEditor& editor = context.editor;
    Element& paragraph = paragraphAt(context, context.range.start);
    auto held = elementHandle(paragraph);
    Node& parent = *paragraph.parentNode();
    if (paragraph.is("LI") && !paragraph.parentNode()->child(paragraph.indexInParent() + 1) &&
        paragraph.parentNode() != &context.body && isEmptyLine(context, paragraph)) {
        // An empty last item ends the list: a paragraph follows it instead.
        Node& list = parent;
        auto next = Element::create("P");
        editor.insert(*list.parentNode(), list.indexInParent() + 1, next);
        editor.remove(paragraph);
        if (list.childCount() == 0)
            editor.remove(list);
        context.caretAt(pointAtStart(*next));
        return;
    }
    // What was waiting to be typed at the end of the line waits at the start of the new one.
    std::vector<PendingFormat> formats = formatsAt(context.range.start, paragraph);
    std::size_t before = parent.childCount();
    DomPoint split = editor.splitUpTo(context.range.start, paragraph);
    std::size_t index = paragraph.indexInParent();
    if (parent.childCount() > before) {
        context.caretAt(pointAtStart(*parent.child(index + 1)));
        return;
    }
    if (split.offset == index && paragraph.childCount() > 0) {
        // At the start of a paragraph: an empty one opens above it, and the caret stays.
        editor.insert(parent, index, shallowCopy(paragraph));
        return;
    }
    // At the end of a heading the next line is a normal paragraph again.
    const std::string& tag = paragraph.tagName();
    bool heading = tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6';
    auto next = heading ? Element::create("P") : shallowCopy(paragraph);
    editor.insert(parent, index + 1, next);
    context.caretAt(pointAtStart(*next));
    if (context.pending && !formats.empty()) {
        // Formats toggled at the caret already stand; the ones of the line join them.
        for (const PendingFormat& format : formats) {
            auto same = [&](const PendingFormat& f) { return f.command == format.command; };
            if (std::none_of(context.pending->begin(), context.pending->end(), same))
                context.pending->push_back(format);
        }
    }
}

void deleteCharacter(EditContext& context, bool forward)
{
    if (!context.isCaret()) {
        deleteContents(context);
        return;
    }
    if (Element* rule = ruleBeside(context, forward)) {
        context.editor.remove(*rule);
        return;
    }
    Element& paragraph = paragraphAt(context, context.range.start);
    if (auto taken = characterBeside(context.range.start, paragraph, forward)) {
        context.range = *taken;
        deleteContents(context);
        return;
    }
    if (isEmptyLine(context, paragraph)) {
        // An empty paragraph has no character of its own: the key takes the paragraph away, and the caret
        // goes to the line it joins.
        std::size_t index = paragraph.indexInParent();
        bool neighbour = forward ? index + 1 < paragraph.parentNode()->childCount() : index > 0;
        if (!neighbour)
            return;
        DomPoint place = pointBefore(paragraph);
        context.editor.remove(paragraph);
        context.caretAt(inward(place, forward));
        return;
    }
    // At the edge of the paragraph: the line end between it and its neighbour goes, as the text of the
    // blocks around the caret counts it.
    Document::TextAround around = context.document.textAround(*context.range.start.container, context.range.start.offset);
    std::size_t position = around.position;
    const BodyText& text = around.text;
    const std::u32string& chars = text.chars();
    std::size_t from = position;
    std::size_t to = position;
    if (forward) {
        if (position >= chars.size())
            return;
        bool lineEnd = chars[position] == U'\r' && position + 1 < chars.size() && chars[position + 1] == U'\n';
        to = position + (lineEnd ? 2 : 1);
    } else {
        if (position == 0)
            return;
        bool lineEnd = position >= 2 && chars[position - 1] == U'\n' && chars[position - 2] == U'\r';
        from = position - (lineEnd ? 2 : 1);
    }
    // The outer affinities, so that a paragraph break between the two lies inside.
    context.range = {text.pointAt(from, Affinity::Backward), text.pointAt(to, Affinity::Forward)};
    deleteContents(context);
}

} // namespace scriven::typing

/*
 * Turns bold, italic and underline on and off and strips inline formatting. A caret only toggles a
 * pending format, while a range is changed in the tree: textStyleStatus decides the direction,
 * applyInline wraps what is not styled yet, and liftOutOf cuts the range free of matching elements
 * and unwraps them. Both directions recognise a style by a list of tags, so a style written with
 * another tag of the same list is neither doubled nor missed.
 */
#include <algorithm>

#include "platform/editing/Commands.h"
#include "platform/editing/RangeContent.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// `tag` is the element written when the style is applied; `tags` are those that count as already
// having it, and so must include `tag`.
struct TextStyle {
    long command;
    std::string_view tag;
    std::initializer_list<std::string_view> tags;
};

// Bold writes STRONG and italic EM, as the surface always has; B and I already in a document count too.
const TextStyle& styleFor(long command)
{
    static const TextStyle bold{DECMD_BOLD, "STRONG", {"STRONG", "B"}};
    static const TextStyle italic{DECMD_ITALIC, "EM", {"EM", "I"}};
    static const TextStyle underline{DECMD_UNDERLINE, "U", {"U"}};
    if (command == DECMD_ITALIC)
        return italic;
    if (command == DECMD_UNDERLINE)
        return underline;
    // Any command other than italic and underline falls through to bold.
    return bold;
}

// The comparison is exact, so the listed tags must be in the same case as tagName() gives.
bool tagAmong(const Element& element, std::initializer_list<std::string_view> tags)
{
    return std::find(tags.begin(), tags.end(), element.tagName()) != tags.end();
}

// Keeps searching from the parent of each match until none is left below the body. For an EM in a
// STRONG in another STRONG, matching STRONG, it returns the outer one.
Element* outermostWhere(const Node& node, const Node& body, const std::function<bool(const Element&)>& matches)
{
    Element* outermost = nullptr;
    for (Element* e = ancestorWhere(node, body, matches); e; e = ancestorWhere(*e->parentNode(), body, matches))
        outermost = e;
    return outermost;
}

// Compares position by position: names ignore case, values do not, and the same attributes in
// another order count as different.
bool sameAttributes(const Element& a, const Element& b)
{
    const auto& x = a.attributes();
    const auto& y = b.attributes();
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const Attribute& p, const Attribute& q) {
               return p.value == q.value && equalsIgnoringCase(p.name, q.name);
           });
}

bool pendingHas(const EditContext& context, long command)
{
    if (!context.pending)
        return false;
    return std::any_of(context.pending->begin(), context.pending->end(),
                       [&](const PendingFormat& f) { return f.command == command; });
}

} // namespace

// A neighbour of the same kind takes the element's content, so that runs made one by one become one.
Element& mergeWithNeighbours(TreeEditor& editor, Element& element)
{
    // The caller must go on with the returned element, since the one passed in may have been
    // emptied into its left neighbour and removed.
    Element* merged = &element;
    Node& parent = *element.parentNode();
    std::size_t index = element.indexInParent();
    Node* before = index > 0 ? parent.child(index - 1) : nullptr;
    if (before && before->isElement() && static_cast<Element*>(before)->tagName() == element.tagName() &&
        sameAttributes(*static_cast<Element*>(before), element)) {
        Element& previous = static_cast<Element&>(*before);
        // Appending child 0 each time keeps the content in order behind what the neighbour already
        // holds.
        while (element.childCount() > 0)
            editor.move(*element.child(0), previous, previous.childCount());
        auto held = editor.remove(element);
        merged = &previous;
    }
    // Looked up from `merged`, not from the original element, so a run between two like neighbours
    // ends up with all three in one.
    Node* after = merged->parentNode()->child(merged->indexInParent() + 1);
    if (after && after->isElement() && static_cast<Element*>(after)->tagName() == merged->tagName() &&
        sameAttributes(*static_cast<Element*>(after), *merged)) {
        // Held so that the node stays valid while it is emptied and taken out.
        auto next = handle(*after);
        while (next->childCount() > 0)
            editor.move(*next->child(0), *merged, merged->childCount());
        editor.remove(*next);
    }
    return *merged;
}

// Takes the range out of every element that `matches` around or inside it.
void liftOutOf(EditContext& context, const std::function<bool(const Element&)>& matches)
{
    TreeEditor& editor = context.editor;
    PointRange& range = context.range;
    // The end is split first. With a range from 2 to 5 in one text, cutting at 5 leaves offset 2
    // valid, whereas cutting at 2 first would put the end in a different node.
    range.end = editor.splitText(range.end);
    range.start = editor.splitText(range.start);
    // Splitting up to the outermost match leaves the part before the range in its own element,
    // which keeps its style. Stopping at an inner match would leave the range under the outer one.
    if (Element* top = outermostWhere(*range.start.container, context.body, matches))
        range.start = editor.splitUpTo(range.start, *top);
    if (Element* top = outermostWhere(*range.end.container, context.body, matches))
        range.end = editor.splitUpTo(range.end, *top);
    // All matches are collected, and held, before the first unwrap, because unwrapping changes the
    // tree that the search goes through.
    std::vector<std::shared_ptr<Node>> lifted;
    for (Node* unit : nodesWithin(range, context.body, holdsBlocks)) {
        for (Element* element : matchingWithin(*unit, matches))
            lifted.push_back(handle(*element));
    }
    for (auto& element : lifted)
        editor.unwrap(static_cast<Element&>(*element));
    editor.normalize(context.body);
}

namespace commands {

void applyInline(EditContext& context, std::string_view tag, std::initializer_list<std::string_view> tags)
{
    TreeEditor& editor = context.editor;
    auto matches = [&](const Element& e) { return tagAmong(e, tags); };
    wrapRuns(
        context,
        [&](Node& node) {
            // A node that is styled itself or stands under a styled ancestor is left alone, so
            // applying a style does not nest it in itself.
            bool styled = node.isElement() && matches(static_cast<Element&>(node));
            return styled || ancestorWhere(*node.parentNode(), context.body, matches) != nullptr;
        },
        [&](Node& node) {
            // Styled elements deeper inside the node are unwrapped, since the new wrapper around
            // the whole run covers them.
            for (Element* inner : matchingWithin(node, matches))
                editor.unwrap(*inner);
        },
        [&](Node& first, Node& last) { return elementHandle(mergeWithNeighbours(editor, *editor.wrap(first, last, tag))); });
}

long textStyleStatus(EditContext& context, long command)
{
    if (context.isControl())
        return status::Disabled;
    const TextStyle& style = styleFor(command);
    auto styled = [&](const Node& node) { return ancestorWithTag(node, context.body, style.tags) != nullptr; };
    std::size_t on = 0;
    std::size_t off = 0;
    // Each visible piece of text votes for or against the style. Pieces of only blanks do not
    // count, so an unstyled space between two bold words still gives Latched.
    if (!context.range.collapsed()) {
        for (const TextPiece& piece : textPieces(context.range, context.body)) {
            if (piece.visible())
                ++(styled(*piece.text) ? on : off);
        }
    }
    // Reached for a caret and for a range without visible text; the place where the range starts
    // decides.
    if (on + off == 0) {
        bool caretStyled = styled(*context.range.start.container);
        // A pending format is a toggle: within bold text it means that the next typing will not be
        // bold, so the state shown is reversed.
        if (context.range.collapsed() && pendingHas(context, command))
            caretStyled = !caretStyled;
        return caretStyled ? status::Latched : status::Enabled;
    }
    if (off == 0)
        return status::Latched;
    return on == 0 ? status::Enabled : status::Ninched;
}

void textStyle(EditContext& context, long command)
{
    if (context.isControl())
        return;
    if (context.range.collapsed()) {
        // Nothing to format yet: the format waits for the text typed next.
        auto& pending = *context.pending;
        auto it = std::find_if(pending.begin(), pending.end(), [&](const PendingFormat& f) { return f.command == command; });
        // Giving the same command twice at a caret cancels it.
        if (it != pending.end())
            pending.erase(it);
        else
            pending.push_back({command, {}});
        return;
    }
    const TextStyle& style = styleFor(command);
    // Only a fully styled range has the style removed. A mixed one (Ninched) is styled throughout
    // first, and the next call then takes the style off.
    if (textStyleStatus(context, command) == status::Latched) {
        liftOutOf(context, [&](const Element& e) { return tagAmong(e, style.tags); });
        return;
    }
    applyInline(context, style.tag, style.tags);
}

// Unlike the text styles, this has no pending form, so a caret leaves it disabled.
long removeFormatStatus(EditContext& context)
{
    if (context.isControl() || context.range.collapsed())
        return status::Disabled;
    return status::Enabled;
}

// Uses the same lifting as switching one style off, but matches every formatting tag at once, so
// nested styles around the range are split at its ends and removed in one pass.
void removeFormat(EditContext& context)
{
    liftOutOf(context, [](const Element& e) { return isFormattingTag(e.tagName()); });
}

} // namespace commands

} // namespace scriven

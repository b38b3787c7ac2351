#include "support/markup/Markup.h"

#include "platform/dom/Points.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

constexpr std::string_view kAnchor = "\xEE\x80\x80"; // U+E000
constexpr std::string_view kFocus = "\xEE\x80\x81";
constexpr std::string_view kOpen = "\xEE\x80\x82";
constexpr std::string_view kClose = "\xEE\x80\x83";

std::string toMarks(std::string_view markup)
{
    std::string out;
    for (char c : markup) {
        switch (c) {
        case '^': out += kAnchor; break;
        case '|': out += kFocus; break;
        case '[': out += kOpen; break;
        case ']': out += kClose; break;
        default: out += c;
        }
    }
    return out;
}

std::string fromMarks(std::string text)
{
    text = replaceAll(text, kAnchor, "^");
    text = replaceAll(text, kFocus, "|");
    text = replaceAll(text, kOpen, "[");
    return replaceAll(text, kClose, "]");
}

// Takes the first mark out of the tree; where it stood, or nothing when there is none.
std::optional<DomPoint> takeMark(Element& body, std::string_view mark)
{
    for (Node* node = &body; node; node = nextInOrder(*node, body)) {
        if (!node->isText())
            continue;
        std::size_t at = node->data().find(mark);
        if (at == std::string::npos)
            continue;
        std::string data = node->data();
        data.erase(at, mark.size());
        if (!data.empty()) {
            node->setData(std::move(data));
            return DomPoint{handle(*node), at};
        }
        DomPoint place = pointBefore(*node);
        node->remove();
        return place;
    }
    return std::nullopt;
}

void insertMark(const DomPoint& at, std::string_view mark)
{
    if (at.container->isText()) {
        std::string data = at.container->data();
        data.insert(at.offset, mark);
        at.container->setData(std::move(data));
        return;
    }
    at.container->insertChild(at.offset, Node::createText(std::string(mark)));
}

} // namespace

MarkedBody parseMarkup(Element& body, std::string_view markup)
{
    body.setInnerHTML(toMarks(markup));
    MarkedBody marked;
    // A control's marks stand beside it, between nodes.
    auto between = [](std::optional<DomPoint> p) -> std::optional<DomPoint> {
        if (!p || !p->container->isText())
            return p;
        if (p->offset == 0)
            return pointBefore(*p->container);
        if (p->offset == p->container->data().size())
            return pointAfter(*p->container);
        return p;
    };
    auto open = between(takeMark(body, kOpen));
    auto close = between(takeMark(body, kClose));
    if (open && close && open->container == close->container)
        marked.control = elementHandle(*open->container->child(open->offset));
    marked.anchor = takeMark(body, kAnchor);
    marked.focus = takeMark(body, kFocus);
    if (marked.anchor && !marked.focus)
        marked.focus = marked.anchor;
    if (marked.focus && !marked.anchor)
        marked.anchor = marked.focus;
    return marked;
}

void loadMarkup(DHTMLSafe& surface, std::string_view markup)
{
    MarkedBody marked = parseMarkup(*surface.dom().body(), markup);
    if (marked.control) {
        surface.selectControl(marked.control);
        return;
    }
    if (!marked.focus) {
        surface.placeCaret(0);
        return;
    }
    bool backwards = comparePoints(*marked.anchor, *marked.focus) > 0;
    surface.select(ordered(*marked.anchor, *marked.focus), backwards);
}

std::string renderMarkup(DHTMLSafe& surface)
{
    std::shared_ptr<Element> body = surface.dom().body();
    auto copy = body->cloneDeep();
    if (auto control = surface.selectedControl()) {
        auto path = pathFrom(*body, pointBefore(*control));
        auto before = pointAtPath(*copy, path);
        if (before) {
            insertMark({before->container, before->offset + 1}, kClose);
            insertMark(*before, kOpen);
        }
        return fromMarks(copy->innerHTML());
    }
    PointRange range = surface.selectedRange();
    auto start = pointAtPath(*copy, pathFrom(*body, range.start));
    auto end = pointAtPath(*copy, pathFrom(*body, range.end));
    const Selection& selection = surface.dom().selection();
    bool backwards = selection.backwards();
    if (start && end) {
        if (range.collapsed()) {
            insertMark(*start, kFocus);
        } else {
            insertMark(*end, backwards ? kAnchor : kFocus);
            insertMark(*start, backwards ? kFocus : kAnchor);
        }
    }
    return fromMarks(copy->innerHTML());
}

testing::AssertionResult showsMarkup(DHTMLSafe& surface, std::string_view expected)
{
    auto scratch = Document::create();
    std::shared_ptr<Element> wantedBody = scratch->body();
    MarkedBody wanted = parseMarkup(*wantedBody, expected);
    std::shared_ptr<Element> body = surface.dom().body();
    std::string shown = renderMarkup(surface);
    auto fail = [&](std::string_view what) {
        return testing::AssertionFailure() << what << "\n  expected: " << expected << "\n  shown:    " << shown;
    };
    if (wantedBody->innerHTML() != body->innerHTML())
        return fail("the body differs");
    if (wanted.control) {
        auto control = surface.selectedControl();
        if (!control || pathFrom(*body, pointBefore(*control)) != pathFrom(*wantedBody, pointBefore(*wanted.control)))
            return fail("another control is selected");
        return testing::AssertionSuccess();
    }
    if (!wanted.focus)
        return testing::AssertionSuccess();
    if (surface.selectedControl())
        return fail("a control is selected");
    // The shown markup read back, so that texts the edit left in pieces compare as one.
    auto seenDocument = Document::create();
    MarkedBody seen = parseMarkup(*seenDocument->body(), shown);
    if (!seen.focus)
        return fail("no selection shows");
    PointRange range = ordered(*seen.anchor, *seen.focus);
    PointRange want = ordered(*wanted.anchor, *wanted.focus);
    auto start = pointAtPath(*seenDocument->body(), pathFrom(*wantedBody, want.start));
    auto end = pointAtPath(*seenDocument->body(), pathFrom(*wantedBody, want.end));
    if (!start || !end || !samePlace(*start, range.start) || !samePlace(*end, range.end))
        return fail("the selection differs");
    return testing::AssertionSuccess();
}

} // namespace scriven

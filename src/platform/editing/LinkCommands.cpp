#include "platform/editing/Commands.h"
#include "platform/editing/RangeContent.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

bool isLink(const Element& element) { return element.is("A") && element.getAttribute("href").has_value(); }

std::string requiredText(const CommandValue& value)
{
    std::string text = valueText(value);
    if (text.empty())
        throw RuntimeError(err::InvalidProcedureCall);
    return text;
}

// The link that holds the selection: around its start, around the selected control, or the control.
Element* linkAround(EditContext& context)
{
    if (context.control)
        return ancestorWhere(*context.control, context.body, isLink);
    return ancestorWhere(*settled(context.range).start.container, context.body, isLink);
}

bool linkWithin(EditContext& context)
{
    for (const TextPiece& piece : textPieces(context.range, context.body)) {
        if (ancestorWhere(*piece.text, context.body, isLink))
            return true;
    }
    return false;
}

} // namespace

namespace commands {

long hyperlinkStatus(EditContext&) { return status::Enabled; }

void hyperlink(EditContext& context, const CommandValue& value)
{
    std::string address = requiredText(value);
    TreeEditor& editor = context.editor;
    if (Element* link = linkAround(context)) {
        link->setAttribute("href", address);
        return;
    }
    if (context.control) {
        // The image goes into the link, and the link is what stays selected.
        auto link = editor.wrap(*context.control, *context.control, "A");
        link->setAttribute("href", address);
        context.selectControl(link);
        return;
    }
    if (context.range.collapsed()) {
        // Nothing selected: the address itself becomes the link's text.
        auto link = Element::create("A");
        link->setAttribute("href", address);
        link->appendChild(Node::createText(address));
        insertNodes(context, {link});
        return;
    }
    liftOutOf(context, isLink);
    wrapRuns(
        context, [](Node&) { return false; }, [](Node&) {},
        [&](Node& first, Node& last) {
            auto link = editor.wrap(first, last, "A");
            link->setAttribute("href", address);
            return link;
        });
}

long unlinkStatus(EditContext& context)
{
    if (linkAround(context))
        return status::Enabled;
    if (context.control && isLink(*context.control))
        return status::Enabled;
    return !context.range.collapsed() && !context.control && linkWithin(context) ? status::Enabled : status::Disabled;
}

void unlink(EditContext& context)
{
    TreeEditor& editor = context.editor;
    if (context.control && isLink(*context.control)) {
        // A linked image selected as its link: the image stays selected without it.
        auto link = context.control;
        std::shared_ptr<Element> inner;
        if (link->childCount() == 1 && link->child(0)->isElement())
            inner = elementHandle(*link->child(0));
        editor.unwrap(*link);
        if (inner)
            context.selectControl(inner);
        else
            context.caretAt(context.range.start);
        return;
    }
    if (Element* link = linkAround(context)) {
        editor.unwrap(*link);
        return;
    }
    liftOutOf(context, isLink);
}

long imageStatus(EditContext&) { return status::Enabled; }

void image(EditContext& context, const CommandValue& value)
{
    std::string source = requiredText(value);
    deleteContents(context);
    auto picture = Element::create("IMG");
    picture->setAttribute("src", source);
    insertNodes(context, {picture});
    context.selectControl(picture);
}

} // namespace commands

} // namespace scriven

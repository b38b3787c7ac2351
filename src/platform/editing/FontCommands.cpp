#include <algorithm>

#include "platform/dom/ValueRules.h"
#include "platform/editing/Commands.h"
#include "platform/editing/RangeContent.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

namespace {

std::string_view attributeFor(long command)
{
    if (command == DECMD_SETFONTNAME || command == DECMD_GETFONTNAME)
        return "face";
    if (command == DECMD_SETFONTSIZE || command == DECMD_GETFONTSIZE)
        return "size";
    return "color";
}

// The attribute's text, or error 5 for a value the command cannot take.
std::string acceptedValue(long command, const CommandValue& value)
{
    if (command == DECMD_SETFONTSIZE) {
        std::optional<double> size;
        if (const long* number = std::get_if<long>(&value))
            size = static_cast<double>(*number);
        else if (const std::string* text = std::get_if<std::string>(&value))
            size = parseNumber(*text);
        if (!size || *size != static_cast<double>(static_cast<long>(*size)) || *size < 1 || *size > 7)
            throw RuntimeError(err::InvalidProcedureCall);
        return std::to_string(static_cast<long>(*size));
    }
    std::string text = valueText(value);
    if (command == DECMD_SETFORECOLOR)
        text = acceptedColour(text);
    if (text.empty())
        throw RuntimeError(err::InvalidProcedureCall);
    return text;
}

bool isFont(const Element& element) { return element.is("FONT"); }

// The FONT whose content is exactly the range, if there is one.
Element* fontAround(EditContext& context)
{
    Element* common = commonAncestor(context.range);
    for (Element* font = common ? ancestorWhere(*common, context.body, isFont) : nullptr; font;
         font = ancestorWhere(*font->parentNode(), context.body, isFont)) {
        if (samePlace(context.range.start, pointAtStart(*font)) && samePlace(context.range.end, pointAtEnd(*font)))
            return font;
    }
    return nullptr;
}

// Inner FONTs lose the attribute the new one sets; one left without any attribute goes.
void clearInner(TreeEditor& editor, Node& node, std::string_view attribute, const Element* keep)
{
    for (Element* font : matchingWithin(node, isFont)) {
        if (font == keep || !font->removeAttribute(attribute))
            continue;
        if (font->attributes().empty())
            editor.unwrap(*font);
    }
}

} // namespace

std::string valueText(const CommandValue& value)
{
    if (const std::string* text = std::get_if<std::string>(&value))
        return *text;
    if (const long* number = std::get_if<long>(&value))
        return std::to_string(*number);
    return {};
}

namespace commands {

long fontStatus(EditContext& context) { return context.isControl() ? status::Disabled : status::Enabled; }

CommandValue fontValue(EditContext& context, long command)
{
    std::string_view attribute = attributeFor(command);
    std::optional<std::string> text;
    long waiting = command == DECMD_GETFONTNAME ? DECMD_SETFONTNAME : DECMD_SETFONTSIZE;
    if (context.isCaret() && context.pending) {
        for (const PendingFormat& format : *context.pending) {
            if (format.command == waiting)
                text = valueText(format.value);
        }
    }
    if (!text) {
        Element* font = ancestorWhere(*context.range.start.container, context.body,
                                      [&](const Element& e) { return isFont(e) && e.getAttribute(attribute); });
        if (!font)
            return std::string();
        text = *font->getAttribute(attribute);
    }
    if (command == DECMD_GETFONTSIZE && isNumeric(*text))
        return static_cast<long>(toInt32(*text));
    return *text;
}

void setFont(EditContext& context, long command, const CommandValue& value)
{
    std::string_view attribute = attributeFor(command);
    std::string text = acceptedValue(command, value);
    if (context.isControl())
        return;
    if (context.isCaret()) {
        auto& pending = *context.pending;
        std::erase_if(pending, [&](const PendingFormat& f) { return f.command == command; });
        pending.push_back({command, text});
        return;
    }
    TreeEditor& editor = context.editor;
    if (Element* font = fontAround(context)) {
        font->setAttribute(attribute, text);
        clearInner(editor, *font, attribute, font);
        editor.normalize(context.body);
        return;
    }
    wrapRuns(
        context, [](Node&) { return false; },
        [&](Node& node) {
            clearInner(editor, node, attribute, node.isElement() ? &static_cast<Element&>(node) : nullptr);
            if (node.isElement() && isFont(static_cast<Element&>(node)))
                static_cast<Element&>(node).removeAttribute(attribute);
        },
        [&](Node& first, Node& last) {
            // A run that is one FONT already takes the attribute itself.
            if (&first == &last && first.isElement() && isFont(static_cast<Element&>(first))) {
                static_cast<Element&>(first).setAttribute(attribute, text);
                return elementHandle(first);
            }
            auto font = editor.wrap(first, last, "FONT");
            font->setAttribute(attribute, text);
            for (Element* inner : matchingWithin(*font, isFont)) {
                if (inner != font.get() && inner->attributes().empty())
                    editor.unwrap(*inner);
            }
            return elementHandle(mergeWithNeighbours(editor, *font));
        });
}

} // namespace commands

} // namespace scriven

#include "control/ctlScriven2.h"
#include "platform/dom/Range.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

// The nearest element of the tag around the start of the selection, the BODY when none lies below it,
// nothing when the document has no such element at all.
std::shared_ptr<Element> ctlScriven2::parentTagSearch(std::string_view tagName)
{
    Document& dom = DHTMLSafe1.dom();
    if (!dom.holdsElementTagged(tagName))
        return nullptr;
    Selection& selection = dom.selection();
    std::string type = selection.type();
    std::shared_ptr<Element> element;
    if (type == "Control") {
        element = selection.createRange()->item(0);
    } else if (type == "None" || type == "Text") {
        std::shared_ptr<Range> range = selection.createRange();
        range->collapse(true);
        element = range->parentElement();
    }
    std::string wanted = upperCase(tagName);
    while (true) {
        if (!element)
            throw RuntimeError(err::ObjectNotSet);
        std::string tag = upperCase(element->tagName());
        if (tag == "BODY" || tag == wanted)
            return element;
        element = element->parentElement();
    }
}

std::shared_ptr<Element> ctlScriven2::findParentTag(std::string_view tagName)
{
    std::shared_ptr<Element> found;
    trap(ui_.log(), "findParentTag", [&] { found = parentTagSearch(tagName); });
    return found;
}

bool ctlScriven2::checkForParentTag(std::string_view tagName)
{
    bool below = false;
    trap(ui_.log(), "checkForParentTag", [&] {
        std::shared_ptr<Element> found = parentTagSearch(tagName);
        below = found && !found->is("BODY") && equalsIgnoringCase(found->tagName(), tagName);
    });
    return below;
}

std::shared_ptr<Element> ctlScriven2::selectionElement()
{
    Selection& selection = DHTMLSafe1.dom().selection();
    std::string type = selection.type();
    std::shared_ptr<Element> element;
    if (type == "Control")
        element = selection.createRange()->commonParentElement();
    else if (type == "None" || type == "Text")
        element = selection.createRange()->parentElement();
    if (!element)
        throw RuntimeError(err::ObjectNotSet);
    return element;
}

std::shared_ptr<Element> ctlScriven2::findParentElement()
{
    std::shared_ptr<Element> parent;
    trap(ui_.log(), "findParentElement",
         [&] { parent = DHTMLSafe1.dom().selection().createRange()->parentElement(); });
    return parent;
}

} // namespace scriven

#include <vector>

#include "control/ctlScriven2.h"
#include "platform/dom/Range.h"
#include "platform/editing/EditCommand.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

constexpr long grayed = 2;

struct MenuEntry {
    const char* text;
    long cmdId; // 0: never grayed
};

// A separator is an empty text.
constexpr MenuEntry clipboardEntries[] = {
    {"Cut", DECMD_CUT},
    {"Copy", DECMD_COPY},
    {"Paste", DECMD_PASTE},
    {"Paste Unformatted", DECMD_PASTE},
    {"", 0},
    {"Copy HTML", DECMD_COPY},
    {"Paste HTML", DECMD_PASTE},
    {"", 0},
};

constexpr MenuEntry linkEntries[] = {
    {"Change Link...", DECMD_UNLINK},
    {"Remove Link", DECMD_UNLINK},
    {"", 0},
};

} // namespace

void ctlScriven2::connectSurfaceEvents()
{
    DHTMLSafe1.DocumentComplete.connect([this] { DHTMLSafe1_DocumentComplete(); });
    DHTMLSafe1.DisplayChanged.connect([this] { DHTMLSafe1_DisplayChanged(); });
    DHTMLSafe1.onclick.connect([this] { DHTMLSafe1_onclick(); });
    DHTMLSafe1.ondblclick.connect([this] { DHTMLSafe1_ondblclick(); });
    DHTMLSafe1.ShowContextMenu.connect([this](long x, long y) { DHTMLSafe1_ShowContextMenu(x, y); });
    DHTMLSafe1.ContextMenuAction.connect([this](long itemIndex) { DHTMLSafe1_ContextMenuAction(itemIndex); });
    btnCloseFrames.Click.connect([this] { btnCloseFrames_Click(); });
}

void ctlScriven2::DHTMLSafe1_DocumentComplete()
{
    trap(ui_.log(), "DHTMLSafe1_DocumentComplete", [&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        DHTMLSafe1.setBaseURL("http://" + store.text(Property::domain) + ":" + store.text(Property::port));
    });
}

void ctlScriven2::DHTMLSafe1_DisplayChanged()
{
    ignoreErrors([&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        Document& dom = DHTMLSafe1.dom();
        if (dom.styleSheets().length() == 0 && !store.text(Property::PathToStyleSheet).empty())
            dom.createStyleSheet(store.text(Property::documentRoot) + store.text(Property::PathToStyleSheet));
    });
    ignoreErrors([&] { updateStatus(); });
}

void ctlScriven2::DHTMLSafe1_onclick()
{
    trap(ui_.log(), "DHTMLSafe1_onclick", [&] { DHTMLSafe1.dom().selection().createRange()->select(); });
}

void ctlScriven2::DHTMLSafe1_ondblclick()
{
    trap(ui_.log(), "DHTMLSafe1_ondblclick", [&] {
        std::shared_ptr<Range> range = DHTMLSafe1.dom().selection().createRange();
        if (!range->isControlRange())
            range->expand("word");
        range->select();
    });
}

void ctlScriven2::DHTMLSafe1_ShowContextMenu(long, long)
{
    trap(ui_.log(), "DHTMLSafe1_ShowContextMenu", [&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        if (store.number(Property::DisableLinks) == 1 && store.number(Property::DisableEmailLinks) == 1)
            createContextMenuWithOutLink();
        else
            createContextMenuWithLink();
    });
}

void ctlScriven2::createContextMenuWithLink()
{
    trap(ui_.log(), "createContextMenuWithLink", [&] { setContextMenu(true); });
}

void ctlScriven2::createContextMenuWithOutLink()
{
    trap(ui_.log(), "createContextMenuWithOutLink", [&] { setContextMenu(false); });
}

void ctlScriven2::setContextMenu(bool withLinks)
{
    std::vector<std::string> strings;
    std::vector<long> states;
    auto add = [&](const MenuEntry& entry) {
        strings.emplace_back(entry.text);
        states.push_back(entry.cmdId != 0 && DHTMLSafe1.queryStatus(entry.cmdId) == 1 ? grayed : 0);
    };
    for (const MenuEntry& entry : clipboardEntries)
        add(entry);
    if (withLinks) {
        for (const MenuEntry& entry : linkEntries)
            add(entry);
    }

    std::shared_ptr<Element> element = selectionElement();
    if (upperCase(element->tagName()) == "IMG")
        strings.emplace_back("Image Properties...");
    else if (checkForParentTag("HR"))
        strings.emplace_back("Horizontal Rule Properties...");
    else if (checkForParentTag("TD"))
        strings.emplace_back("Cell Properties...");
    else if (checkForParentTag("TABLE"))
        strings.emplace_back("Table Properties...");
    else
        strings.emplace_back("Properties...");
    states.push_back(strings.back() == "Properties..." ? grayed : 0);
    DHTMLSafe1.setContextMenu(std::move(strings), std::move(states));
}

void ctlScriven2::DHTMLSafe1_ContextMenuAction(long itemIndex)
{
    trap(ui_.log(), "DHTMLSafe1_ContextMenuAction", [&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        switch (itemIndex) {
        case 0:
            cut();
            return;
        case 1:
            copy();
            return;
        case 2:
            paste();
            return;
        case 3:
            pasteUnformatted();
            return;
        case 5:
            copyHTML();
            return;
        case 6:
            pasteHTML();
            return;
        case 8:
            // Without the link entries the properties entry stands here.
            if (store.number(Property::DisableLinks) == 1 && store.number(Property::DisableEmailLinks) == 1)
                propertiesAction();
            else
                addLink();
            return;
        case 9:
            removeLink();
            return;
        case 11:
            propertiesAction();
            return;
        default:
            return;
        }
    });
}

void ctlScriven2::propertiesAction()
{
    hideAllFrames();
    std::shared_ptr<Element> element = selectionElement();
    if (upperCase(element->tagName()) == "IMG")
        showFrame(ctlImageProperties1, "Image Properties");
    else if (checkForParentTag("HR"))
        showFrame(ctlHrProperties1, "Horizontal Rule Properties");
    else if (checkForParentTag("TD"))
        showFrame(ctlCellProperties1, "Cell Properties");
    else if (checkForParentTag("TABLE"))
        showFrame(ctlTableProperties1, "Table Properties");
}

} // namespace scriven

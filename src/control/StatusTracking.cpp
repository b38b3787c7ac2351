#include "control/ctlScriven2.h"
#include "platform/dom/Range.h"
#include "platform/editing/EditCommand.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

// The text range of the previous check, held once per thread like the rest of the editor's state.
struct StatusState {
    std::shared_ptr<Range> lastTextRange;
};

struct CommandRow {
    long cmdId;
    const char* menu;
    const char* item;
    int toolbar; // 0 none, 1 standard, 2 text format, 3 objects
    std::int16_t button;
};

constexpr CommandRow commandRows[] = {
    {DECMD_FINDTEXT, "edit", "find", 1, 7},
    {DECMD_CUT, "edit", "cut", 1, 9},
    {DECMD_COPY, "edit", "copy", 1, 10},
    {DECMD_COPY, "edit", "copyHTML", 1, 10},
    {DECMD_PASTE, "edit", "paste", 1, 11},
    {DECMD_PASTE, "edit", "pasteHTML", 1, 11},
    {DECMD_PASTE, "edit", "pasteUnformatted", 1, 11},
    {DECMD_SELECTALL, "edit", "selectAll", 0, 0},
    {DECMD_UNDO, "edit", "undo", 1, 13},
    {DECMD_REDO, "edit", "redo", 1, 14},
    {DECMD_BOLD, "style", "bold", 2, 1},
    {DECMD_ITALIC, "style", "italic", 2, 2},
    {DECMD_UNDERLINE, "style", "underline", 2, 3},
    {DECMD_JUSTIFYLEFT, "format", "left", 2, 5},
    {DECMD_JUSTIFYCENTER, "format", "center", 2, 6},
    {DECMD_JUSTIFYRIGHT, "format", "right", 2, 7},
    {DECMD_UNORDERLIST, "format", "bulletList", 2, 9},
    {DECMD_ORDERLIST, "format", "numberList", 2, 10},
    {DECMD_INDENT, "format", "indent", 2, 11},
    {DECMD_OUTDENT, "format", "outdent", 2, 12},
    {DECMD_IMAGE, "insert", "image", 3, 1},
    {DECMD_INSERTTABLE, "insert", "table", 3, 2},
    // The rule follows the image command.
    {DECMD_IMAGE, "insert", "horizontalrule", 3, 3},
    {DECMD_HYPERLINK, "insert", "link", 3, 6},
    {DECMD_UNLINK, "format", "changeLink", 3, 0},
    {DECMD_UNLINK, "format", "removeLink", 3, 0},
    {DECMD_REMOVEFORMAT, "style", "removeFormatting", 0, 0},
};

struct TableItem {
    const char* item;
    long cmdId;
};

constexpr TableItem tableItems[] = {
    {"splitCells", DECMD_SPLITCELL},   {"mergeCells", DECMD_MERGECELLS}, {"deleteRow", DECMD_DELETEROWS},
    {"deleteColumn", DECMD_DELETECOLS}, {"insertRow", DECMD_INSERTROW},  {"insertColumn", DECMD_INSERTCOL},
};

} // namespace

void ctlScriven2::updateStatus()
{
    trap(ui_.log(), "updateStatus", [&] {
        if (state_.viewMode != 0) {
            hideAllFrames();
            return;
        }
        if (!DHTMLSafe1.busy() && !state_.httpBusy)
            checkUnderCursor();
    });
}

void ctlScriven2::checkAndSetStatus(long cmdId, std::string_view menuName, std::string_view itemName,
                                    ToolbarStrip* toolbar, std::int16_t buttonIndex)
{
    trap(ui_.log(), "checkAndSetStatus", [&] {
        auto apply = [&](bool checked, bool grayed, std::int32_t value, bool enabled) {
            mcMenuBar1.setCheckedMenuItem(menuName, itemName, checked);
            mcMenuBar1.setGrayedMenuItem(menuName, itemName, grayed);
            if (buttonIndex == 0)
                return;
            if (!toolbar)
                throw RuntimeError(err::ObjectNotSet);
            toolbar->buttonValue(buttonIndex, value);
            toolbar->buttonEnabled(buttonIndex, enabled);
        };
        if (DHTMLSafe1.queryStatus(cmdId) == 7)
            apply(true, false, 1, true);
        else if (DHTMLSafe1.queryStatus(cmdId) == 3)
            apply(false, false, 0, true);
        else if (DHTMLSafe1.queryStatus(cmdId) == 1)
            apply(false, true, 0, false);
    });
}

void ctlScriven2::checkUnderCursor()
{
    trap(ui_.log(), "checkUnderCursor", [&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        ToolbarStrip* const toolbars[] = {nullptr, &ctlTlbrStandard1, &ctlTlbrTextFormat1, &ctlTlbrObjects1};
        for (const CommandRow& row : commandRows)
            checkAndSetStatus(row.cmdId, row.menu, row.item, toolbars[row.toolbar], row.button);
        for (const TableItem& table : tableItems)
            mcMenuBar1.setGrayedMenuItem("format", table.item, DHTMLSafe1.queryStatus(table.cmdId) != 3);

        if (styleSheetInUse(store))
            checkStyleInMenu();

        Document& dom = DHTMLSafe1.dom();
        std::shared_ptr<Element> element;
        // Another element than the one the open panel shows closes the panel.
        auto followElement = [&] {
            if (!element)
                throw RuntimeError(err::ObjectNotSet);
            if (state_.frameSourceIndex != -1 && state_.frameSourceIndex != element->sourceIndex())
                hideAllFrames();
        };
        if (dom.selection().type() != "Control") {
            std::shared_ptr<Range>& lastTextRange = ui_.state<StatusState>().lastTextRange;
            ignoreErrors([&] { ctlTlbrTextFormat1.buttonEnabled(14, true); });
            std::shared_ptr<Range> range;
            ignoreErrors([&] { range = dom.selection().createRange(); });
            bool moved = true;
            ignoreErrors([&] { moved = !lastTextRange || !range->isEqual(*lastTextRange); });
            if (moved) {
                if (!blockFormatNotTracked(store))
                    ignoreErrors([&] { checkFormatInMenu(); });
                if (!fontNotTracked(store))
                    ignoreErrors([&] { checkFontsInMenu(); });
                if (!fontSizeNotTracked(store))
                    ignoreErrors([&] { checkSizeInMenu(); });
            }
            ignoreErrors([&] { lastTextRange = dom.selection().createRange(); });
            ignoreErrors([&] { element = selectionElement(); });
            ignoreErrors(followElement);
        } else {
            ctlTlbrTextFormat1.buttonEnabled(14, false);
            if (!blockFormatNotTracked(store))
                checkFormatInMenu();
            element = selectionElement();
            // A size given to the image is taken away again at every check.
            if (upperCase(element->tagName()) == "IMG" && store.number(Property::DisableEditImageWidthHeight) == 1) {
                element->removeAttribute("width");
                element->removeAttribute("height");
            }
            followElement();
        }

        ignoreErrors([&] {
            PropertyPanel* frame = state_.currentFrame;
            auto* panel = dynamic_cast<UserControl*>(frame);
            if (!panel || !partSite(*panel).visible())
                return;
            std::string html = selectionElement()->outerHTML();
            if (html == state_.frameElementHTML)
                return;
            state_.frameElementHTML = html;
            frame->setProperties();
        });
    });
}

} // namespace scriven

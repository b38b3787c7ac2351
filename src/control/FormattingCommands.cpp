#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "control/values/ValueHelpers.h"

namespace scriven {

namespace {

bool attributeEmpty(const Element& element, std::string_view name)
{
    return element.getAttribute(name).value_or("").empty();
}

// A FONT element that says nothing any more gives way to its content.
void unwrap(Element& element) { element.setOuterHTML(element.innerHTML()); }

} // namespace

void ctlScriven2::runUnlessDisabled(std::string_view procedure, long cmdId)
{
    trap(ui_.log(), procedure, [&] {
        if (DHTMLSafe1.queryStatus(cmdId) != status::Disabled)
            DHTMLSafe1.execCommand(cmdId);
    });
}

void ctlScriven2::runOnlyWhenEnabled(std::string_view procedure, long cmdId)
{
    trap(ui_.log(), procedure, [&] {
        if (DHTMLSafe1.queryStatus(cmdId) == status::Enabled)
            DHTMLSafe1.execCommand(cmdId);
    });
}

void ctlScriven2::setLeft() { runUnlessDisabled("setLeft", DECMD_JUSTIFYLEFT); }
void ctlScriven2::setRight() { runUnlessDisabled("setRight", DECMD_JUSTIFYRIGHT); }
void ctlScriven2::setCenter() { runUnlessDisabled("setCenter", DECMD_JUSTIFYCENTER); }
void ctlScriven2::bulletList() { runUnlessDisabled("bulletList", DECMD_UNORDERLIST); }
void ctlScriven2::numberList() { runUnlessDisabled("numberList", DECMD_ORDERLIST); }
void ctlScriven2::indent() { runUnlessDisabled("indent", DECMD_INDENT); }
void ctlScriven2::outdent() { runUnlessDisabled("outdent", DECMD_OUTDENT); }
void ctlScriven2::removeFormatting() { runUnlessDisabled("removeFormatting", DECMD_REMOVEFORMAT); }
void ctlScriven2::setBold() { runUnlessDisabled("setBold", DECMD_BOLD); }
void ctlScriven2::setItalic() { runUnlessDisabled("setItalic", DECMD_ITALIC); }
void ctlScriven2::setUnderline() { runUnlessDisabled("setUnderline", DECMD_UNDERLINE); }

void ctlScriven2::setColor()
{
    if (DHTMLSafe1.queryStatus(DECMD_SETFORECOLOR) == status::Disabled)
        return;
    CommonDialog1.setColor(0);
    CommonDialog1.setCancelError(true);
    // A cancelled chooser raises; it ends the command without a word.
    ignoreErrors([&] {
        CommonDialog1.showColor();
        DHTMLSafe1.execCommand(DECMD_SETFORECOLOR, execopt::DontPromptUser,
                               colorToHtml(static_cast<std::int32_t>(CommonDialog1.color())));
    });
}

void ctlScriven2::setFont(std::string_view id)
{
    ignoreErrors([&] {
        if (DHTMLSafe1.queryStatus(DECMD_SETFONTNAME) != status::Enabled)
            return;
        if (id == "defaultfont" || id == "default") {
            if (!checkForParentTag("font"))
                return;
            std::shared_ptr<Element> font = findParentTag("font");
            font->removeAttribute("face");
            if (attributeEmpty(*font, "face") && attributeEmpty(*font, "size") && attributeEmpty(*font, "color"))
                unwrap(*font);
            return;
        }
        std::string name(id);
        for (const MenuValueItem& entry : ui_.state<NameTables>().fontFaceNames) {
            if (entry.itemName == id)
                name = entry.value;
        }
        DHTMLSafe1.execCommand(DECMD_SETFONTNAME, execopt::DontPromptUser, name);
    });
    checkFontsInMenu();
}

void ctlScriven2::setFontSize(std::string_view id)
{
    trap(ui_.log(), "setFontSize", [&] {
        if (id == "fs_default" || id == "Default") {
            if (!checkForParentTag("font"))
                return;
            std::shared_ptr<Element> font = findParentTag("font");
            if (attributeEmpty(*font, "face") && attributeEmpty(*font, "color"))
                unwrap(*font);
            return;
        }
        long size = isNumeric(id) ? toInt16(id) : toInt16(mid(id, 4));
        bool hadFace = false;
        if (checkForParentTag("font"))
            hadFace = findParentTag("font")->getAttribute("face").has_value();
        if (DHTMLSafe1.queryStatus(DECMD_SETFONTSIZE) != status::Disabled)
            DHTMLSafe1.execCommand(DECMD_SETFONTSIZE, execopt::DoDefault, size);
        // The size command must not leave a face the text did not have.
        if (!hadFace)
            ignoreErrors([&] { findParentTag("font")->removeAttribute("face"); });
    });
}

void ctlScriven2::setBlockFormat(std::string_view formatName)
{
    trap(ui_.log(), "setBlockFormat", [&] {
        // The order decides, not nearness.
        auto block = [this]() -> std::shared_ptr<Element> {
            for (std::string_view tag : {"p", "h1", "h2", "h3", "h4", "h5", "h6", "address", "pre"}) {
                if (checkForParentTag(tag))
                    return findParentTag(tag);
            }
            return nullptr;
        };
        std::optional<std::string> saved;
        if (std::shared_ptr<Element> before = block())
            saved = before->innerHTML();
        if (DHTMLSafe1.queryStatus(DECMD_SETBLOCKFMT) == status::Enabled)
            DHTMLSafe1.execCommand(DECMD_SETBLOCKFMT, execopt::DoDefault, std::string(formatName));
        // The new block takes the content as it was, inline markup and all.
        if (saved) {
            if (std::shared_ptr<Element> after = block())
                after->setInnerHTML(*saved);
        }
        checkFormatInMenu();
    });
}

void ctlScriven2::clearStyle()
{
    trap(ui_.log(), "clearStyle", [&] {
        std::shared_ptr<Element> element = selectionElement();
        element->removeAttribute("className");
    });
}

void ctlScriven2::visualAids()
{
    trap(ui_.log(), "visualAids", [&] {
        std::int16_t view = mcMenuBar1.getMBbuttonIDbyName("view");
        std::int16_t item = mcMenuBar1.getMBitemIDbyName(view, "visualAids");
        bool shown = !DHTMLSafe1.showBorders();
        mcMenuBar1.EditMenuItem(view, item, "visualAids", -1, "Visual Aids", "", true, shown, false, false);
        DHTMLSafe1.setShowBorders(!DHTMLSafe1.showBorders());
    });
}

} // namespace scriven

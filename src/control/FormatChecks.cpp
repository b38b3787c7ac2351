#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "platform/editing/Commands.h"
#include "platform/editing/EditCommand.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

void ctlScriven2::checkFormatInMenu()
{
    trap(ui_.log(), "checkFormatInMenu", [&] {
        const NameTables& tables = ui_.state<NameTables>();
        if (DHTMLSafe1.queryStatus(DECMD_GETBLOCKFMT) == 1) {
            ctlFontSelector1.formatEnabled(false);
            ctlFontSelector1.fontEnabled(false);
            ctlFontSelector1.fontSizeEnabled(false);
            for (const std::string& name : tables.blockFormatNames) {
                mcMenuBar1.setCheckedMenuItem("Style", name, false);
                mcMenuBar1.setGrayedMenuItem("Style", name, true);
            }
            return;
        }
        ctlFontSelector1.formatEnabled(true);
        ctlFontSelector1.fontEnabled(true);
        ctlFontSelector1.fontSizeEnabled(true);
        for (const std::string& name : tables.blockFormatNames) {
            mcMenuBar1.setGrayedMenuItem("Style", name, false);
            const std::string current = valueText(DHTMLSafe1.execCommand(DECMD_GETBLOCKFMT));
            if (equalsIgnoringCase(current, name)) {
                ctlFontSelector1.setSelectedFormat(name);
                mcMenuBar1.setCheckedMenuItem("Style", name, true);
            } else {
                mcMenuBar1.setCheckedMenuItem("Style", name, false);
            }
        }
    });
}

void ctlScriven2::checkFontsInMenu()
{
    trap(ui_.log(), "checkFontsInMenu", [&] {
        const NameTables& tables = ui_.state<NameTables>();
        if (DHTMLSafe1.queryStatus(DECMD_GETFONTNAME) == 1) {
            ctlFontSelector1.fontEnabled(false);
            mcMenuBar1.setGrayedMenuItem("Format", "font", true);
            return;
        }
        ctlFontSelector1.fontEnabled(true);
        mcMenuBar1.setGrayedMenuItem("Format", "font", false);

        if (checkForParentTag("font")) {
            std::shared_ptr<Element> font = findParentTag("font");
            if (!font)
                throw RuntimeError(err::ObjectNotSet);
            if (font->getAttribute("face")) {
                const std::string face = valueText(DHTMLSafe1.execCommand(DECMD_GETFONTNAME));
                const std::size_t length = charLength(face);
                for (std::size_t index = 0; index < tables.fontFaceNames.size(); ++index) {
                    const MenuValueItem& entry = tables.fontFaceNames[index];
                    if (left(entry.value, length) == face) {
                        mcMenuBar1.setCheckedMenuItem("Format", entry.itemName, true);
                        ctlFontSelector1.setSelectedFont(static_cast<std::int16_t>(index));
                    } else {
                        mcMenuBar1.setCheckedMenuItem("Format", entry.itemName, false);
                    }
                }
                return;
            }
        }
        mcMenuBar1.setCheckedMenuItem("Format", tables.fontFaceNames[0].itemName, true);
        ctlFontSelector1.setSelectedFont(0);
        for (std::size_t index = 1; index < tables.fontFaceNames.size(); ++index)
            mcMenuBar1.setCheckedMenuItem("Format", tables.fontFaceNames[index].itemName, false);
    });
}

void ctlScriven2::checkSizeInMenu()
{
    trap(ui_.log(), "checkSizeInMenu", [&] {
        const NameTables& tables = ui_.state<NameTables>();
        if (DHTMLSafe1.queryStatus(DECMD_GETFONTSIZE) == 1) {
            ctlFontSelector1.fontSizeEnabled(false);
            mcMenuBar1.setGrayedMenuItem("Format", "size", true);
            return;
        }
        ctlFontSelector1.fontSizeEnabled(true);
        mcMenuBar1.setGrayedMenuItem("Format", "size", false);

        if (checkForParentTag("font")) {
            std::shared_ptr<Element> font = findParentTag("font");
            if (!font)
                throw RuntimeError(err::ObjectNotSet);
            std::optional<std::string> size = font->getAttribute("size");
            if (size && !trim(*size).empty()) {
                std::string current;
                ignoreErrors([&] { current = valueText(DHTMLSafe1.execCommand(DECMD_GETFONTSIZE)); });
                ignoreErrors([&] { mcMenuBar1.setCheckedMenuItem("Format", tables.fontSizeNames[0].itemName, false); });
                for (const MenuValueItem& entry : tables.fontSizeNames) {
                    ignoreErrors([&] {
                        const bool match = current == entry.value;
                        mcMenuBar1.setCheckedMenuItem("Format", entry.itemName, match);
                        if (match)
                            ctlFontSelector1.setSelectedSize(entry.value);
                    });
                }
                return;
            }
        }
        mcMenuBar1.setCheckedMenuItem("Format", tables.fontSizeNames[0].itemName, true);
        ctlFontSelector1.setSelectedSize("Default");
        for (std::size_t index = 1; index < tables.fontSizeNames.size(); ++index)
            mcMenuBar1.setCheckedMenuItem("Format", tables.fontSizeNames[index].itemName, false);
    });
}

} // namespace scriven

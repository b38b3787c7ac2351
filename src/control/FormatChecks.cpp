#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "platform/editing/Commands.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

void ctlScriven2::checkFormatInMenu()
{
    trap(ui_.log(), "checkFormatInMenu", [&] {
        const NameTables& tables = ui_.state<NameTables>();
        bool disabled = DHTMLSafe1.queryStatus(DECMD_GETBLOCKFMT) == status::Disabled;
        ctlFontSelector1.formatEnabled(!disabled);
        ctlFontSelector1.fontEnabled(!disabled);
        ctlFontSelector1.fontSizeEnabled(!disabled);
        for (const std::string& name : tables.blockFormatNames) {
            if (disabled) {
                mcMenuBar1.setCheckedMenuItem("Style", name, false);
                mcMenuBar1.setGrayedMenuItem("Style", name, true);
                continue;
            }
            mcMenuBar1.setGrayedMenuItem("Style", name, false);
            std::string current = valueText(DHTMLSafe1.execCommand(DECMD_GETBLOCKFMT));
            bool isCurrent = equalsIgnoringCase(current, name);
            if (isCurrent)
                ctlFontSelector1.setSelectedFormat(name);
            mcMenuBar1.setCheckedMenuItem("Style", name, isCurrent);
        }
    });
}

void ctlScriven2::checkFontsInMenu()
{
    trap(ui_.log(), "checkFontsInMenu", [&] {
        const NameTables& tables = ui_.state<NameTables>();
        if (DHTMLSafe1.queryStatus(DECMD_GETFONTNAME) == status::Disabled) {
            ctlFontSelector1.fontEnabled(false);
            mcMenuBar1.setGrayedMenuItem("Format", "font", true);
            return;
        }
        ctlFontSelector1.fontEnabled(true);
        mcMenuBar1.setGrayedMenuItem("Format", "font", false);

        if (checkForParentTag("font") && findParentTag("font")->getAttribute("face")) {
            std::string face = valueText(DHTMLSafe1.execCommand(DECMD_GETFONTNAME));
            for (std::size_t index = 0; index < tables.fontFaceNames.size(); ++index) {
                const MenuValueItem& entry = tables.fontFaceNames[index];
                bool matches = left(entry.value, charLength(face)) == face;
                mcMenuBar1.setCheckedMenuItem("Format", entry.itemName, matches);
                if (matches)
                    ctlFontSelector1.setSelectedFont(static_cast<std::int16_t>(index));
            }
            return;
        }
        mcMenuBar1.setCheckedMenuItem("Format", tables.fontFaceNames[0].itemName, true);
        ctlFontSelector1.setSelectedFont(0);
        for (std::size_t index = 1; index < tables.fontFaceNames.size(); ++index)
            mcMenuBar1.setCheckedMenuItem("Format", tables.fontFaceNames[index].itemName, false);
    });
}

} // namespace scriven

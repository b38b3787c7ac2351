#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "platform/editing/Commands.h"
#include "platform/editing/EditCommand.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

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

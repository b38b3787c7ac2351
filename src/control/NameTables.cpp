#include "control/NameTables.h"

#include "control/ctlScriven2.h"

namespace scriven {

void setFontArrays(UiThread& ui)
{
    NameTables& tables = ui.state<NameTables>();
    tables.blockFormatNames = {"Normal",    "Heading 1", "Heading 2", "Heading 3", "Heading 4",
                               "Heading 5", "Heading 6", "Address",   "Formatted"};
    tables.fontFaceNames = {{{"defaultfont", "Default"},
                             {"arial", "Arial, Helvetica, sans-serif"},
                             {"times", "Times New Roman, Times, serif"},
                             {"courier", "Courier New, Courier, mono"},
                             {"georgia", "Georgia, Times New Roman, serif"},
                             {"verdana", "Verdana, Arial, Helvetica, sans-serif"}}};
    tables.fontSizeNames[0] = {"fs_default", "Default"};
    for (int k = 1; k <= 7; ++k)
        tables.fontSizeNames[k] = {"fs_" + std::to_string(k), std::to_string(k)};
}

void ctlScriven2::setFontArrays() { scriven::setFontArrays(ui_); }

} // namespace scriven

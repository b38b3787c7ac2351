#pragma once

#include <string>

#include "EventPrinter.h"
#include "control/ctlScriven2.h"
#include "menus/mcMenuBar.h"
#include "platform/host/Variant.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Control.h"

namespace scriven {

// "name = Text "x"", or for a text with line breaks "name = Text:" and its lines.
void printValue(EventPrinter& printer, const std::string& name, const Variant& value);

// Each title, then its items under it (a submenu's items under their entry): caption, name, and the
// states hidden, checked and grayed where they hold.
std::string menusText(const mcMenuBar& bar);

// The editor's toolbars, in the order they show, under each its buttons (key, or "----" for a separator,
// and the states hidden, disabled and pressed where they hold), then the font selector's three lists: the
// entry shown and "disabled" where it holds.
std::string toolbarsText(ctlScriven2& editor);
std::vector<ToolbarStrip*> toolbarsOf(ctlScriven2& editor);

// The window and every control inside it: name, left, top, width and height in twips, "hidden" where it
// is not visible.
std::string layoutText(const Control& window);

// The open property panel, nullptr when none is open.
PanelControl* openPanel(ctlScriven2& editor);
// The open panel's caption and name, then its fields with their values: a text box's or list's text in quotes,
// a colour field's text, a check box "on" or "off", and "disabled" where it holds; "" when no panel is open.
std::string panelText(ctlScriven2& editor);

// The newest debug log of the state folder, "" when there is none.
std::string debugLogText(UiThread& ui);

} // namespace scriven

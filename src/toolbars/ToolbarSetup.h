#pragma once

#include "toolbars/ToolbarWidth.h"

namespace scriven {

class Toolbar;
class ctlFontSelector;
class ctlTlbrObjects;
class ctlTlbrStandard;
class ctlTlbrTextFormat;

// modToolbars: which buttons, strips and font-selector lists are shown, from the hide and disable switches
// in the property store of the thread the controls live on; a switch counts as set only when it holds 1.
// Every run recomputes everything from the current switches. Each procedure leaves quietly on any error.

// Sets the `isVisible` of the three strips and the font selector.
void setupToolbars(ctlTlbrStandard& std, ctlTlbrObjects& obj, ctlTlbrTextFormat& txt,
                   ctlFontSelector& fontSel);

// Show or hide the strip's governed buttons and tidy its separators; True when a governed button is shown.
// `tlbr` is the toolbar the strip's getTlbr() returns.
bool setupStandardToolbar(Toolbar& tlbr);
bool setupObjectsToolbar(Toolbar& tlbr);
bool setupTextFormatToolbar(Toolbar& tlbr);

// Sets the selector's three list switches; True when all three lists are disabled.
bool setupFontSelector(ctlFontSelector& fontSel);

// A separator is shown only when a shown button stands between it and the previous separator; separators
// before the first shown button, and after the last one when the toolbar ends with hidden buttons, are
// hidden.
void tidyToolbarSeparators(Toolbar& tlbr);

} // namespace scriven

#pragma once

#include "properties/PropertyStore.h"

namespace scriven {

// The readers that take a switch as on for any value but 0. Every other reader of a switch asks
// PropertyStore::isYes, so a script's true (-1) turns on only what is named here: `DisableCssStyles` = -1
// stops the style-sheet request but leaves the Style menu's style-sheet items, and `DebugMode` = -1 is off.

// Hiding the whole menu bar.
inline bool menuBarHidden(const PropertyStore& s) { return s.isNonZero(Property::DisableMenuBar); }
// The layout and the panel placement without the view tabs (the View menu setup asks isYes).
inline bool viewTabsRemoved(const PropertyStore& s) { return s.isNonZero(Property::DisableHtmlView); }
// No upkeep of the recent-files list (hiding the recent-file items asks isYes).
inline bool recentFilesNotKept(const PropertyStore& s) { return s.isNonZero(Property::DisableRecentFiles); }
// No style-sheet request at start-up, no removal of styles from loaded content, no class tracking (the Style
// menu setup asks isYes).
inline bool styleSheetUnused(const PropertyStore& s) { return s.isNonZero(Property::DisableCssStyles); }
// A style sheet is named and not switched off.
inline bool styleSheetInUse(const PropertyStore& s)
{
    return !s.text(Property::PathToStyleSheet).empty() && !styleSheetUnused(s);
}
// The tracking under the caret skips the block format, the font or the font size (the menu and
// font-selector setup ask isYes).
inline bool blockFormatNotTracked(const PropertyStore& s)
{
    return s.isNonZero(Property::DisableBlockformat);
}
inline bool fontNotTracked(const PropertyStore& s) { return s.isNonZero(Property::DisableFont); }
inline bool fontSizeNotTracked(const PropertyStore& s) { return s.isNonZero(Property::DisableFontSize); }
// Hiding the Help menu's contents item.
inline bool contentsItemHidden(const PropertyStore& s) { return s.isNonZero(Property::DisableContents); }
// The image dialog keeps its width and height fields disabled when it enables its insert fields (its
// opening, the image panel and the status tracking ask isYes).
inline bool imageSizeFieldsKeptDisabled(const PropertyStore& s)
{
    return s.isNonZero(Property::DisableEditImageWidthHeight);
}
// The image dialog without its upload or delete tab.
inline bool uploadTabRemoved(const PropertyStore& s) { return s.isNonZero(Property::DisableUploadImage); }
inline bool deleteTabRemoved(const PropertyStore& s) { return s.isNonZero(Property::DisableDeleteImage); }
// The link dialog without its link or e-mail link tab.
inline bool linksTabRemoved(const PropertyStore& s) { return s.isNonZero(Property::DisableLinks); }
inline bool emailLinksTabRemoved(const PropertyStore& s) { return s.isNonZero(Property::DisableEmailLinks); }
// The link dialog writes a pending link into the editable field only while the switch holds 0 (choosing the
// list-only field asks isYes).
inline bool pendingLinkLeftOut(const PropertyStore& s) { return s.isNonZero(Property::DisableCustomLinks); }
inline bool pendingEmailLinkLeftOut(const PropertyStore& s)
{
    return s.isNonZero(Property::DisableCustomEmailLinks);
}

// The one test of two switches together: the link commands of menus, toolbar and context menu go only when
// both hold exactly 1.
inline bool linkCommandsHidden(const PropertyStore& s)
{
    return s.isYes(Property::DisableLinks) && s.isYes(Property::DisableEmailLinks);
}

} // namespace scriven

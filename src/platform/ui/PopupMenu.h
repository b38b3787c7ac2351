#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/UiThread.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

// Popup menus with the calls and constants of the platform's menu interface. Texts are passed in the
// ANSI code page, as the "A" calls take them. Menus belong to the thread that made them.
using HMENU = std::int32_t;

inline constexpr unsigned MF_STRING = 0x0;
inline constexpr unsigned MF_BYCOMMAND = 0x0;
inline constexpr unsigned MF_GRAYED = 0x1;
inline constexpr unsigned MF_DISABLED = 0x2;
inline constexpr unsigned MF_CHECKED = 0x8;
inline constexpr unsigned MF_POPUP = 0x10;
inline constexpr unsigned MF_BYPOSITION = 0x400;
inline constexpr unsigned MF_SEPARATOR = 0x800;

inline constexpr unsigned MIIM_STATE = 0x1;
inline constexpr unsigned MIIM_ID = 0x2;
inline constexpr unsigned MIIM_SUBMENU = 0x4;
inline constexpr unsigned MFS_GRAYED = 0x3;
inline constexpr unsigned MFS_CHECKED = 0x8;

inline constexpr unsigned TPM_RETURNCMD = 0x100;

struct MENUITEMINFOA {
    std::uint32_t cbSize = 44;
    std::uint32_t fMask = 0;
    std::uint32_t fType = 0;
    std::uint32_t fState = 0;
    std::uint32_t wID = 0;
    HMENU hSubMenu = 0;
};

HMENU CreatePopupMenu(UiThread& thread);
// With MF_POPUP the id is the submenu's handle.
bool AppendMenuA(UiThread& thread, HMENU menu, unsigned flags, std::uintptr_t id, std::string_view ansiText);
// Replaces the item at `position` (a command id, searched through the attached submenus, or with
// MF_BYPOSITION an index) with the new flags, id and text.
bool ModifyMenuA(UiThread& thread, HMENU menu, unsigned position, unsigned flags, std::uintptr_t newId,
                 std::string_view ansiText);
// Changes the parts of an item that fMask names (MIIM_STATE, MIIM_ID, MIIM_SUBMENU). By command the item
// is looked up through the submenus attached so far. False when the item is not found, cbSize is not 44
// or fMask names anything else.
bool SetMenuItemInfoA(UiThread& thread, HMENU menu, unsigned item, bool byPosition, const MENUITEMINFOA& info);
// Shows the popup with its top-left corner at (x, y) in screen pixels and tracks it modally: the message
// loop keeps running, and the user driver answers. Returns the chosen item's id, or 0 when it closed
// without a choice (Escape, a click elsewhere, EndMenu) or the menu does not exist. Only TPM_RETURNCMD
// is known; the other flags change nothing.
int TrackPopupMenuEx(UiThread& thread, HMENU menu, unsigned flags, int x, int y, Hwnd owner,
                     const void* params = nullptr);
// Closes the popup being tracked, so that its TrackPopupMenuEx returns 0. False when none is tracked.
bool EndMenu(UiThread& thread);
// Destroys the menu and its submenus; false for a handle that is not (or no longer) a menu.
bool DestroyMenu(UiThread& thread, HMENU menu);

// One entry of a popup as it shows: the caption (access keys removed) and shortcut, split at the tab.
struct PopupEntry {
    int id = 0;
    std::string caption;
    std::string shortcut;
    bool grayed = false;
    bool checked = false;
    bool separator = false;
    bool opensSubmenu = false;
    std::vector<PopupEntry> submenu;
};

// A popup being tracked, as the user driver sees it.
class TrackedPopup : public ModalThing {
public:
    TrackedPopup(UiThread& thread, HMENU menu, POINT position, Hwnd owner);

    HMENU menu() const { return menu_; }
    POINT position() const { return position_; }
    Hwnd owner() const { return owner_; }
    std::vector<PopupEntry> entries() const;
    // 0 while open, or when it closed without a choice.
    int result() const { return result_; }

    // What a person does: chooses an entry by id, or by the captions leading to it (ignoring access keys; a
    // caption read exactly before one read ignoring case); presses Escape; clicks outside the popup. Grayed
    // entries, separators and entries that open a submenu cannot be chosen.
    void choose(int id);
    void choose(const std::vector<std::string>& captionPath);
    void escape();
    void clickElsewhere();

    std::string_view modalKind() const override { return modal::PopupMenu; }
    // Its entries' captions, separated by "|".
    std::string modalName() const override;
    bool modalOpen() const override { return open_; }

private:
    friend bool EndMenu(UiThread& thread);
    void close(int result);
    void requireOpen(std::string_view action) const;

    UiThread* thread_;
    HMENU menu_;
    POINT position_;
    Hwnd owner_;
    bool open_ = true;
    int result_ = 0;
};

} // namespace scriven

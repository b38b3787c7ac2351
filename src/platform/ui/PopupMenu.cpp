#include "platform/ui/PopupMenu.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Desktop.h"

namespace scriven {

namespace {

struct MenuItem {
    int id = 0;
    std::string text; // decoded from the code page
    unsigned flags = 0;
    HMENU submenu = 0;
};

struct Menus {
    std::map<HMENU, std::vector<MenuItem>> menus;
    HMENU lastHandle = 0x00020000;
    std::vector<TrackedPopup*> tracked;
};

Menus& menusOf(UiThread& thread) { return thread.state<Menus>(); }

std::vector<MenuItem>* menuOf(Menus& all, HMENU menu)
{
    auto it = all.menus.find(menu);
    return it == all.menus.end() ? nullptr : &it->second;
}

// By command: the items in order, each submenu searched where it is attached; a submenu met twice (a
// menu attached inside itself) is searched once.
MenuItem* findByCommand(Menus& all, HMENU menu, int id, std::set<HMENU>& seen)
{
    if (!seen.insert(menu).second)
        return nullptr;
    auto* items = menuOf(all, menu);
    if (!items)
        return nullptr;
    for (auto& item : *items) {
        if (item.id == id)
            return &item;
        if (item.submenu) {
            if (MenuItem* found = findByCommand(all, item.submenu, id, seen))
                return found;
        }
    }
    return nullptr;
}

MenuItem* findItem(Menus& all, HMENU menu, unsigned position, bool byPosition)
{
    if (!byPosition) {
        std::set<HMENU> seen;
        return findByCommand(all, menu, static_cast<int>(position), seen);
    }
    auto* items = menuOf(all, menu);
    if (!items || position >= items->size())
        return nullptr;
    return &(*items)[position];
}

void setItem(MenuItem& item, unsigned flags, std::uintptr_t id, std::string_view ansiText)
{
    item.flags = flags;
    item.text = fromAnsiBytes(ansiText);
    if (flags & MF_POPUP) {
        item.submenu = static_cast<HMENU>(id);
        item.id = -1;
        return;
    }
    item.id = static_cast<int>(id);
}

std::string withoutAccessKeys(std::string_view caption)
{
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        text += caption[i];
    }
    return text;
}

std::vector<PopupEntry> entriesOf(Menus& all, HMENU menu, std::set<HMENU>& seen)
{
    std::vector<PopupEntry> entries;
    auto* items = menuOf(all, menu);
    if (!items || !seen.insert(menu).second)
        return entries;
    for (const auto& item : *items) {
        PopupEntry entry;
        entry.id = item.id;
        entry.separator = item.flags & MF_SEPARATOR;
        entry.grayed = item.flags & (MF_GRAYED | MF_DISABLED);
        entry.checked = item.flags & MF_CHECKED;
        if (!entry.separator) {
            std::size_t tab = item.text.find('\t');
            entry.caption = withoutAccessKeys(item.text.substr(0, tab));
            if (tab != std::string::npos)
                entry.shortcut = item.text.substr(tab + 1);
        }
        if (item.submenu && menuOf(all, item.submenu)) {
            entry.opensSubmenu = true;
            entry.submenu = entriesOf(all, item.submenu, seen);
        }
        entries.push_back(std::move(entry));
    }
    seen.erase(menu);
    return entries;
}

const PopupEntry* findEntry(const std::vector<PopupEntry>& entries, int id)
{
    for (const auto& entry : entries) {
        if (entry.id == id && !entry.separator)
            return &entry;
        if (const PopupEntry* inner = findEntry(entry.submenu, id))
            return inner;
    }
    return nullptr;
}

void destroy(Menus& all, HMENU menu)
{
    auto it = all.menus.find(menu);
    if (it == all.menus.end())
        return;
    std::vector<MenuItem> items = std::move(it->second);
    all.menus.erase(it);
    for (const auto& item : items) {
        if (item.submenu)
            destroy(all, item.submenu);
    }
}

} // namespace

HMENU CreatePopupMenu(UiThread& thread)
{
    Menus& all = menusOf(thread);
    all.lastHandle += 4;
    all.menus[all.lastHandle];
    return all.lastHandle;
}

bool AppendMenuA(UiThread& thread, HMENU menu, unsigned flags, std::uintptr_t id, std::string_view ansiText)
{
    auto* items = menuOf(menusOf(thread), menu);
    if (!items)
        return false;
    MenuItem item;
    setItem(item, flags, id, ansiText);
    items->push_back(std::move(item));
    return true;
}

bool ModifyMenuA(UiThread& thread, HMENU menu, unsigned position, unsigned flags, std::uintptr_t newId,
                 std::string_view ansiText)
{
    MenuItem* item = findItem(menusOf(thread), menu, position, flags & MF_BYPOSITION);
    if (!item)
        return false;
    HMENU submenu = item->submenu;
    setItem(*item, flags & ~MF_BYPOSITION, newId, ansiText);
    if (!(flags & MF_POPUP))
        item->submenu = submenu;
    return true;
}

bool SetMenuItemInfoA(UiThread& thread, HMENU menu, unsigned itemId, bool byPosition, const MENUITEMINFOA& info)
{
    if (info.cbSize != 44 || (info.fMask & ~(MIIM_STATE | MIIM_ID | MIIM_SUBMENU)))
        return false;
    Menus& all = menusOf(thread);
    MenuItem* item = findItem(all, menu, itemId, byPosition);
    if (!item)
        return false;
    if (info.fMask & MIIM_STATE) {
        item->flags &= ~(MF_GRAYED | MF_DISABLED | MF_CHECKED);
        item->flags |= info.fState & (MFS_GRAYED | MFS_CHECKED);
    }
    if (info.fMask & MIIM_ID)
        item->id = static_cast<int>(info.wID);
    if (info.fMask & MIIM_SUBMENU)
        item->submenu = info.hSubMenu;
    return true;
}

int TrackPopupMenuEx(UiThread& thread, HMENU menu, unsigned, int x, int y, Hwnd owner, const void*)
{
    Menus& all = menusOf(thread);
    if (!menuOf(all, menu))
        return 0;
    TrackedPopup popup(thread, menu, POINT{x, y}, owner);
    all.tracked.push_back(&popup);
    struct Untrack {
        Menus& all;
        TrackedPopup* popup;
        ~Untrack() { std::erase(all.tracked, popup); }
    } untrack{all, &popup};
    runModalThing(thread, popup);
    return popup.result();
}

bool EndMenu(UiThread& thread)
{
    Menus& all = menusOf(thread);
    for (auto it = all.tracked.rbegin(); it != all.tracked.rend(); ++it) {
        if ((*it)->open_) {
            (*it)->close(0);
            return true;
        }
    }
    return false;
}

bool DestroyMenu(UiThread& thread, HMENU menu)
{
    Menus& all = menusOf(thread);
    if (!menuOf(all, menu))
        return false;
    destroy(all, menu);
    return true;
}

TrackedPopup::TrackedPopup(UiThread& thread, HMENU menu, POINT position, Hwnd owner)
    : thread_(&thread), menu_(menu), position_(position), owner_(owner)
{
}

std::vector<PopupEntry> TrackedPopup::entries() const
{
    std::set<HMENU> seen;
    return entriesOf(menusOf(*thread_), menu_, seen);
}

std::string TrackedPopup::modalName() const
{
    std::string name;
    for (const auto& entry : entries()) {
        if (!name.empty())
            name += '|';
        name += entry.separator ? "-" : entry.caption;
    }
    return name;
}

void TrackedPopup::requireOpen(std::string_view action) const
{
    if (!open_)
        throw UserDriverError("cannot " + std::string(action) + ": " + describe() + " is closed");
    Desktop::of(*thread_).notePersonAction();
}

void TrackedPopup::close(int result)
{
    result_ = result;
    open_ = false;
}

void TrackedPopup::choose(int id)
{
    requireOpen("choose an entry");
    std::vector<PopupEntry> shown = entries();
    const PopupEntry* entry = findEntry(shown, id);
    std::string what = "the entry " + std::to_string(id) + " of " + describe();
    if (!entry)
        throw UserDriverError(describe() + " has no entry " + std::to_string(id));
    if (entry->grayed)
        throw UserDriverError(what + " is grayed and cannot be chosen");
    if (entry->opensSubmenu)
        throw UserDriverError(what + " opens a submenu and sends no command");
    close(id);
}

void TrackedPopup::choose(const std::vector<std::string>& captionPath)
{
    requireOpen("choose an entry");
    std::vector<PopupEntry> level = entries();
    std::string walked;
    for (std::size_t i = 0; i < captionPath.size(); ++i) {
        walked += (i ? " > " : "") + captionPath[i];
        auto it = std::find_if(level.begin(), level.end(),
                               [&](const PopupEntry& e) { return !e.separator && e.caption == captionPath[i]; });
        if (it == level.end()) {
            it = std::find_if(level.begin(), level.end(), [&](const PopupEntry& e) {
                return !e.separator && equalsIgnoringCase(e.caption, captionPath[i]);
            });
        }
        if (it == level.end())
            throw UserDriverError(describe() + " has no entry \"" + walked + "\"");
        bool last = i + 1 == captionPath.size();
        if (!last && !it->opensSubmenu)
            throw UserDriverError("the entry \"" + walked + "\" of " + describe() + " opens no submenu");
        if (last) {
            if (it->grayed)
                throw UserDriverError("the entry \"" + walked + "\" of " + describe() + " is grayed and cannot be chosen");
            if (it->opensSubmenu)
                throw UserDriverError("the entry \"" + walked + "\" of " + describe() + " opens a submenu and sends no command");
            close(it->id);
            return;
        }
        level = std::vector<PopupEntry>(it->submenu);
    }
    throw UserDriverError("no entry given to choose in " + describe());
}

void TrackedPopup::escape()
{
    requireOpen("press Escape");
    close(0);
}

void TrackedPopup::clickElsewhere()
{
    requireOpen("click outside");
    close(0);
}

} // namespace scriven

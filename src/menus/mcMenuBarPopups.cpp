#include "menus/mcMenuBar.h"

#include "platform/runtime/CodePage.h"
#include "properties/EditorState.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowCalls.h"

namespace scriven {

void mcMenuBar::connectTitleButton(mcMenuButton& button)
{
    const auto index = static_cast<std::int16_t>(button.surface().index());
    button.Click.connect([this, index](Hwnd hWnd) { mcMenuButton1_Click(index, hWnd); });
    button.mouseOver.connect([this, index](Hwnd hWnd) { mcMenuButton1_mouseOver(index, hWnd); });
    button.mouseOut.connect([this, index](Hwnd hWnd) { mcMenuButton1_mouseOut(index, hWnd); });
}

// Every title, hidden ones included: the one at `index` gets the first pair, every other the second.
void mcMenuBar::setStates(int index, const char* menuState, const char* buttonState, const char* othersMenuState,
                          const char* othersButtonState)
{
    for (int i = 0; i < titleButtonCount(); ++i) {
        mcMenuButton& button = *titleButtons_[i];
        button.setMenuState(i == index ? menuState : othersMenuState);
        button.setButtonState(i == index ? buttonState : othersButtonState);
    }
}

void mcMenuBar::mcMenuButton1_Click(std::int16_t Index, Hwnd hWnd)
{
    switchPending = false;
    mcMenuButton& button = *titleButtons_[Index];
    if (button.MenuState() != "open" && openMenuHandle_ == 0) {
        setStates(Index, "open", "depressed", "brotherOpened", "flat");
        showMenu(Index, hWnd);
        return;
    }
    if (openMenuHandle_ == 0) {
        setStates(Index, "allClosed", "raised", "allClosed", "flat");
        return;
    }
    // Opening it now would nest a second popup; showMenu draws it raised once its popup is gone.
    clickedWhileOpen = Index;
}

void mcMenuBar::mcMenuButton1_mouseOver(std::int16_t Index, Hwnd hWnd)
{
    switchPending = false;
    mcMenuButton& button = *titleButtons_[Index];
    const std::string state = button.MenuState();
    if (state == "allClosed") {
        button.setButtonState("raised");
    } else if (state == "open") {
        button.setButtonState("depressed");
    } else if (state == "brotherOpened") {
        // Another title's popup is open: close it, and showMenu opens this title's popup next.
        switchPending = true;
        switchIndex = Index;
        switchHwnd = hWnd;
        EndMenu(surface_.thread());
        setStates(Index, "brotherOpened", "flat", "brotherOpened", "flat");
    } else {
        button.setButtonState("raised");
    }
}

void mcMenuBar::mcMenuButton1_mouseOut(std::int16_t Index, Hwnd)
{
    mcMenuButton& button = *titleButtons_[Index];
    button.setButtonState(button.MenuState() == "open" ? "depressed" : "flat");
}

// A switch to another title's popup runs as the next turn of this loop rather than a nested call, so that
// sweeping the cursor across the titles does not stack one tracking loop on another.
void mcMenuBar::showMenu(std::int16_t t, Hwnd w)
{
    for (;;) {
        trackPopup(t, w);
        if (!switchPending)
            break;
        switchPending = false;
        setStates(switchIndex, "open", "depressed", "brotherOpened", "flat");
        t = switchIndex;
        w = switchHwnd;
    }
    if (clickedWhileOpen != -1)
        titleButtons_[clickedWhileOpen]->setButtonState("raised");
}

// One opening of title t: builds its popups from the model, tracks them, raises menuItemSelected (the
// command runs inside it, while the menus still exist) and destroys them.
void mcMenuBar::trackPopup(std::int16_t t, Hwnd w)
{
    UiThread& thread = surface_.thread();
    std::vector<PopupRecord> popups{{CreatePopupMenu(thread), -1}};
    const HMENU root = popups[0].menu;
    for (const menuItemRec& record : title(t).menuItems) {
        if (!record.mbiShowItem)
            continue;
        HMENU target = 0;
        for (const PopupRecord& popup : popups) {
            if (popup.parentId == record.mbiParent) {
                target = popup.menu;
                break;
            }
        }
        if (target == 0) {
            target = CreatePopupMenu(thread);
            popups.push_back({target, record.mbiParent});
        }
        const std::string text = toAnsiBytes(record.mbiText + "\t" + record.mbiShortCut, Unencodable::QuestionMark);
        const auto id = static_cast<unsigned>(record.mbiIndex);
        AppendMenuA(thread, target, MF_STRING, id, text);
        unsigned flags = MF_BYCOMMAND;
        if (record.mbiGrayed)
            flags |= MF_GRAYED;
        if (record.mbiSeparator)
            flags |= MF_SEPARATOR;
        if (record.mbiChecked)
            flags |= MF_CHECKED;
        ModifyMenuA(thread, target, id, flags, id, text);
    }
    // Attaching by command id finds an entry through the submenus attached before it; the root's record
    // finds nothing, as no item has the id -1.
    for (const PopupRecord& popup : popups) {
        MENUITEMINFOA info;
        info.fMask = MIIM_SUBMENU;
        info.hSubMenu = popup.menu;
        SetMenuItemInfoA(thread, root, static_cast<unsigned>(popup.parentId), false, info);
    }
    RECT rect;
    GetWindowRect(thread, w, rect);
    openMenuHandle_ = root;
    const int command = TrackPopupMenuEx(thread, root, TPM_RETURNCMD, rect.left, rect.bottom, surface_.hWnd());

    for (auto& button : titleButtons_) {
        button->setButtonState("flat");
        button->setMenuState("allClosed");
        button->refreshButton();
    }
    const std::string chosen = command != 0 ? item(title(t), static_cast<std::int16_t>(command - 1)).mbiName : "";
    menuItemSelected(chosen);
    clickedWhileOpen = -1;
    // A title clicked now still finds the popup open and is only recorded.
    thread.loop().doEvents();
    for (const PopupRecord& popup : popups)
        DestroyMenu(thread, popup.menu);
    openMenuHandle_ = 0;
}

void mcMenuBar::queueTimer_Timer()
{
    if (openMenuHandle_ == 0) {
        for (const queuedMenuItemRec& record : itemQueue)
            AddMenuItem(record.mbIndex, record.mbiName, record.mbiParent, record.mbiText, record.mbiShortCut,
                        record.mbiShowItem, record.mbiChecked, record.mbiGrayed, record.mbiSeparator);
        itemQueue.clear();
        queueTimer.setEnabled(false);
    }
    queueTimer.setEnabled(thread().state<EditorState>().editorShown);
}

void mcMenuBar::UserControl_Paint() { queueTimer.setEnabled(thread().state<EditorState>().editorShown); }

void mcMenuBar::UserControl_Resize()
{
    const int px = Screen::twipsPerPixelX();
    const int py = Screen::twipsPerPixelY();
    surface_.setHeight(315 + 4 * py);
    const int width = surface_.width();
    const int height = surface_.height();
    hlTop.place(0, 0, width, 0);
    hlTop.setVisible(true);
    hlLeft.place(0, 0, 0, height);
    shRight.place(width - px, 0, width - px, height);
    shBottom.place(0, height - py, width, height - py);
}

} // namespace scriven

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/mcMenuButton.h"
#include "platform/host/UserControl.h"
#include "platform/host/Variant.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Line.h"
#include "platform/ui/PopupMenu.h"

namespace scriven {

struct menuItemRec {
    std::int16_t mbiIndex = 0; // 1-based position in the title, also the popup's command id
    std::string mbiName;
    std::int16_t mbiParent = -1; // id of the submenu entry holding the item, -1 for the top level
    bool mbiShowItem = true;
    std::string mbiText;
    std::string mbiShortCut;
    bool mbiChecked = false;
    bool mbiGrayed = false;
    bool mbiSeparator = false;
};

struct menuButtonRec {
    std::int16_t mbIndex = 0;
    std::string mbName;
    std::string mbText;
    std::vector<menuItemRec> menuItems;
    std::int16_t mbItemCount = 0;
    bool mbShowItem = true;
};

// The arguments of an AddMenuItem call made while a popup was tracked.
struct queuedMenuItemRec {
    std::int16_t mbIndex;
    std::string mbiName;
    std::int16_t mbiParent;
    std::string mbiText;
    std::string mbiShortCut;
    bool mbiShowItem;
    bool mbiChecked;
    bool mbiGrayed;
    bool mbiSeparator;
};

// The editor's own menu bar: titles and their items addressed by names (matched ignoring case), a title
// button for each title, and a popup menu built from the model each time a title opens. Changes to items
// show at the next opening; a title's visibility and the titles' places change at once. Titles and items are
// only ever added, so ids stay valid for the bar's lifetime.
class mcMenuBar : public UserControl {
public:
    // The bar in its own window on `container`.
    explicit mcMenuBar(Control& container);
    ~mcMenuBar() override;

    Window& surface() { return surface_; }
    const Window& surface() const { return surface_; }
    UiThread& thread() const { return surface_.thread(); }

    std::int16_t getMBbuttonIDbyName(std::string_view mbName) const;
    std::int16_t getMBitemIDbyName(std::int16_t mbIndex, std::string_view mbiName) const;
    std::int16_t AddMenuButton(std::string mbText, std::string mbName);
    void EditMenuItem(std::int16_t mbIndex, std::int16_t mbiIndex, std::string mbiName, std::int16_t mbiParent,
                      std::string mbiText, std::string mbiShortCut, bool mbiShowItem, bool mbiChecked, bool mbiGrayed,
                      bool mbiSeparator);
    void grayMenuItem(std::int16_t mbIndex, std::int16_t mbiIndex, bool mbiGrayed);
    std::int16_t AddMenuItem(std::int16_t mbIndex, std::string mbiName, std::int16_t mbiParent, std::string mbiText,
                             std::string mbiShortCut, bool mbiShowItem, bool mbiChecked, bool mbiGrayed,
                             bool mbiSeparator);
    Variant fullWidth() const;
    void removeSeparators();
    std::int16_t menuButtonCount() const { return buttonCount; }
    std::int16_t menuItemCount(const Variant& mbButtonID) const;
    void setVisibleMenuItem(std::string_view mbName, std::string_view mbiName, bool mbiShowItem);
    void setCheckedMenuItem(std::string_view mbName, std::string_view mbiName, bool mbiChecked);
    void setGrayedMenuItem(std::string_view mbName, std::string_view mbiName, bool mbiGrayed);
    void setVisibleMenuButton(std::string_view mbName, bool mbShowItem);
    bool menuButtonVisible(std::int16_t mbIndex) const;
    bool isVisible() const { return isVisible_; }
    void setIsVisible(bool visible);

    // Raised once each time a popup has closed: the chosen item's name, or "" for no choice.
    Event<std::string> menuItemSelected;

    // The title records, for reading; and the title buttons of the control array mcMenuButton1.
    const menuButtonRec& menuButton(std::int16_t mbIndex) const;
    mcMenuButton& mcMenuButton1(int index) { return *titleButtons_.at(index); }
    int titleButtonCount() const { return static_cast<int>(titleButtons_.size()); }
    std::int16_t queueCount() const { return static_cast<std::int16_t>(itemQueue.size()); }
    HMENU openMenuHandle() const { return openMenuHandle_; }
    const Timer& timer() const { return queueTimer; }

    void UserControl_Paint() override;
    void UserControl_Resize() override;
    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_WriteProperties(PropertyBag& bag) override;

private:
    struct PopupRecord {
        HMENU menu;
        std::int16_t parentId;
    };

    menuButtonRec& title(std::int16_t mbIndex);
    const menuButtonRec& title(std::int16_t mbIndex) const;
    menuItemRec& item(menuButtonRec& title, std::int16_t position);
    std::int16_t addItem(const queuedMenuItemRec& record);
    void hideRedundantSeparators(std::int16_t mbIndex, std::int16_t parentId, std::vector<std::int16_t>& visited);
    void hideRedundantSeparators(std::int16_t mbIndex);
    void updateParentVisibility(std::string_view mbName, std::string_view mbiName);
    void arrangeButtons();

    void mcMenuButton1_Click(std::int16_t Index, Hwnd hWnd);
    void mcMenuButton1_mouseOver(std::int16_t Index, Hwnd hWnd);
    void mcMenuButton1_mouseOut(std::int16_t Index, Hwnd hWnd);
    void showMenu(std::int16_t t, Hwnd w);
    void trackPopup(std::int16_t t, Hwnd w);
    void queueTimer_Timer();
    void setStates(int index, const char* menuState, const char* buttonState, const char* othersMenuState,
                   const char* othersButtonState);
    void connectTitleButton(mcMenuButton& button);

    Window surface_;
    std::vector<std::unique_ptr<mcMenuButton>> titleButtons_;
    Timer queueTimer;
    Line hlTop;
    Line hlLeft;
    Line shRight;
    Line shBottom;

    std::int16_t buttonCount = 0;
    std::vector<menuButtonRec> menuButtons;
    HMENU openMenuHandle_ = 0;
    bool switchPending = false;
    std::int16_t switchIndex = 0;
    Hwnd switchHwnd = 0;
    std::int16_t clickedWhileOpen = -1;
    bool isVisible_ = false;
    std::vector<queuedMenuItemRec> itemQueue;
    int parentClimb_ = 0;
};

} // namespace scriven

#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/KeyedItems.h"

namespace scriven {

class TabStrip;

// One tab. Its Left and Width are in the strip's container, like the strip's client area: a tab is as
// wide as its caption plus 12 pixels.
class Tab : public KeyedItem {
public:
    explicit Tab(TabStrip& strip) : strip_(&strip) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& toolTipText() const { return toolTipText_; }
    void setToolTipText(std::string text) { toolTipText_ = std::move(text); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool selected() const;
    // True selects it and raises the strip's Click at once when that changes the selection; False on
    // the selected tab leaves none selected.
    void setSelected(bool on);

    int left() const;
    int top() const;
    int width() const;
    int height() const;

    // What a person does: clicks the tab, which selects it and raises the strip's Click.
    void click();

private:
    TabStrip* strip_;
    std::string caption_;
    std::string toolTipText_;
    std::string tag_;
};

class Tabs : public KeyedItems<Tab> {
public:
    explicit Tabs(TabStrip& strip);
    // Appends, or inserts before `index`; the first tab of an empty strip becomes the selected one.
    Tab& add(int index = 0, std::string key = {}, std::string caption = {});
    // Removing the selected tab selects the first one left, without Click.
    void remove(int index);
    void remove(std::string_view key) { remove(item(key).index()); }
    void clear();

private:
    TabStrip* strip_;
};

// A tab strip: its tabs in one row at the top or the bottom, and the client area where the pages go.
class TabStrip : public Control {
public:
    enum Placement : int { tabPlacementTop = 0, tabPlacementBottom = 1 };
    static constexpr int tabRowHeight = 20 * 15; // twips

    TabStrip(Control& parent, std::string name);

    Tabs& tabs() { return tabs_; }
    const Tabs& tabs() const { return tabs_; }
    // The selected tab, nullptr when none is.
    Tab* selectedItem() const { return selected_; }

    Placement placement() const { return placement_; }
    void setPlacement(Placement placement) { placement_ = placement; }

    // The page area inside the frame, in the strip's container.
    int clientLeft() const;
    int clientTop() const;
    int clientWidth() const;
    int clientHeight() const;

private:
    friend class Tab;
    friend class Tabs;
    void select(Tab* tab, bool byUser);

    Tabs tabs_;
    Tab* selected_ = nullptr;
    Placement placement_ = tabPlacementTop;
};

} // namespace scriven

/*
 * Lays out a row of captioned tabs in twips and tracks which one is selected. The strip holds a
 * plain pointer to the selected tab, which the collection keeps valid as tabs are added, removed
 * or cleared. Clicks by a person and selection from code meet in one function, which stores the
 * new tab before raising Click.
 */
#include "platform/ui/TabStrip.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace scriven {

namespace {
constexpr int kBorderX = 2 * Screen::twipsPerPixelX();
constexpr int kBorderY = 2 * Screen::twipsPerPixelY();
constexpr int kTabPadding = 12 * Screen::twipsPerPixelX();
} // namespace

bool Tab::selected() const { return strip_->selected_ == this; }

void Tab::setSelected(bool on)
{
    if (on) {
        strip_->select(this, false);
        return;
    }
    if (selected())
        strip_->selected_ = nullptr;
}

// Summed afresh on each call: tab 3 starts after the border plus the widths of tabs 1 and 2, so a
// longer caption on either moves it.
int Tab::left() const
{
    int x = strip_->left() + kBorderX;
    for (int i = 1; i < index(); ++i)
        x += strip_->tabs_.item(i).width();
    return x;
}

int Tab::top() const
{
    if (strip_->placement_ == TabStrip::tabPlacementTop)
        return strip_->top();
    return strip_->top() + std::max(0, strip_->height() - TabStrip::tabRowHeight);
}

int Tab::width() const { return Screen::captionWidth(caption_) + kTabPadding; }

int Tab::height() const { return TabStrip::tabRowHeight; }

void Tab::click()
{
    strip_->actByUser("click a tab of");
    strip_->select(this, true);
}

Tabs::Tabs(TabStrip& strip) : KeyedItems<Tab>(strip.name()), strip_(&strip) {}

Tab& Tabs::add(int index, std::string key, std::string caption)
{
    Tab& tab = insert(index, std::move(key), std::make_unique<Tab>(*strip_));
    tab.setCaption(std::move(caption));
    if (!strip_->selected_)
        strip_->selected_ = &tab;
    return tab;
}

void Tabs::remove(int index)
{
    // Compared before the base class removes the tab, because afterwards the pointer would no
    // longer name a live tab.
    bool wasSelected = &item(index) == strip_->selected_;
    KeyedItems<Tab>::remove(index);
    if (wasSelected)
        strip_->selected_ = count() > 0 ? &item(1) : nullptr;
}

void Tabs::clear()
{
    KeyedItems<Tab>::clear();
    strip_->selected_ = nullptr;
}

TabStrip::TabStrip(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true}), tabs_(*this)
{
}

void TabStrip::select(Tab* tab, bool byUser)
{
    // Code that selects the current tab again raises no Click, but a person clicking it does.
    if (tab == selected_ && !byUser)
        return;
    selected_ = tab;
    Click();
}

int TabStrip::clientLeft() const { return left() + kBorderX; }

int TabStrip::clientTop() const
{
    return placement_ == tabPlacementTop ? top() + tabRowHeight + kBorderY : top() + kBorderY;
}

int TabStrip::clientWidth() const { return std::max(0, width() - 2 * kBorderX); }

// Takes off the tab row for either placement; a strip too short for the row and both borders gives
// 0.
int TabStrip::clientHeight() const { return std::max(0, height() - tabRowHeight - 2 * kBorderY); }

} // namespace scriven

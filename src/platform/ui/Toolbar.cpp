/*
 * Models a toolbar whose buttons sit side by side and change state when clicked. A button reaches
 * its default width, its neighbours and the click event through the toolbar it points to, so
 * positions are worked out on demand, not stored. Setters that limit their argument check it
 * before storing, so a rejected value changes nothing.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/UserDriver.h"

namespace scriven {

void ToolbarButton::setValue(int value)
{
    if (value != tbrUnpressed && value != tbrPressed)
        throw RuntimeError(err::InvalidPropertyValue, toolbar_->name());
    value_ = value;
}

int ToolbarButton::width() const
{
    switch (style_) {
    case tbrSeparator:
        return separatorWidth;
    case tbrPlaceholder:
        return placeholderWidth_;
    default:
        return toolbar_->buttonWidth_;
    }
}

void ToolbarButton::setWidth(int twips)
{
    if (style_ != tbrPlaceholder)
        throw RuntimeError(err::PropertyReadOnly, "'Width' property is read-only", toolbar_->name());
    if (twips < 0)
        throw RuntimeError(err::InvalidPropertyValue, toolbar_->name());
    placeholderWidth_ = twips;
}

// With a default button (345), a separator (120) and a hidden button before this one, the result
// is 345 + 120 = 465 at the initial button width.
int ToolbarButton::left() const
{
    int x = 0;
    for (int i = 1; i < index(); ++i) {
        const ToolbarButton& before = toolbar_->buttons_.item(i);
        if (before.visible_)
            x += before.width();
    }
    return x;
}

void ToolbarButton::click()
{
    std::string what = "the button \"" + key() + "\" of the toolbar \"" + toolbar_->name() + "\"";
    // The checks come before any value changes, so a refused click leaves the button as it was and
    // raises no ButtonClick.
    toolbar_->requireUsable("click a button of");
    if (!visible_)
        throw UserDriverError("cannot click " + what + ": it is hidden");
    if (!enabled_)
        throw UserDriverError("cannot click " + what + ": it is disabled");
    if (style_ == tbrSeparator || style_ == tbrPlaceholder)
        throw UserDriverError("cannot click " + what + ": it is not a button");
    if (style_ == tbrCheck)
        value_ = value_ == tbrPressed ? tbrUnpressed : tbrPressed;
    if (style_ == tbrButtonGroup) {
        // A group is a run of group buttons without another style between them.
        int first = index(), last = index();
        // With the styles group, group, separator, group, a click on button 2 gives first 1 and
        // last 2, so button 4 keeps its value.
        while (first > 1 && toolbar_->buttons_.item(first - 1).style_ == tbrButtonGroup)
            --first;
        while (last < toolbar_->buttons_.count() && toolbar_->buttons_.item(last + 1).style_ == tbrButtonGroup)
            ++last;
        for (int i = first; i <= last; ++i)
            toolbar_->buttons_.item(i).value_ = tbrUnpressed;
        value_ = tbrPressed;
    }
    // Raised last so that handlers see the new values; a group button that was already pressed
    // stays pressed and still raises it.
    toolbar_->ButtonClick(*this);
}

ToolbarButtons::ToolbarButtons(Toolbar& toolbar) : KeyedItems<ToolbarButton>(toolbar.name()), toolbar_(&toolbar) {}

ToolbarButton& ToolbarButtons::add(int index, std::string key, std::string caption, ToolbarButton::Style style,
                                   int image)
{
    ToolbarButton& button = insert(index, std::move(key), std::make_unique<ToolbarButton>(*toolbar_));
    button.setCaption(std::move(caption));
    button.setStyle(style);
    button.setImage(image);
    return button;
}

Toolbar::Toolbar(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true}), buttons_(*this)
{
    // The default button height is only a number until it is applied to the control here.
    resizeTo(width(), buttonHeight_);
}

void Toolbar::setButtonWidth(int twips)
{
    if (twips <= 0)
        throw RuntimeError(err::InvalidPropertyValue, name());
    buttonWidth_ = twips;
}

void Toolbar::setButtonHeight(int twips)
{
    if (twips <= 0)
        throw RuntimeError(err::InvalidPropertyValue, name());
    buttonHeight_ = twips;
    resizeTo(width(), twips);
}

} // namespace scriven

#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/KeyedItems.h"

namespace scriven {

class ImageList;
class Toolbar;

// A toolbar button. Its Left is in the toolbar and counts only the visible buttons before it; a
// separator is 8 pixels wide, a placeholder as wide as it is made, every other button the toolbar's
// ButtonWidth.
class ToolbarButton : public KeyedItem {
public:
    enum Style : int { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4 };
    enum Value : int { tbrUnpressed = 0, tbrPressed = 1 };
    static constexpr int separatorWidth = 8 * 15; // twips

    explicit ToolbarButton(Toolbar& toolbar) : toolbar_(&toolbar) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& toolTipText() const { return toolTipText_; }
    void setToolTipText(std::string text) { toolTipText_ = std::move(text); }
    // The 1-based index of its image in the toolbar's image list, 0 for none.
    int image() const { return image_; }
    void setImage(int index) { image_ = index; }
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    int value() const { return value_; }
    // 0 or 1, else error 380.
    void setValue(int value);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    int width() const;
    // A placeholder's width; error 383 for the other styles, whose width the toolbar decides.
    void setWidth(int twips);
    int left() const;

    // What a person does: clicks the button. A check button toggles, a group button presses and releases
    // the others of its group, then the toolbar raises ButtonClick. Separators and placeholders take no
    // clicks.
    void click();

private:
    Toolbar* toolbar_;
    std::string caption_;
    std::string toolTipText_;
    std::string tag_;
    int image_ = 0;
    Style style_ = tbrDefault;
    int value_ = tbrUnpressed;
    bool enabled_ = true;
    bool visible_ = true;
    int placeholderWidth_ = 0;
};

class ToolbarButtons : public KeyedItems<ToolbarButton> {
public:
    explicit ToolbarButtons(Toolbar& toolbar);
    ToolbarButton& add(int index = 0, std::string key = {}, std::string caption = {},
                       ToolbarButton::Style style = ToolbarButton::tbrDefault, int image = 0);

private:
    Toolbar* toolbar_;
};

// A toolbar of buttons; its height follows ButtonHeight.
class Toolbar : public Control {
public:
    Toolbar(Control& parent, std::string name);

    ToolbarButtons& buttons() { return buttons_; }
    const ToolbarButtons& buttons() const { return buttons_; }

    int buttonWidth() const { return buttonWidth_; }
    void setButtonWidth(int twips);
    int buttonHeight() const { return buttonHeight_; }
    void setButtonHeight(int twips);

    ImageList* imageList() const { return imageList_; }
    void setImageList(ImageList* images) { imageList_ = images; }

    // Repaints; nothing is drawn, so the count of repaints is what a test can see.
    void refresh() { ++refreshCount_; }
    int refreshCount() const { return refreshCount_; }

    Event<ToolbarButton&> ButtonClick;

private:
    friend class ToolbarButton;
    ToolbarButtons buttons_;
    int buttonWidth_ = 345;
    int buttonHeight_ = 330;
    ImageList* imageList_ = nullptr;
    int refreshCount_ = 0;
};

} // namespace scriven

#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "toolbars/EdgeFrame.h"
#include "toolbars/WindowedControl.h"

namespace scriven {

// A button as the design gives it; image 0 is none.
struct ToolbarButtonDesign {
    std::string_view key;
    std::string_view toolTip;
    int image = 0;
    bool separator = false;
    bool visible = true;
    bool enabled = true;
};

// What makes one strip differ from the others.
struct ToolbarStripDesign {
    std::string_view toolbarName;
    std::string_view imageListName;
    int buttonHeight; // twips; every button is 345 twips wide
    int imageWidth;   // pixels
    int imageHeight;
    int imageCount;
    std::span<const std::string_view> imageKeys; // empty: the images have no keys
    std::span<const ToolbarButtonDesign> buttons;
    // Writes a button state only when it changes, and then repaints at once.
    bool writesOnlyChanges;
};

// The shared design and code of the three toolbar strips: a toolbar with its image list inside a raised
// one-pixel frame. Buttons are addressed by their 1-based index; an index the strip does not have is an
// error to the caller.
class ToolbarStrip : public WindowedControl {
public:
    void buttonEnabled(std::int16_t id, bool isEnabled);
    // 1 pressed, 0 released.
    void buttonValue(std::int16_t id, std::int32_t newValue);
    Toolbar& getTlbr() { return tlbr_; }
    const Toolbar& getTlbr() const { return tlbr_; }
    ImageList& imageList() { return images_; }

    // Stored and persisted only: the editor's layout copies it to the strip's visibility.
    bool isVisible() const { return isVisible_; }
    void setIsVisible(bool newValue);

    EdgeFrame& frame() { return frame_; }

    Event<ToolbarButton&> ButtonClick;

protected:
    ToolbarStrip(UiThread& ui, std::string name, const ToolbarStripDesign& design);
    ToolbarStrip(Control& container, std::string name, const ToolbarStripDesign& design);

    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_WriteProperties(PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override { layout(); }

private:
    void build(const ToolbarStripDesign& design);
    void layout();
    void writeState(bool alreadySet, const std::function<void()>& write);

    Toolbar tlbr_;
    ImageList images_;
    EdgeFrame frame_;
    bool writesOnlyChanges_;
    bool isVisible_ = false;
};

// The standard strip: file, spelling, find, clipboard, undo.
class ctlTlbrStandard : public ToolbarStrip {
public:
    explicit ctlTlbrStandard(UiThread& ui, std::string name = "ctlTlbrStandard1");
    explicit ctlTlbrStandard(Control& container, std::string name = "ctlTlbrStandard1");
};

// The objects strip: image, table, horizontal rule, link.
class ctlTlbrObjects : public ToolbarStrip {
public:
    explicit ctlTlbrObjects(UiThread& ui, std::string name = "ctlTlbrObjects1");
    explicit ctlTlbrObjects(Control& container, std::string name = "ctlTlbrObjects1");
};

// The text-format strip: bold to colour. It shows a state change at once and skips a state already set.
class ctlTlbrTextFormat : public ToolbarStrip {
public:
    explicit ctlTlbrTextFormat(UiThread& ui, std::string name = "ctlTlbrTextFormat1");
    explicit ctlTlbrTextFormat(Control& container, std::string name = "ctlTlbrTextFormat1");

    void doRefresh() { getTlbr().refresh(); }
};

} // namespace scriven

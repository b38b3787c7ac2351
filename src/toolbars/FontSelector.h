#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/ui/ListControls.h"
#include "toolbars/EdgeFrame.h"
#include "toolbars/WindowedControl.h"

namespace scriven {

// The font selector: the block-format, font and size lists in a row inside a raised frame. The user's
// choices are announced with formatChanged, fontChanged and sizeChanged; the editor's own selections, and
// every choice before the selector has been laid out once and the editor has selected an entry through a
// setSelected... call, are not.
class ctlFontSelector : public WindowedControl {
public:
    explicit ctlFontSelector(UiThread& ui, std::string name = "ctlFontSelector1");
    explicit ctlFontSelector(Control& container, std::string name = "ctlFontSelector1");

    // Select the entry that reads so, ignoring case; nothing changes when no entry does.
    void setSelectedFormat(std::string_view format);
    void setSelectedSize(std::string_view size);
    // By the font list's 0-based index; an index the list does not have is an error to the caller, and
    // until the next successful selection no choice is announced.
    void setSelectedFont(std::int16_t index);

    void formatEnabled(bool isEnabled) { cboFontStyle.setEnabled(isEnabled); }
    void fontEnabled(bool isEnabled) { cboFont.setEnabled(isEnabled); }
    void fontSizeEnabled(bool isEnabled) { cboFontSize.setEnabled(isEnabled); }
    // 0 the block-format list, 1 the font list, 2 the size list; any other value does nothing.
    void enableItem(std::int32_t combo, bool isEnabled);

    // Lays the selector out: it grows to hold its shown lists, which are set back to their first entries.
    void updateInterface();

    // True hides the list and leaves it out of the layout.
    bool DisableCtlFormatSelector() const { return disableFormat_; }
    bool DisableCtlFontSelector() const { return disableFont_; }
    bool DisableCtlSizeSelector() const { return disableSize_; }
    void setDisableCtlFormatSelector(bool newValue);
    void setDisableCtlFontSelector(bool newValue);
    void setDisableCtlSizeSelector(bool newValue);

    // Stored and persisted only: the editor's layout copies it to the selector's visibility.
    bool isVisible() const { return isVisible_; }
    void setIsVisible(bool newValue);

    bool interfaceReady() const { return interfaceReady_; }
    bool raiseEvents() const { return raiseEvents_; }

    Event<const std::string&> formatChanged;
    Event<const std::string&> fontChanged;
    Event<const std::string&> sizeChanged;

    ComboBox cboFontStyle;
    ComboBox cboFont;
    ComboBox cboFontSize;
    EdgeFrame frame;

protected:
    void UserControl_ReadProperties(PropertyBag& bag) override;
    void UserControl_WriteProperties(PropertyBag& bag) override;
    void UserControl_Resize() override { updateInterface(); }

private:
    void build();
    void setListDisabled(ComboBox& list, bool& flag, bool newValue, std::string_view property);
    void selectByText(ComboBox& list, std::string_view text);
    void announce(const Event<const std::string&>& event, const ComboBox& list) const;

    bool disableFormat_ = false;
    bool disableFont_ = false;
    bool disableSize_ = false;
    bool isVisible_ = false;
    bool interfaceReady_ = false;
    bool raiseEvents_ = false;
};

} // namespace scriven

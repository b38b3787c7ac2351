/*
 * Fills three drop-down lists with fixed entries, lays them out side by side and passes the user's
 * choices on as text. Selecting an entry from code can set off the same Click as a user's choice,
 * so announce checks two flags before it raises an event: interfaceReady_, set by the first
 * layout, and raiseEvents_, lowered around the selections made here. The three Disable setters all
 * go through setListDisabled, which ends in a new layout.
 */
#include "toolbars/FontSelector.h"

#include <array>

#include "platform/host/PropertyBag.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Screen.h"

namespace scriven {

namespace {

constexpr int listHeight = 315;

constexpr std::array<std::string_view, 9> formats{"Normal",    "Heading 1", "Heading 2",
                                                  "Heading 3", "Heading 4", "Heading 5",
                                                  "Heading 6", "Address",   "Formatted"};
// setSelectedFont picks by position, so the order matters to its callers: index 2 is "Times New
// Roman, Times, serif". These texts are also what fontChanged sends out.
constexpr std::array<std::string_view, 6> fonts{"Default",
                                                "Arial, Helvetica, sans-serif",
                                                "Times New Roman, Times, serif",
                                                "Courier New, Courier, mono",
                                                "Georgia, Times New Roman, serif",
                                                "Verdana, Arial, Helvetica, sans-serif"};
constexpr std::array<std::string_view, 8> sizes{"Default", "1", "2", "3", "4", "5", "6", "7"};

template <std::size_t N> void fill(ComboBox& list, int width, const std::array<std::string_view, N>& entries)
{
    // The position is provisional: updateInterface gives the list its place in the row but keeps
    // the width set here.
    list.move(0, 0, width, listHeight);
    for (std::string_view entry : entries)
        list.addItem(std::string(entry));
}

} // namespace

ctlFontSelector::ctlFontSelector(UiThread& ui, std::string name)
    : WindowedControl(ui, std::move(name)),
      cboFontStyle(surface(), "cboFontStyle", ComboBox::vbComboDropdownList),
      cboFont(surface(), "cboFont", ComboBox::vbComboDropdownList),
      cboFontSize(surface(), "cboFontSize", ComboBox::vbComboDropdownList), frame(surface())
{
    build();
}

ctlFontSelector::ctlFontSelector(Control& container, std::string name)
    : WindowedControl(container, std::move(name)),
      cboFontStyle(surface(), "cboFontStyle", ComboBox::vbComboDropdownList),
      cboFont(surface(), "cboFont", ComboBox::vbComboDropdownList),
      cboFontSize(surface(), "cboFontSize", ComboBox::vbComboDropdownList), frame(surface())
{
    build();
}

void ctlFontSelector::build()
{
    fill(cboFontStyle, 1455, formats);
    fill(cboFont, 1935, fonts);
    fill(cboFontSize, 615, sizes);
    cboFontStyle.Click.connect([this] { announce(formatChanged, cboFontStyle); });
    cboFont.Click.connect([this] { announce(fontChanged, cboFont); });
    cboFontSize.Click.connect([this] { announce(sizeChanged, cboFontSize); });
}

void ctlFontSelector::announce(const Event<const std::string&>& event, const ComboBox& list) const
{
    // The event carries the text of the entry now selected, not its index.
    if (interfaceReady_ && raiseEvents_)
        event(list.text());
}

void ctlFontSelector::selectByText(ComboBox& list, std::string_view text)
{
    const std::string wanted = upperCase(text);
    for (int i = 0; i < list.listCount(); ++i) {
        if (upperCase(list.list(i)) != wanted)
            continue;
        // The flag is set to true afterwards rather than put back to its former value, which is
        // how the first selection by the editor turns announcing on. Without a match it is left as
        // it was.
        raiseEvents_ = false;
        list.setListIndex(i);
        raiseEvents_ = true;
    }
}

void ctlFontSelector::setSelectedFormat(std::string_view format)
{
    selectByText(cboFontStyle, format);
}

void ctlFontSelector::setSelectedSize(std::string_view size)
{
    selectByText(cboFontSize, size);
}

void ctlFontSelector::setSelectedFont(std::int16_t index)
{
    raiseEvents_ = false;
    cboFont.setListIndex(index);
    raiseEvents_ = true;
}

void ctlFontSelector::enableItem(std::int32_t combo, bool isEnabled)
{
    switch (combo) {
    case 0:
        formatEnabled(isEnabled);
        break;
    case 1:
        fontEnabled(isEnabled);
        break;
    case 2:
        fontSizeEnabled(isEnabled);
        break;
    default:
        break;
    }
}

// A layout follows every resize, and the editor's layout resizes the selector, so each one shows the first
// entries again until the next status update; announcing them would change the document.
void ctlFontSelector::updateInterface()
{
    const int pixelX = Screen::twipsPerPixelX();
    const int pixelY = Screen::twipsPerPixelY();
    const std::array<std::pair<ComboBox*, bool>, 3> lists{
        {{&cboFontStyle, disableFormat_}, {&cboFont, disableFont_}, {&cboFontSize, disableSize_}}};

    // Only lists that are not disabled count, plus two pixels at either side. With all three shown
    // at 15 twips per pixel that is 1455 + 1935 + 615 + 60 = 4065; without the font list it is
    // 2130.
    int needed = 0;
    for (const auto& [list, disabled] : lists) {
        if (!disabled)
            needed += list->width();
    }
    needed += 4 * pixelX;
    // The width only grows here; a selector wider than needed keeps its width, and the spare room
    // stays to the right of the lists.
    if (width() < needed)
        setWidth(needed);
    setHeight(listHeight + 4 * pixelY);

    // Here the former value is put back, unlike in selectByText, so a layout alone does not turn
    // announcing on. Disabled lists are reset to their first entry too.
    const bool announcing = raiseEvents_;
    raiseEvents_ = false;
    for (const auto& [list, disabled] : lists)
        list->setListIndex(0);
    raiseEvents_ = announcing;

    // With all three lists shown, the left edges come to 30, 1485 and 3420 at 15 twips per pixel.
    // A disabled list is skipped and the next one takes its place.
    int x = 2 * pixelX;
    for (const auto& [list, disabled] : lists) {
        if (disabled)
            continue;
        list->setLeft(x);
        list->setTop(2 * pixelY);
        x += list->width();
    }
    frame.place(width(), height());
    interfaceReady_ = true;
    followExtender();
}

void ctlFontSelector::setListDisabled(ComboBox& list, bool& flag, bool newValue, std::string_view property)
{
    // The flag has to be written before updateInterface runs, which reads it to work out the width
    // and the row.
    flag = newValue;
    propertyChanged(property);
    list.setVisible(!newValue);
    updateInterface();
}

void ctlFontSelector::setDisableCtlFormatSelector(bool newValue)
{
    setListDisabled(cboFontStyle, disableFormat_, newValue, "DisableCtlFormatSelector");
}

void ctlFontSelector::setDisableCtlFontSelector(bool newValue)
{
    setListDisabled(cboFont, disableFont_, newValue, "DisableCtlFontSelector");
}

void ctlFontSelector::setDisableCtlSizeSelector(bool newValue)
{
    setListDisabled(cboFontSize, disableSize_, newValue, "DisableCtlSizeSelector");
}

void ctlFontSelector::setIsVisible(bool newValue)
{
    isVisible_ = newValue;
    propertyChanged("isVisible");
}

void ctlFontSelector::UserControl_ReadProperties(PropertyBag& bag)
{
    // Each of these three calls reports a property change and lays the selector out again;
    // isVisible goes straight into its field and does neither.
    setDisableCtlFormatSelector(bag.readProperty("DisableCtlFormatSelector", false).toBoolean());
    setDisableCtlFontSelector(bag.readProperty("DisableCtlFontSelector", false).toBoolean());
    setDisableCtlSizeSelector(bag.readProperty("DisableCtlSizeSelector", false).toBoolean());
    isVisible_ = bag.readProperty("isVisible", false).toBoolean();
}

void ctlFontSelector::UserControl_WriteProperties(PropertyBag& bag)
{
    bag.writeProperty("DisableCtlFormatSelector", disableFormat_, false);
    bag.writeProperty("DisableCtlFontSelector", disableFont_, false);
    bag.writeProperty("DisableCtlSizeSelector", disableSize_, false);
    bag.writeProperty("isVisible", isVisible_, false);
}

} // namespace scriven

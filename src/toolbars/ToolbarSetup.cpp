/*
 * Works out from the property switches which toolbar buttons, separators and font lists show, and
 * from that whether each strip shows at all. Tables tie button indices to switches; setupButtons
 * applies a table through hidden and then has tidyToolbarSeparators settle the separators.
 * setupToolbars goes through the strips in turn and records each outcome with setIsVisible. Errors
 * are swallowed on the way, so the starting value of a result decides what an interrupted setup
 * reports.
 */
#include "toolbars/ToolbarSetup.h"

#include <array>
#include <span>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Toolbar.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"
#include "toolbars/FontSelector.h"
#include "toolbars/ToolbarStrip.h"

namespace scriven {

namespace {

// What hides a governed button: its switch holding 1, that or a blank path, or the two link switches.
enum class Rule { Switch, SwitchOrBlankPath, LinkCommands };

// The index is the 1-based position in the toolbar. The path is read only under SwitchOrBlankPath,
// so its default has no effect on other rows, and LinkCommands does not look at hideSwitch.
struct GovernedButton {
    int index;
    Property hideSwitch;
    Rule rule = Rule::Switch;
    Property path = Property::domain;
};

bool hidden(const GovernedButton& g, const PropertyStore& s)
{
    switch (g.rule) {
    case Rule::SwitchOrBlankPath:
        // A path counts as blank when nothing is left of it once the blanks around it are taken off.
        return s.isYes(g.hideSwitch) || trim(s.text(g.path)).empty();
    case Rule::LinkCommands:
        return linkCommandsHidden(s);
    case Rule::Switch:
        break;
    }
    return s.isYes(g.hideSwitch);
}

// With PathToSaveToServer holding only blanks, button 2 is hidden even while DisableSaveToServer
// is 0.
constexpr std::array<GovernedButton, 9> standardButtons{{
    {1, Property::DisableOpenLocal},
    {2, Property::DisableSaveToServer, Rule::SwitchOrBlankPath, Property::PathToSaveToServer},
    {5, Property::DisableSpellCheck},
    {7, Property::HideFind},
    {9, Property::hideCut},
    {10, Property::HideCopy},
    {11, Property::HidePaste},
    {13, Property::HideUndo},
    {14, Property::HideRedo},
}};

// Button 6 stays while only one of DisableLinks and DisableEmailLinks holds 1, since the other
// kind of link can still be inserted.
constexpr std::array<GovernedButton, 4> objectsButtons{{
    {1, Property::DisableImages, Rule::SwitchOrBlankPath, Property::PathToImageList},
    {2, Property::DisableTables},
    {3, Property::DisableHorizontalRule},
    {6, Property::DisableLinks, Rule::LinkCommands},
}};

constexpr std::array<GovernedButton, 11> textFormatButtons{{
    {1, Property::HideBold},
    {2, Property::HideItalic},
    {3, Property::HideUnderline},
    {5, Property::DisableAlignLeft},
    {6, Property::DisableAlignCenter},
    {7, Property::DisableAlignRight},
    {9, Property::DisableBulletList},
    {10, Property::DisableNumberList},
    {11, Property::HideIndent},
    {12, Property::HideOutdent},
    {14, Property::DisableColor},
}};

// A strip whose governed buttons are all hidden will itself be hidden, so its separators are left alone.
bool setupButtons(Toolbar& tlbr, std::span<const GovernedButton> governed)
{
    // Becomes true only at the very end, so an error part-way reports a strip with nothing to
    // show, and setupToolbars then hides it.
    bool anyShown = false;
    ignoreErrors([&] {
        const PropertyStore& switches = tlbr.thread().state<PropertyStore>();
        bool shown = false;
        for (const GovernedButton& g : governed) {
            const bool visible = !hidden(g, switches);
            tlbr.buttons().item(g.index).setVisible(visible);
            shown = shown || visible;
        }
        if (!shown)
            return;
        tidyToolbarSeparators(tlbr);
        anyShown = true;
    });
    return anyShown;
}

bool isSeparator(const ToolbarButton& button)
{
    return button.style() == ToolbarButton::tbrSeparator;
}

} // namespace

bool setupStandardToolbar(Toolbar& tlbr)
{
    return setupButtons(tlbr, standardButtons);
}

bool setupObjectsToolbar(Toolbar& tlbr)
{
    return setupButtons(tlbr, objectsButtons);
}

bool setupTextFormatToolbar(Toolbar& tlbr)
{
    return setupButtons(tlbr, textFormatButtons);
}

// Button visibility has to be settled before this runs, as separators are judged by the buttons
// around them. They are set afresh on each call, so one hidden earlier can come back.
void tidyToolbarSeparators(Toolbar& tlbr)
{
    ignoreErrors([&] {
        enum class Remembered { Nothing, Separator, ShownButton };
        Remembered last = Remembered::Nothing;
        const int count = tlbr.buttons().count();
        bool endsHidden = false;
        for (int i = 1; i <= count; ++i) {
            ToolbarButton& button = tlbr.buttons().item(i);
            if (isSeparator(button)) {
                // Hidden buttons do not count as neighbours. In the row shown, separator, hidden,
                // separator, shown, the first separator stays and the second goes.
                button.setVisible(last == Remembered::ShownButton);
                last = Remembered::Separator;
                continue;
            }
            if (!button.visible()) {
                endsHidden = i == count;
                continue;
            }
            last = Remembered::ShownButton;
        }
        if (!endsHidden)
            return;
        // Going forward, the first pass cannot tell that nothing shown follows a separator. For
        // shown, separator, hidden it leaves the separator visible; this pass hides it from the
        // end and stops at the shown button.
        for (int i = count; i >= 1; --i) {
            ToolbarButton& button = tlbr.buttons().item(i);
            if (!isSeparator(button) && button.visible())
                return;
            button.setVisible(false);
        }
    });
}

// The result has the opposite sense to the other setups: true means that all three lists are
// disabled, hence the negation in setupToolbars. An error gives false, so the selector then counts
// as shown.
bool setupFontSelector(ctlFontSelector& fontSel)
{
    bool allDisabled = false;
    ignoreErrors([&] {
        const PropertyStore& switches = fontSel.surface().thread().state<PropertyStore>();
        fontSel.setDisableCtlFormatSelector(switches.isYes(Property::DisableBlockformat));
        fontSel.setDisableCtlFontSelector(switches.isYes(Property::DisableFont));
        fontSel.setDisableCtlSizeSelector(switches.isYes(Property::DisableFontSize));
        allDisabled = fontSel.DisableCtlFormatSelector() && fontSel.DisableCtlFontSelector() &&
                      fontSel.DisableCtlSizeSelector();
    });
    return allDisabled;
}

void setupToolbars(ctlTlbrStandard& std, ctlTlbrObjects& obj, ctlTlbrTextFormat& txt,
                   ctlFontSelector& fontSel)
{
    // One guard spans all four parts, so an error that gets this far leaves the later ones with
    // the visibility they had.
    ignoreErrors([&] {
        const PropertyStore& switches = std.surface().thread().state<PropertyStore>();
        // A strip switched off as a whole skips its button setup, so its buttons keep their former
        // state.
        if (switches.isYes(Property::DisableStandardToolbar))
            std.setIsVisible(false);
        else
            std.setIsVisible(setupStandardToolbar(std.getTlbr()));
        if (switches.isYes(Property::DisableObjectsToolbar))
            obj.setIsVisible(false);
        else
            obj.setIsVisible(setupObjectsToolbar(obj.getTlbr()));
        if (switches.isYes(Property::DisableFontToolbar))
            fontSel.setIsVisible(false);
        else
            fontSel.setIsVisible(!setupFontSelector(fontSel));
        if (switches.isYes(Property::DisableFormattingToolbar))
            txt.setIsVisible(false);
        else
            txt.setIsVisible(setupTextFormatToolbar(txt.getTlbr()));
    });
}

} // namespace scriven

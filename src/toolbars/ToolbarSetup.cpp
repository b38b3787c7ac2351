#include "toolbars/ToolbarSetup.h"

#include <array>
#include <span>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Toolbar.h"
#include "toolbars/FontSelector.h"
#include "toolbars/ToolbarStrip.h"
#include "toolbars/ToolbarSwitches.h"

namespace scriven {

namespace {

using Switches = ToolbarSwitches;

struct GovernedButton {
    int index;
    bool (*hidden)(const Switches&);
};

constexpr std::array<GovernedButton, 9> standardButtons{{
    {1, [](const Switches& s) { return s.isYes("DisableOpenLocal"); }},
    {2, [](const Switches& s) { return s.isYes("DisableSaveToServer") || s.isBlank("PathToSaveToServer"); }},
    {5, [](const Switches& s) { return s.isYes("DisableSpellCheck"); }},
    {7, [](const Switches& s) { return s.isYes("HideFind"); }},
    {9, [](const Switches& s) { return s.isYes("hideCut"); }},
    {10, [](const Switches& s) { return s.isYes("HideCopy"); }},
    {11, [](const Switches& s) { return s.isYes("HidePaste"); }},
    {13, [](const Switches& s) { return s.isYes("HideUndo"); }},
    {14, [](const Switches& s) { return s.isYes("HideRedo"); }},
}};

constexpr std::array<GovernedButton, 4> objectsButtons{{
    {1, [](const Switches& s) { return s.isYes("DisableImages") || s.isBlank("PathToImageList"); }},
    {2, [](const Switches& s) { return s.isYes("DisableTables"); }},
    {3, [](const Switches& s) { return s.isYes("DisableHorizontalRule"); }},
    {6, [](const Switches& s) { return s.isYes("DisableLinks") && s.isYes("DisableEmailLinks"); }},
}};

constexpr std::array<GovernedButton, 11> textFormatButtons{{
    {1, [](const Switches& s) { return s.isYes("HideBold"); }},
    {2, [](const Switches& s) { return s.isYes("HideItalic"); }},
    {3, [](const Switches& s) { return s.isYes("HideUnderline"); }},
    {5, [](const Switches& s) { return s.isYes("DisableAlignLeft"); }},
    {6, [](const Switches& s) { return s.isYes("DisableAlignCenter"); }},
    {7, [](const Switches& s) { return s.isYes("DisableAlignRight"); }},
    {9, [](const Switches& s) { return s.isYes("DisableBulletList"); }},
    {10, [](const Switches& s) { return s.isYes("DisableNumberList"); }},
    {11, [](const Switches& s) { return s.isYes("HideIndent"); }},
    {12, [](const Switches& s) { return s.isYes("HideOutdent"); }},
    {14, [](const Switches& s) { return s.isYes("DisableColor"); }},
}};

// A strip whose governed buttons are all hidden will itself be hidden, so its separators are left alone.
bool setupButtons(Toolbar& tlbr, std::span<const GovernedButton> governed)
{
    bool anyShown = false;
    ignoreErrors([&] {
        const Switches& switches = Switches::of(tlbr.thread());
        bool shown = false;
        for (const GovernedButton& g : governed) {
            const bool visible = !g.hidden(switches);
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

bool isSeparator(const ToolbarButton& button) { return button.style() == ToolbarButton::tbrSeparator; }

} // namespace

bool setupStandardToolbar(Toolbar& tlbr) { return setupButtons(tlbr, standardButtons); }

bool setupObjectsToolbar(Toolbar& tlbr) { return setupButtons(tlbr, objectsButtons); }

bool setupTextFormatToolbar(Toolbar& tlbr) { return setupButtons(tlbr, textFormatButtons); }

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
        for (int i = count; i >= 1; --i) {
            ToolbarButton& button = tlbr.buttons().item(i);
            if (!isSeparator(button) && button.visible())
                return;
            button.setVisible(false);
        }
    });
}

bool setupFontSelector(ctlFontSelector& fontSel)
{
    bool allDisabled = false;
    ignoreErrors([&] {
        const Switches& switches = Switches::of(fontSel.surface().thread());
        fontSel.setDisableCtlFormatSelector(switches.isYes("DisableBlockformat"));
        fontSel.setDisableCtlFontSelector(switches.isYes("DisableFont"));
        fontSel.setDisableCtlSizeSelector(switches.isYes("DisableFontSize"));
        allDisabled = fontSel.DisableCtlFormatSelector() && fontSel.DisableCtlFontSelector() &&
                      fontSel.DisableCtlSizeSelector();
    });
    return allDisabled;
}

void setupToolbars(ctlTlbrStandard& std, ctlTlbrObjects& obj, ctlTlbrTextFormat& txt, ctlFontSelector& fontSel)
{
    ignoreErrors([&] {
        const Switches& switches = Switches::of(std.surface().thread());
        if (switches.isYes("DisableStandardToolbar"))
            std.setIsVisible(false);
        else
            std.setIsVisible(setupStandardToolbar(std.getTlbr()));
        if (switches.isYes("DisableObjectsToolbar"))
            obj.setIsVisible(false);
        else
            obj.setIsVisible(setupObjectsToolbar(obj.getTlbr()));
        if (switches.isYes("DisableFontToolbar"))
            fontSel.setIsVisible(false);
        else
            fontSel.setIsVisible(!setupFontSelector(fontSel));
        if (switches.isYes("DisableFormattingToolbar"))
            txt.setIsVisible(false);
        else
            txt.setIsVisible(setupTextFormatToolbar(txt.getTlbr()));
    });
}

} // namespace scriven

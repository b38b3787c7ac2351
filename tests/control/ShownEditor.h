#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "EditorFixture.h"
#include "platform/dom/Document.h"
#include "platform/ui/PopupMenu.h"

namespace scriven {

// An editor with a complete configuration, shown and built, in debug mode.
class ShownEditorTest : public EditorTest {
protected:
    explicit ShownEditorTest(std::vector<std::pair<std::string, std::string>> extra = {})
    {
        std::vector<std::pair<std::string, std::string>> params = {
            {"domain", "127.0.0.1"}, {"port", "80"}, {"DebugMode", "1"}};
        // The extra PARAMs have to join the list here, because the container reads PARAMs once,
        // before the first showing.
        params.insert(params.end(), extra.begin(), extra.end());
        editor.readParams(params);
        editor.site.show();
        ui.loop().doEvents();
    }

    ctlScriven2& c() { return editor.control; }
    DHTMLSafe& surface() { return editor.control.DHTMLSafe1; }
    Document& dom() { return surface().dom(); }
    std::shared_ptr<Element> byId(std::string_view id) { return dom().getElementById(id); }

    // The document, with the surface's events delivered.
    void load(std::string_view html)
    {
        surface().setDocumentHTML(html);
        ui.loop().doEvents();
    }
    // Lets the display change that a person's act posted arrive.
    void settle() { ui.loop().doEvents(); }
    // A right click on the surface, and that entry of its context menu.
    void chooseFromContextMenu(const std::string& caption)
    {
        user.expect(modal::PopupMenu).choose(std::vector<std::string>{caption});
        surface().rightClick();
        user.finish();
        settle();
    }

    const menuItemRec& item(std::string_view menu, std::string_view name)
    {
        // An unknown item name fails loudly: a negative index turns into a huge unsigned value,
        // and at() throws.
        const mcMenuBar& bar = c().mcMenuBar1;
        std::int16_t title = bar.getMBbuttonIDbyName(menu);
        return bar.menuButton(title).menuItems.at(bar.getMBitemIDbyName(title, name));
    }
    bool checked(std::string_view menu, std::string_view name) { return item(menu, name).mbiChecked; }
    bool grayed(std::string_view menu, std::string_view name) { return item(menu, name).mbiGrayed; }
    const ToolbarButton& button(ToolbarStrip& strip, int index) { return strip.getTlbr().buttons().item(index); }
    bool panelShown(const PanelControl& panel) { return c().partSite(panel).visible(); }

    // As a member of the derived class, the editor is built after the ui it refers to and
    // destroyed before it.
    HostedEditor editor{ui};
};

} // namespace scriven

#pragma once

#include <string>
#include <string_view>

#include "ShownEditor.h"
#include "control/NameTables.h"
#include "platform/dom/Element.h"

namespace scriven {

// A shown editor in debug mode, whose document the tests set and whose commands they run as the user
// does: by command id through the menu bar's event.
class CommandTest : public ShownEditorTest {
protected:
    // Forms that were unloaded let their controls go on the loop.
    ~CommandTest() override { ui.loop().doEvents(); }

    ctlScriven2& control() { return c(); }
    std::string body() { return surface().dom().body()->innerHTML(); }
    // Selects the body's text from `anchor` to `focus`.
    void select(std::size_t anchor, std::size_t focus) { surface().selectText(anchor, focus); }
    void selectElement(std::string_view tagName, int index = 0)
    {
        surface().selectControl(surface().dom().all().tags(tagName).item(index));
    }
    void run(const std::string& id) { control().mcMenuBar1.menuItemSelected(id); }

    const menuItemRec& menuItem(std::string_view title, std::string_view name)
    {
        const mcMenuBar& bar = control().mcMenuBar1;
        std::int16_t t = bar.getMBbuttonIDbyName(title);
        std::int16_t i = bar.getMBitemIDbyName(t, name);
        EXPECT_GE(i, 0) << name;
        return bar.menuButton(t).menuItems.at(static_cast<std::size_t>(i < 0 ? 0 : i));
    }
    // What the debug log gained since the last call.
    std::string newlyLogged()
    {
        std::string all = logged();
        std::string added = all.substr(std::min(seen_, all.size()));
        seen_ = all.size();
        return added;
    }

private:
    std::size_t seen_ = 0;
};

} // namespace scriven

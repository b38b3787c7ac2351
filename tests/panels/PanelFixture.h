#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "control/diagnostics/LogFiles.h"
#include "platform/dom/Document.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/host/ControlSite.h"
#include "platform/runtime/UiThread.h"
#include "platform/system/HostFolders.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "properties/EditorState.h"
#include "properties/PropertyStore.h"
#include "support/TempFolder.h"

namespace scriven {

// An editor window with its surface and one shown panel of kind P, on the virtual clock, in debug mode
// with its log in a folder of the test's own.
template <typename P>
struct PanelTest : testing::Test {
    TempFolder temp;
    UiThread thread{ClockKind::Virtual};
    Form window{thread, "frmEditor"};
    DHTMLSafe surface{window};
    TextBox elsewhere{window, "elsewhere"};
    P panel{window};
    ControlSite site{panel};

    PanelTest()
    {
        thread.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp");
        thread.state<PropertyStore>().setNumber(Property::DebugMode, 1);
        thread.state<EditorState>().dhtmlControl = &surface;
        window.move(1500, 1500, 9000, 6000);
        surface.move(0, 0, 9000, 5000);
        elsewhere.move(0, 5000, 1000, 300);
        window.show();
        site.create();
        site.setTop(5300);
        site.setWidth(9000);
        site.setHeight(700);
        site.show();
    }

    Document& dom() { return surface.dom(); }
    std::shared_ptr<Element> byId(std::string_view id) { return dom().getElementById(id); }

    // The body, with the document's events delivered.
    void load(std::string_view html)
    {
        surface.setDocumentHTML(html);
        thread.loop().doEvents();
    }
    void selectControl(std::string_view id) { surface.selectControl(byId(id)); }

    // A person replaces the box's text and moves on to another control.
    void enter(EditText& box, std::string_view text)
    {
        box.selectAll();
        if (text.empty())
            box.setSelText("");
        else
            box.type(text);
        elsewhere.setFocus();
    }

    // One entry typed into a box and left: what the box shows then, and the element's attribute.
    struct Typed {
        EditText& box;
        const char* attribute;
        const char* typed;
        const char* shown;
        std::optional<std::string> value;
    };
    void enterEach(Element& element, std::initializer_list<Typed> entries)
    {
        for (const Typed& e : entries) {
            SCOPED_TRACE(testing::Message() << e.attribute << " '" << e.typed << "'");
            enter(e.box, e.typed);
            EXPECT_EQ(e.box.text(), e.shown);
            EXPECT_EQ(element.getAttribute(e.attribute), e.value);
        }
    }

    std::string debugLog() const { return bytesOfAll(temp / "state"); }
};

} // namespace scriven

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/ctlScriven2.h"
#include "control/diagnostics/LogFiles.h"
#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/system/HostFolders.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "support/TempFolder.h"

namespace scriven {

// An editor on a page, on the virtual clock, with its state folder in a temporary folder.
struct HostedEditor {
    HostedEditor(UiThread& ui, int width = 9000, int height = 6000) : control(ui), site(control)
    {
        site.setWidth(width);
        site.setHeight(height);
        site.create();
    }
    // The page's PARAMs; the container reads them once, before the first showing.
    void readParams(const std::vector<std::pair<std::string, std::string>>& params)
    {
        PropertyBag bag;
        for (const auto& [key, value] : params)
            bag.writeProperty(key, value);
        site.readProperties(bag);
    }
    int loadedCount() const
    {
        int n = 0;
        for (const auto& e : site.raisedEvents())
            n += e.name == "Loaded";
        return n;
    }

    ctlScriven2 control;
    ControlSite site;
};

// A property panel left open, for the references that hiding releases.
struct OpenPanel : PropertyPanel {
    void setProperties() override {}
};

class EditorTest : public testing::Test {
protected:
    EditorTest() { ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp"); }

    std::string logged() const { return bytesOfAll(temp / "state"); }
    EditorState& state() { return ui.state<EditorState>(); }
    PropertyStore& store() { return ui.state<PropertyStore>(); }
    bool referencesReleased()
    {
        const EditorState& s = state();
        return !s.editorInstance && !s.dhtmlControl && !s.sourceView && !s.currentFrame;
    }
    // Runs the loop for that long on the virtual clock.
    void wait(Millis ms) { ui.loop().advance(ms); }

    TempFolder temp;
    UiThread ui{ClockKind::Virtual};
    ScriptedUserDriver user{ui};
    OpenPanel panel;
};

} // namespace scriven

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/UiThread.h"
#include "properties/ControlProperties.h"
#include "properties/PropertyOwner.h"

namespace scriven {

using Calls = std::vector<std::string>;

// Stands in for the editor control: records, in one sequence with the debug-log lines, what the
// properties asked of it.
class RecordingOwner : public PropertyOwner {
public:
    explicit RecordingOwner(Calls& calls) : calls_(calls) {}

    void propertyChanged(std::string_view name) override { calls_.push_back("notice " + std::string(name)); }
    void enableInterface() override { calls_.push_back("enableInterface"); }
    void displayContent() override
    {
        calls_.push_back("displayContent");
        if (onDisplayContent)
            onDisplayContent();
    }
    Variant getContent(lbContentMethod contentType) override
    {
        calls_.push_back("getContent " + std::to_string(static_cast<int>(contentType)));
        return document ? document() : Variant();
    }
    std::string formatHTML(std::string html) override { return format ? format(html) : html; }

    std::function<void()> onDisplayContent;
    std::function<Variant()> document;
    std::function<std::string(const std::string&)> format;

private:
    Calls& calls_;
};

// One control's properties on a thread of their own; the owner's calls and the log lines ("log ...") are
// recorded in one sequence.
class PropertiesTest : public testing::Test {
protected:
    PropertiesTest()
    {
        ui.setLog([this](std::string_view line) { calls.push_back("log " + std::string(line)); });
    }

    UiThread ui;
    Calls calls;
    RecordingOwner owner{calls};
    ControlProperties properties{ui, owner};
    PropertyStore& store = ui.state<PropertyStore>();
};

} // namespace scriven

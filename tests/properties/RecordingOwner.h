#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/UiThread.h"
#include "properties/PropertyOwner.h"

namespace scriven {

// Stands in for the editor control: records, in one sequence with the debug-log lines, what the
// properties asked of it.
class RecordingOwner : public PropertyOwner {
public:
    explicit RecordingOwner(std::vector<std::string>& calls) : calls_(calls) {}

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
    std::vector<std::string>& calls_;
};

// Debug-log lines land in the same sequence, as "log ...".
inline void recordLog(UiThread& ui, std::vector<std::string>& calls)
{
    ui.setLog([&calls](std::string_view line) { calls.push_back("log " + std::string(line)); });
}

} // namespace scriven

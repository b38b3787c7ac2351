#include <algorithm>

#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "menus/modMenuBar.h"
#include "platform/dom/Range.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

constexpr std::string_view classItemPrefix = "cssStyle_";

// Style sheets end their lines with CR LF, LF or CR.
template <typename Line>
void forEachLine(std::string_view text, Line&& line)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        line(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    line(text.substr(start));
}

} // namespace

std::vector<std::string> cssClassSelectors(std::string_view cssText)
{
    std::vector<std::string> selectors;
    forEachLine(cssText, [&](std::string_view line) {
        line = trim(line);
        if (!line.starts_with('.'))
            return;
        // A selector whose brace stands on the next line is the whole line.
        std::string_view selector = trim(line.substr(0, line.find('{')));
        if (selector.find(':') != std::string_view::npos)
            return;
        selectors.emplace_back(selector);
    });
    return selectors;
}

std::vector<std::string>& sortCssStyleNames(std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.emplace_back(upperCase(name), std::move(name));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
    return names;
}

void ctlScriven2::loadCssClasses(std::string cssText, mcMenuBar& menuBar)
{
    std::optional<std::vector<std::string>>& names = ui_.state<NameTables>().cssStyleNames;
    names = cssClassSelectors(cssText);
    if (names->empty())
        names->emplace_back();
    sortCssStyleNames(*names);

    if (names->front().empty()) {
        setVisibleItemAfterSetup(menuBar, "style", "cssClasses", false);
        return;
    }
    for (const std::string& name : *names) {
        std::int16_t style = menuBar.getMBbuttonIDbyName("style");
        std::int16_t classes = menuBar.getMBitemIDbyName(style, "cssClasses");
        menuBar.AddMenuItem(style, std::string(classItemPrefix) + name, static_cast<std::int16_t>(classes + 1), name,
                            "", true, false, false, false);
    }
    for (const char* item : {"cssClasses", "clearStyle", "sep12"})
        setVisibleItemAfterSetup(menuBar, "style", item, true);
}

void ctlScriven2::applyClass(std::string_view className)
{
    trap(ui_.log(), "applyClass", [&] {
        std::shared_ptr<Element> element = selectionElement();
        element->removeAttribute("className");
        element->setAttribute("className", std::string(className), 1);
        checkStyleInMenu();
    });
}

void ctlScriven2::checkStyleInMenu()
{
    trap(ui_.log(), "checkStyleInMenu", [&] {
        std::shared_ptr<Element> element = selectionElement();
        ignoreErrors([&] {
            const std::optional<std::vector<std::string>>& names = ui_.state<NameTables>().cssStyleNames;
            if (!names)
                return;
            for (const std::string& name : *names)
                mcMenuBar1.setCheckedMenuItem("style", std::string(classItemPrefix) + name, false);
        });
        if (!element)
            throw RuntimeError(err::ObjectNotSet);
        std::string className = element->getAttribute("className").value_or("");
        if (!className.empty())
            mcMenuBar1.setCheckedMenuItem("style", std::string(classItemPrefix) + "." + className, true);
    });
}

} // namespace scriven

// `loadCssClasses` on any style sheet, into a fresh menu bar of an editor made once. The class names are the
// lines that start with a point (blanks aside), up to a brace and without a colon, sorted ignoring letter
// case with equal names in sheet order; the Style menu holds exactly one item for each, and the classes
// item is shown exactly when there is one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "control/NameTables.h"
#include "control/ctlScriven2.h"
#include "menus/modMenuBar.h"
#include "platform/runtime/Text.h"
#include "platform/system/HostFolders.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

struct Editor {
    Editor()
    {
        // Whatever the editor would write stays in a folder of its own.
        char folder[] = "/tmp/scriven-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        base = folder;
        ui.state<HostFolders>() = HostFolders(base + "/state", base + "/config", base + "/tmp");
        control = std::make_unique<ctlScriven2>(ui);
    }
    ~Editor()
    {
        control.reset();
        std::filesystem::remove_all(base);
    }
    std::string base;
    UiThread ui{ClockKind::Virtual};
    std::unique_ptr<ctlScriven2> control;
};

std::vector<std::string> classLines(std::string_view css)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= css.size()) {
        std::size_t end = std::min(css.find_first_of("\r\n", start), css.size());
        std::string_view line = trim(css.substr(start, end - start));
        std::string_view selector = trim(line.substr(0, line.find('{')));
        if (line.starts_with('.') && selector.find(':') == std::string_view::npos)
            names.emplace_back(selector);
        start = end + (css.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return upperCase(a) < upperCase(b); });
    return names;
}

const menuItemRec& item(const mcMenuBar& bar, std::string_view name)
{
    std::int16_t style = bar.getMBbuttonIDbyName("style");
    std::int16_t at = bar.getMBitemIDbyName(style, name);
    check(at >= 0);
    return bar.menuButton(style).menuItems.at(static_cast<std::size_t>(at));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Editor editor;
    const std::string css(reinterpret_cast<const char*>(data), size);
    mcMenuBar bar(editor.control->window());
    buildMenus(bar);
    editor.control->loadCssClasses(css, bar);

    const std::vector<std::string> expected = classLines(css);
    const std::optional<std::vector<std::string>>& names = editor.ui.state<NameTables>().cssStyleNames;
    check(names.has_value());
    check(*names == (expected.empty() ? std::vector<std::string>{""} : expected));

    std::int16_t style = bar.getMBbuttonIDbyName("style");
    std::int16_t classes = bar.getMBitemIDbyName(style, "cssClasses");
    std::vector<std::string> items;
    for (const menuItemRec& i : bar.menuButton(style).menuItems) {
        if (i.mbiParent != classes + 1)
            continue;
        check(i.mbiName == "cssStyle_" + i.mbiText);
        items.push_back(i.mbiText);
    }
    check(items == expected);
    check(item(bar, "cssClasses").mbiShowItem == !expected.empty());
    if (!expected.empty())
        check(item(bar, "clearStyle").mbiShowItem && item(bar, "sep12").mbiShowItem);
    return 0;
}

#include <initializer_list>

#include "control/ctlScriven2.h"
#include "control/diagnostics/DebugLog.h"
#include "menus/modMenuBar.h"
#include "platform/host/ControlSite.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Screen.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"
#include "toolbars/ToolbarSetup.h"

namespace scriven {

namespace {

// The control's design.
constexpr int menuBarWidth = 8865;
constexpr int progressBarHeight = 135;

// The layout writes a value only when the part does not have it already.
void writeIfChanged(Control& c, int (Control::*get)() const, void (Control::*set)(int), int twips)
{
    if ((c.*get)() != twips)
        (c.*set)(twips);
}
void setLeftOf(Control& c, int twips) { writeIfChanged(c, &Control::left, &Control::setLeft, twips); }
void setTopOf(Control& c, int twips) { writeIfChanged(c, &Control::top, &Control::setTop, twips); }
void setWidthOf(Control& c, int twips) { writeIfChanged(c, &Control::width, &Control::setWidth, twips); }
void setHeightOf(Control& c, int twips) { writeIfChanged(c, &Control::height, &Control::setHeight, twips); }
void setVisibleOf(Control& c, bool visible)
{
    if (c.visible() != visible)
        c.setVisible(visible);
}

const char* trueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// A hosted bar is placed through its site, whose place its window then takes; the menu bar is its window.
class ctlScriven2::FlowPart {
public:
    FlowPart(std::string name, ControlSite& site, WindowedControl& control)
        : name_(std::move(name)), site_(&site), control_(&control)
    {
    }
    FlowPart(std::string name, Window& window) : name_(std::move(name)), window_(&window) {}

    const std::string& name() const { return name_; }
    int left() const { return site_ ? site_->left() : window_->left(); }
    int top() const { return site_ ? site_->top() : window_->top(); }
    int width() const { return site_ ? site_->width() : window_->width(); }
    int height() const { return site_ ? site_->height() : window_->height(); }

    void setLeft(int twips)
    {
        if (left() == twips)
            return;
        site_ ? site_->setLeft(twips) : window_->setLeft(twips);
        follow();
    }
    void setTop(int twips)
    {
        if (top() == twips)
            return;
        site_ ? site_->setTop(twips) : window_->setTop(twips);
        follow();
    }
    void setWidth(int twips)
    {
        if (width() == twips)
            return;
        site_ ? site_->setWidth(twips) : window_->setWidth(twips);
        follow();
    }

private:
    void follow()
    {
        if (control_)
            control_->followExtender();
    }

    std::string name_;
    ControlSite* site_ = nullptr;
    WindowedControl* control_ = nullptr;
    Window* window_ = nullptr;
};

void ctlScriven2::hostParts()
{
    if (!partSites_.empty())
        return;
    Window& bar = mcMenuBar1.surface();
    bar.move(0, 0, menuBarWidth, bar.height());

    for (WindowedControl* part : std::initializer_list<WindowedControl*>{
             &ctlTlbrStandard1, &ctlTlbrObjects1, &ctlFontSelector1, &ctlTlbrTextFormat1, &ctlImageProperties1,
             &ctlHrProperties1, &ctlCellProperties1, &ctlTableProperties1}) {
        ControlSite& partSite = *partSites_.emplace_back(std::make_unique<ControlSite>(*part, site()));
        partSite.create();
        part->followExtender();
    }
    designPanelFrames();
}

ControlSite& ctlScriven2::partSite(const UserControl& part) const
{
    for (const auto& s : partSites_) {
        if (&s->control() == &part)
            return *s;
    }
    throw RuntimeError(err::ObjectNotSet);
}

void ctlScriven2::enableInterface()
{
    if (!state_.editorShown)
        return;
    trap(ui_.log(), "enableInterface", [&] {
        const PropertyStore& store = ui_.state<PropertyStore>();
        if (menuBarHidden(store))
            mcMenuBar1.setIsVisible(false);
        else
            mcMenuBar1.setIsVisible(setupMenus(mcMenuBar1));

        if (!viewTabsRemoved(store) && !TabStrip1.visible())
            TabStrip1.setVisible(true);
        // In the source view the surface stays hidden behind it.
        if (!DHTMLSafe1.visible() && state_.viewMode == 0)
            DHTMLSafe1.setVisible(true);

        Window& bar = mcMenuBar1.surface();
        debugLog(ui_, "mcMenuBar1.Visible = mcMenuBar1.isVisible");
        debugLog(ui_, trueFalse(mcMenuBar1.isVisible()));
        bar.setVisible(mcMenuBar1.isVisible());
        debugLog(ui_, trueFalse(bar.visible()));

        setupToolbars(ctlTlbrStandard1, ctlTlbrObjects1, ctlTlbrTextFormat1, ctlFontSelector1);
        partSite(ctlTlbrStandard1).setVisible(ctlTlbrStandard1.isVisible());
        partSite(ctlTlbrObjects1).setVisible(ctlTlbrObjects1.isVisible());
        partSite(ctlTlbrTextFormat1).setVisible(ctlTlbrTextFormat1.isVisible());
        partSite(ctlFontSelector1).setVisible(ctlFontSelector1.isVisible());

        arrangeInterface();
    });
}

void ctlScriven2::arrangeInterface()
{
    const int W = window_.width();
    const int H = window_.height();
    const int px = Screen::twipsPerPixelX();
    const int py = Screen::twipsPerPixelY();

    FlowPart* previous = nullptr;
    std::string lastName;
    std::vector<FlowPart> parts;
    parts.reserve(5);
    ignoreErrors([&] {
        if (!mcMenuBar1.isVisible())
            return;
        previous = &parts.emplace_back("mcMenuBar1", mcMenuBar1.surface());
        lastName = "mcMenuBar1";
    });
    auto flow = [&](const char* name, WindowedControl& bar, bool isVisible) {
        ignoreErrors([&] {
            if (!isVisible)
                return;
            FlowPart& part = parts.emplace_back(name, partSite(bar), bar);
            placeObject(part, previous);
            lastName = name;
        });
    };
    flow("ctlTlbrStandard1", ctlTlbrStandard1, ctlTlbrStandard1.isVisible());
    flow("ctlTlbrObjects1", ctlTlbrObjects1, ctlTlbrObjects1.isVisible());
    flow("ctlFontSelector1", ctlFontSelector1, ctlFontSelector1.isVisible());
    flow("ctlTlbrTextFormat1", ctlTlbrTextFormat1, ctlTlbrTextFormat1.isVisible());
    ignoreErrors([&] {
        if (lastName != "mcMenuBar1")
            setToRemainingWidth(previous);
    });

    std::int16_t barsBottom = 0;
    ignoreErrors([&] {
        if (!previous)
            throw RuntimeError(err::ObjectNotSet);
        barsBottom = checkedInt16(static_cast<std::int64_t>(previous->top()) + previous->height());
    });

    const bool tabbed = !viewTabsRemoved(ui_.state<PropertyStore>());
    // The surface gets its whole height back; an open panel's share is taken again only when it reopens.
    auto surfaceHeight = [&] { ignoreErrors([&] { setHeightOf(DHTMLSafe1, surfaceWholeHeight()); }); };
    if (tabbed) {
        ignoreErrors([&] { setVisibleOf(TabStrip1, true); });
        ignoreErrors([&] { setHeightOf(TabStrip1, H - barsBottom); });
        ignoreErrors([&] { setTopOf(TabStrip1, barsBottom); });
        ignoreErrors([&] { setLeftOf(TabStrip1, 0); });
        ignoreErrors([&] { setWidthOf(TabStrip1, W); });

        surfaceHeight();
        ignoreErrors([&] { setTopOf(DHTMLSafe1, TabStrip1.clientTop() + px); });
        ignoreErrors([&] { setLeftOf(DHTMLSafe1, TabStrip1.clientLeft() + px); });
        ignoreErrors([&] { setWidthOf(DHTMLSafe1, TabStrip1.clientWidth() - 2 * px); });

        ignoreErrors([&] { setTopOf(rtHTML, TabStrip1.clientTop()); });
        ignoreErrors([&] { setLeftOf(rtHTML, TabStrip1.clientLeft()); });
        ignoreErrors([&] { setWidthOf(rtHTML, TabStrip1.clientWidth()); });
        ignoreErrors([&] { setHeightOf(rtHTML, TabStrip1.clientHeight()); });

        ignoreErrors([&] { setTopOf(ProgressBar1, TabStrip1.clientTop() + TabStrip1.clientHeight() + 2 * py); });
        ignoreErrors([&] { setHeightOf(ProgressBar1, H - ProgressBar1.top()); });
        ignoreErrors([&] {
            const Tab& last = TabStrip1.tabs().item(TabStrip1.tabs().count());
            setLeftOf(ProgressBar1, last.left() + last.width());
        });
        ignoreErrors([&] { setWidthOf(ProgressBar1, W - ProgressBar1.left() - ProgressBar1.height()); });
        return;
    }

    ignoreErrors([&] { setVisibleOf(TabStrip1, false); });
    ignoreErrors([&] { setHeightOf(ProgressBar1, progressBarHeight); });
    ignoreErrors([&] { setTopOf(ProgressBar1, H - ProgressBar1.height()); });
    ignoreErrors([&] { setLeftOf(ProgressBar1, 0); });
    ignoreErrors([&] { setWidthOf(ProgressBar1, W); });

    ignoreErrors([&] { setTopOf(DHTMLSafe1, barsBottom); });
    ignoreErrors([&] { setLeftOf(DHTMLSafe1, 2 * px); });
    ignoreErrors([&] { setWidthOf(DHTMLSafe1, W - 4 * px); });
    surfaceHeight();
}

int ctlScriven2::surfaceWholeHeight() const
{
    if (!viewTabsRemoved(ui_.state<PropertyStore>()))
        return TabStrip1.clientHeight() - 2 * Screen::twipsPerPixelY();
    return window_.height() - DHTMLSafe1.top() - ProgressBar1.height();
}

void ctlScriven2::placeObject(FlowPart& obj, FlowPart*& previous)
{
    trap(ui_.log(), "placeObject", [&] {
        const int W = window_.width();
        obj.setWidth(1);
        int top = 0;
        int left = 0;
        if (previous) {
            const int space = W - previous->left() - previous->width();
            if (space < obj.width()) {
                if (previous->name() != "mcMenuBar1")
                    setToRemainingWidth(previous);
                top = previous->top() + previous->height();
            } else {
                top = previous->top();
                left = previous->left() + previous->width();
            }
        }
        obj.setTop(top);
        obj.setLeft(left);
        obj.setWidth(1);
        previous = &obj;
    });
}

void ctlScriven2::setToRemainingWidth(FlowPart* obj)
{
    trap(ui_.log(), "setToRemainingWidth", [&] {
        if (!obj)
            throw RuntimeError(err::ObjectNotSet);
        obj->setWidth(window_.width() - obj->left());
    });
}

} // namespace scriven

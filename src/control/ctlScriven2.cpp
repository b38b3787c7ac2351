#include "control/ctlScriven2.h"

#include "control/diagnostics/ConfigurationCheck.h"
#include "control/diagnostics/DebugLog.h"
#include "control/html/FormatHTML.h"
#include "menus/modMenuBar.h"
#include "platform/dom/TextRange.h"
#include "platform/host/ControlSite.h"
#include "platform/host/Dispatch.h"
#include "platform/runtime/RuntimeError.h"
#include "properties/PropertyBagRows.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

ctlScriven2::ctlScriven2(UiThread& ui)
    : ui_(ui), state_(ui.state<EditorState>()), properties_(ui, *this),
      window_(ui, "ctlScriven2"), mcMenuBar1(window_), DHTMLSafe1(window_, "DHTMLSafe1"), rtHTML(window_, "rtHTML"),
      TabStrip1(window_, "TabStrip1"), ProgressBar1(window_, "ProgressBar1"), tmrProgressBar(ui.loop(), 50, true),
      tmrKeepAlive(ui.loop(), 1000, false)
{
    // Made now, so that every error handler of the control writes through it.
    ui.state<DebugLog>();
    TabStrip1.tabs().add(0, "wysiwyg", "WYSIWYG");
    TabStrip1.tabs().add(0, "html", "HTML");
    ProgressBar1.setVisible(false);
    tmrProgressBar.Tick.connect([this] { tmrProgressBar_Timer(); });
    connectServerExchanges();
    connectViews();

    properties_.registerWith(dispatch());
    dispatch().method<Variant()>("getBodyHTML", [this] { return getBodyHTML(); });
    dispatch().method<Variant(std::int32_t)>("getContent", [this](std::int32_t contentType) {
        return getContent(static_cast<lbContentMethod>(contentType));
    });
    dispatch().event("Loaded", Loaded);
    connectCommands();
    connectSurfaceEvents();
}

ctlScriven2::~ctlScriven2()
{
    // The thread's references must not outlive the editor they point at.
    if (state_.editorInstance == &window_)
        release();
}

void ctlScriven2::release()
{
    state_.editorInstance = nullptr;
    state_.dhtmlControl = nullptr;
    state_.sourceView = nullptr;
    state_.currentFrame = nullptr;
}

void ctlScriven2::followExtender()
{
    const ControlSite& extender = site();
    window_.move(extender.left(), extender.top(), extender.width(), extender.height());
}

void ctlScriven2::UserControl_Initialize()
{
    hostParts();
    trap(ui_.log(), "UserControl_Initialize", [&] {
        ui_.state<DebugLog>().resetOpened();
        state_.configOK = false;
        ui_.state<PropertyStore>().resetProperties();
        debugLog(ui_, "_Initalize");
        followExtender();
        // Out of sight until the start-up's layout places it.
        DHTMLSafe1.setLeft(-(50 * site().width()));
        state_.editorShown = false;
    });
}

void ctlScriven2::UserControl_ReadProperties(PropertyBag& bag) { readProperties(properties_, bag); }

void ctlScriven2::UserControl_WriteProperties(PropertyBag& bag) { writeProperties(properties_, bag); }

void ctlScriven2::UserControl_Show()
{
    window_.setVisible(true);
    trap(ui_.log(), "UserControl_Show", [&] { startUp(); });
}

void ctlScriven2::startUp()
{
    state_.editorInstance = &window_;
    state_.dhtmlControl = &DHTMLSafe1;
    state_.sourceView = &rtHTML;
    debugLog(ui_, "_Show");
    state_.configOK = checkConfiguration(ui_);
    state_.frameSourceIndex = -1;

    if (!state_.configOK) {
        ignoreErrors([&] { ui_.state<DebugLog>().close(); });
        release();
        Loaded();
        return;
    }

    const PropertyStore& store = ui_.state<PropertyStore>();
    bool again = startedUp_;
    state_.viewMode = 0;
    debugLog(ui_, "set font arrays");
    setFontArrays();
    // The bar takes the table only once.
    buildMenus(mcMenuBar1);
    state_.editorShown = true;
    enableInterface();
    if (!again && !store.text(Property::pathToContent).empty())
        loadContent();
    if (!styleSheetInUse(store))
        hideCssClasses();
    else if (!again) {
        debugLog(ui_, "load Stylesheet");
        loadStylesheet();
        debugLog(ui_, "load Stylesheet complete");
    }
    tmrKeepAlive.setEnabled(true);
    tmrProgressBar.setEnabled(true);
    startedUp_ = true;

    ignoreErrors([&] {
        if (!state_.dhtmlControl)
            throw RuntimeError(err::ObjectNotSet);
        std::shared_ptr<TextRange> range = state_.dhtmlControl->dom().createTextRange();
        range->collapse(true);
        range->select();
    });
    Loaded();
}

void ctlScriven2::UserControl_Paint()
{
    trap(ui_.log(), "UserControl_Paint", [&] { debugLog(ui_, "_Paint"); });
}

void ctlScriven2::UserControl_Resize()
{
    trap(ui_.log(), "UserControl_Resize", [&] {
        followExtender();
        debugLog(ui_, "_Resize");
        if (state_.editorShown)
            arrangeInterface();
    });
}

void ctlScriven2::UserControl_Hide()
{
    bool ok = trap(ui_.log(), "UserControl_Hide", [&] {
        debugLog(ui_, "hide");
        tmrKeepAlive.setEnabled(false);
        tmrProgressBar.setEnabled(false);
        state_.editorShown = false;
    });
    window_.setVisible(false);
    if (!ok)
        return;
    // Requests still running are left to finish; their events are handled as usual.
    ignoreErrors([&] { ui_.state<DebugLog>().close(); });
    release();
}

void ctlScriven2::tmrProgressBar_Timer()
{
    bool busy = DHTMLSafe1.busy() || state_.httpBusy;
    if (busy) {
        if (!ProgressBar1.visible())
            ProgressBar1.setVisible(true);
        ProgressBar1.setValue((static_cast<int>(ProgressBar1.value()) + 1) % 100);
        if (TabStrip1.enabled())
            TabStrip1.setEnabled(false);
        if (rtHTML.enabled())
            rtHTML.setEnabled(false);
        return;
    }
    if (ProgressBar1.visible())
        ProgressBar1.setVisible(false);
    ProgressBar1.setValue(0);
    if (!TabStrip1.enabled())
        TabStrip1.setEnabled(true);
    if (!rtHTML.enabled())
        rtHTML.setEnabled(true);
}

void ctlScriven2::propertyChanged(std::string_view name)
{
    if (hosted())
        site().propertyChanged(name);
}

std::string ctlScriven2::formatHTML(std::string html) { return scriven::formatHTML(html); }

} // namespace scriven

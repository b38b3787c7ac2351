#include "platform/ui/ScriptedUserDriver.h"

#include "platform/runtime/Text.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"

namespace scriven {

namespace {

template <typename T>
T& thingAs(ModalThing& thing, std::string_view wanted)
{
    if (auto* t = dynamic_cast<T*>(&thing))
        return *t;
    throw UserDriverError(thing.describe() + " is not " + std::string(wanted));
}

// "Option1(2)": the element 2 of the control array Option1.
Control& controlOf(ModalThing& thing, const std::string& designed)
{
    Form& form = thingAs<Form>(thing, "a form");
    std::string name = designed;
    int index = -1;
    if (std::size_t open = designed.find('('); open != std::string::npos && designed.back() == ')') {
        name = designed.substr(0, open);
        index = std::stoi(designed.substr(open + 1));
    }
    if (Control* found = form.find(name, index))
        return *found;
    throw UserDriverError(thing.describe() + " has no control \"" + designed + "\"");
}

template <typename T>
T& controlAs(ModalThing& thing, const std::string& designed, std::string_view wanted)
{
    Control& control = controlOf(thing, designed);
    if (auto* t = dynamic_cast<T*>(&control))
        return *t;
    throw UserDriverError("the control \"" + designed + "\" of " + thing.describe() + " is not " +
                          std::string(wanted));
}

} // namespace

ScriptedUserDriver::Step::Step(ScriptedUserDriver& driver, std::string kind, std::string name)
    : driver_(&driver), kind_(std::move(kind)), name_(std::move(name))
{
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::then(std::string what, Action action)
{
    actions_.push_back(Entry{std::move(what), std::move(action)});
    return *this;
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::waitUntil(std::string what, std::function<bool()> condition,
                                                              Millis limit)
{
    UiThread* thread = driver_->thread_;
    return then("wait for " + what, [thread, what, condition, limit](ModalThing&) {
        if (!thread->loop().runModalFor(condition, limit))
            throw UserDriverError("waited " + std::to_string(limit) + " ms for " + what + " in vain");
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::closesWithin(Millis limit)
{
    closeLimit_ = limit;
    return *this;
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::click(std::string control)
{
    return then("click " + control, [control](ModalThing& thing) { controlOf(thing, control).click(); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::doubleClick(std::string control)
{
    return then("double-click " + control,
                [control](ModalThing& thing) { controlOf(thing, control).doubleClick(); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::mouseDown(std::string control, int button)
{
    return then("press the mouse on " + control,
                [control, button](ModalThing& thing) { controlOf(thing, control).mouseDown(button); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::mouseUp(std::string control, int button)
{
    return then("release the mouse on " + control,
                [control, button](ModalThing& thing) { controlOf(thing, control).mouseUp(button); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::type(std::string control, std::string text)
{
    return then("type into " + control, [control, text](ModalThing& thing) {
        Control& target = controlOf(thing, control);
        if (auto* combo = dynamic_cast<ComboBox*>(&target)) {
            combo->type(text);
            return;
        }
        controlAs<EditText>(thing, control, "a text box").retype(text);
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::pick(std::string control, int index)
{
    return then("pick in " + control,
                [control, index](ModalThing& thing) { controlAs<ListControl>(thing, control, "a list").pick(index); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::pick(std::string control, std::string entry)
{
    return then("pick in " + control,
                [control, entry](ModalThing& thing) { controlAs<ListControl>(thing, control, "a list").pick(entry); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::tick(std::string control, bool checked)
{
    return then("tick " + control, [control, checked](ModalThing& thing) {
        auto& box = controlAs<CheckBox>(thing, control, "a check box");
        if ((box.value() == CheckBox::vbChecked) != checked)
            box.click();
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::clickTab(std::string tabStrip, std::string caption)
{
    return then("click the tab " + caption, [tabStrip, caption](ModalThing& thing) {
        auto& strip = controlAs<TabStrip>(thing, tabStrip, "a tab strip");
        for (const auto& tab : strip.tabs()) {
            if (equalsIgnoringCase(tab->caption(), caption)) {
                tab->click();
                return;
            }
        }
        throw UserDriverError("the tab strip \"" + tabStrip + "\" has no tab \"" + caption + "\"");
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::clickButton(std::string toolbar, std::string key)
{
    return then("click the button " + key, [toolbar, key](ModalThing& thing) {
        auto& bar = controlAs<Toolbar>(thing, toolbar, "a toolbar");
        ToolbarButton* button = bar.buttons().find(key);
        if (!button)
            throw UserDriverError("the toolbar \"" + toolbar + "\" has no button \"" + key + "\"");
        button->click();
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::closeBox()
{
    return then("close", [](ModalThing& thing) { thingAs<Form>(thing, "a form").closeBox(); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::moveCursorOnto(std::string control)
{
    UiThread* thread = driver_->thread_;
    return then("move the cursor onto " + control, [thread, control](ModalThing& thing) {
        Desktop::of(*thread).moveCursorOnto(controlOf(thing, control));
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::moveCursorOnto(Hwnd window)
{
    UiThread* thread = driver_->thread_;
    return then("move the cursor onto a window", [thread, window](ModalThing&) {
        Desktop& desktop = Desktop::of(*thread);
        const Control* target = desktop.fromHandle(window);
        if (!target)
            throw UserDriverError("there is no window " + std::to_string(window) + " to move the cursor onto");
        desktop.moveCursorOnto(*target);
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::moveCursorTo(POINT point)
{
    UiThread* thread = driver_->thread_;
    return then("move the cursor", [thread, point](ModalThing&) { Desktop::of(*thread).setCursorPos(point); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::press(int result)
{
    return then("press a button",
                [result](ModalThing& thing) { thingAs<MessageBox>(thing, "a message box").press(result); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::chooseFile(std::string path, int filterIndex)
{
    return then("choose " + path, [path, filterIndex](ModalThing& thing) {
        thingAs<CommonDialog>(thing, "a file dialog").chooseFile(path, filterIndex);
    });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::chooseColor(OleColor color)
{
    return then("choose a colour",
                [color](ModalThing& thing) { thingAs<CommonDialog>(thing, "a colour dialog").chooseColor(color); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::cancel()
{
    return then("cancel", [](ModalThing& thing) { thingAs<CommonDialog>(thing, "a common dialog").cancel(); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::choose(int id)
{
    return then("choose " + std::to_string(id),
                [id](ModalThing& thing) { thingAs<TrackedPopup>(thing, "a popup menu").choose(id); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::choose(std::vector<std::string> captionPath)
{
    return then("choose an entry",
                [captionPath](ModalThing& thing) { thingAs<TrackedPopup>(thing, "a popup menu").choose(captionPath); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::escape()
{
    return then("press Escape", [](ModalThing& thing) { thingAs<TrackedPopup>(thing, "a popup menu").escape(); });
}

ScriptedUserDriver::Step& ScriptedUserDriver::Step::clickElsewhere()
{
    return then("click elsewhere",
                [](ModalThing& thing) { thingAs<TrackedPopup>(thing, "a popup menu").clickElsewhere(); });
}

ScriptedUserDriver::ScriptedUserDriver(UiThread& thread) : thread_(&thread), replaced_(setUserDriver(thread, this)) {}

ScriptedUserDriver::~ScriptedUserDriver() { setUserDriver(*thread_, replaced_); }

ScriptedUserDriver::Step& ScriptedUserDriver::expect(std::string_view kind, std::string name)
{
    steps_.push_back(std::make_unique<Step>(*this, std::string(kind), std::move(name)));
    return *steps_.back();
}

ScriptedUserDriver::Step& ScriptedUserDriver::answerMessageBox(int result, std::string title)
{
    return expect(modal::MessageBox, std::move(title)).press(result);
}

ScriptedUserDriver::Step& ScriptedUserDriver::chooseFile(std::string path, std::string dialogTitle)
{
    return expect(modal::FileDialog, std::move(dialogTitle)).chooseFile(std::move(path));
}

ScriptedUserDriver::Step& ScriptedUserDriver::cancelFileDialog(std::string dialogTitle)
{
    return expect(modal::FileDialog, std::move(dialogTitle)).cancel();
}

ScriptedUserDriver::Step& ScriptedUserDriver::chooseColor(OleColor color)
{
    return expect(modal::ColorDialog).chooseColor(color);
}

ScriptedUserDriver::Step& ScriptedUserDriver::cancelColorDialog() { return expect(modal::ColorDialog).cancel(); }

ScriptedUserDriver::Step& ScriptedUserDriver::choosePopup(int id) { return expect(modal::PopupMenu).choose(id); }

ScriptedUserDriver::Step& ScriptedUserDriver::choosePopup(std::vector<std::string> captionPath)
{
    return expect(modal::PopupMenu).choose(std::move(captionPath));
}

ScriptedUserDriver::Step& ScriptedUserDriver::escapePopup() { return expect(modal::PopupMenu).escape(); }

void ScriptedUserDriver::fail(const std::string& message)
{
    if (failure_.empty())
        failure_ = message;
    throw UserDriverError(message);
}

void ScriptedUserDriver::opened(ModalThing& thing)
{
    std::string what = thing.describe();
    answered_.push_back(what);
    if (steps_.empty())
        fail(what + " opened, and no answer is scripted for it");
    std::unique_ptr<Step> step = std::move(steps_.front());
    steps_.pop_front();
    if (step->kind_ != thing.modalKind() || (!step->name_.empty() && !equalsIgnoringCase(step->name_, thing.modalName())))
        fail(what + " opened where the script expected the " + step->kind_ +
             (step->name_.empty() ? std::string() : " \"" + step->name_ + "\""));
    for (const auto& action : step->actions_) {
        if (!thing.modalOpen())
            fail(what + " closed before the script could " + action.what);
        try {
            action.action(thing);
        } catch (const UserDriverError& e) {
            fail("answering " + what + ": " + e.what());
        }
    }
    if (!thread_->loop().runModalFor([&] { return !thing.modalOpen(); }, step->closeLimit_))
        fail(what + " is still open " + std::to_string(step->closeLimit_) + " ms after its scripted answer");
}

void ScriptedUserDriver::finish()
{
    if (!failure_.empty())
        throw UserDriverError(failure_);
    if (steps_.empty())
        return;
    const Step& next = *steps_.front();
    throw UserDriverError("an answer is left over: the " + next.kind_ +
                          (next.name_.empty() ? std::string() : " \"" + next.name_ + "\"") + " never opened" +
                          (steps_.size() > 1 ? " (and " + std::to_string(steps_.size() - 1) + " more)" : ""));
}

} // namespace scriven

#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

// A driver that answers modal things from a script: one step for each modal thing, in the order they
// open. A step names the kind (and, unless empty, the name) it expects and lists what the person does to
// it: actions on its controls, and waits for a condition inside the modal loop, each with a limit on the
// loop's clock. A modal thing that opens with no step left or with another step next, an action a person
// could not do, a wait that runs out, a thing still open when its step is done (after its own limit),
// and a step left over at finish() all fail with a UserDriverError naming the thing; the first failure
// is kept, so finish() reports it even when a caller caught it. Nothing waits without a limit.
// Installs itself as the thread's driver for its lifetime.
class ScriptedUserDriver : public UserDriver {
public:
    static constexpr Millis defaultLimit = 60'000;
    using Action = std::function<void(ModalThing&)>;

    class Step {
    public:
        Step(ScriptedUserDriver& driver, std::string kind, std::string name);

        // Any action, for modal things of later layers.
        Step& then(std::string what, Action action);
        // Runs the message loop until the condition holds.
        Step& waitUntil(std::string what, std::function<bool()> condition, Millis limit = defaultLimit);
        // How long the thing may stay open after the last action (it may close itself from a timer).
        Step& closesWithin(Millis limit);

        // On the controls of a form, named as designed ("Option1" or, in a control array, "Option1(2)").
        Step& click(std::string control);
        Step& doubleClick(std::string control);
        // Presses or releases a mouse button on a control.
        Step& mouseDown(std::string control, int button = vbLeftButton);
        Step& mouseUp(std::string control, int button = vbLeftButton);
        // Replaces a text box's text (selects all, then types, or presses Delete for an empty text), or types
        // into an editable combo box.
        Step& type(std::string control, std::string text);
        Step& pick(std::string control, int index);
        Step& pick(std::string control, std::string entry);
        // Clicks a check box when its value is not the one wanted.
        Step& tick(std::string control, bool checked);
        Step& clickTab(std::string tabStrip, std::string caption);
        Step& clickButton(std::string toolbar, std::string key);
        Step& closeBox();
        // Moves the cursor onto a control of the form, onto any window, or to a screen point.
        Step& moveCursorOnto(std::string control);
        Step& moveCursorOnto(Hwnd window);
        Step& moveCursorTo(POINT point);

        // A message box.
        Step& press(int result);
        // A file or colour chooser.
        Step& chooseFile(std::string path, int filterIndex = 0);
        Step& chooseColor(OleColor color);
        Step& cancel();
        // A popup menu.
        Step& choose(int id);
        Step& choose(std::vector<std::string> captionPath);
        Step& escape();
        Step& clickElsewhere();

    private:
        friend class ScriptedUserDriver;
        struct Entry {
            std::string what;
            Action action;
        };
        ScriptedUserDriver* driver_;
        std::string kind_;
        std::string name_;
        std::vector<Entry> actions_;
        Millis closeLimit_ = defaultLimit;
    };

    explicit ScriptedUserDriver(UiThread& thread);
    ~ScriptedUserDriver() override;
    ScriptedUserDriver(const ScriptedUserDriver&) = delete;
    ScriptedUserDriver& operator=(const ScriptedUserDriver&) = delete;

    // The next step: a modal thing of `kind`, named `name` (ignoring case; empty: any name).
    Step& expect(std::string_view kind, std::string name = {});
    Step& form(std::string name) { return expect(modal::Form, std::move(name)); }
    Step& answerMessageBox(int result, std::string title = {});
    Step& chooseFile(std::string path, std::string dialogTitle = {});
    Step& cancelFileDialog(std::string dialogTitle = {});
    Step& chooseColor(OleColor color);
    Step& cancelColorDialog();
    Step& choosePopup(int id);
    Step& choosePopup(std::vector<std::string> captionPath);
    Step& escapePopup();

    // Steps not used yet.
    std::size_t pending() const { return steps_.size(); }
    // What opened, in order ("the message box "Save As"").
    const std::vector<std::string>& answered() const { return answered_; }
    // Fails when a step is left over, or with the first failure met, even one that was caught.
    void finish();

    void opened(ModalThing& thing) override;

private:
    [[noreturn]] void fail(const std::string& message);
    UiThread* thread_;
    UserDriver* replaced_;
    std::deque<std::unique_ptr<Step>> steps_;
    std::vector<std::string> answered_;
    std::string failure_;
};

} // namespace scriven

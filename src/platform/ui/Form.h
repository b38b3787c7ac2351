#pragma once

#include <memory>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Control.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;
// Why a form is being unloaded, as QueryUnload reports it.
inline constexpr int vbFormControlMenu = 0; // the close box of its title bar
inline constexpr int vbFormCode = 1;        // an Unload by code

// A form: loaded with its controls in their design state, shown modeless or modal, hidden, unloaded.
// A modal Show runs a nested message loop (timers and sockets keep flowing) until the form is hidden or
// unloaded, and hands the form to the user driver. After an Unload the next use loads it again from its
// design state. A form class that keeps one shared instance per thread reaches it with defaultInstance;
// other uses make new instances.
class Form : public Control, public ModalThing {
public:
    Form(UiThread& thread, std::string name);
    ~Form() override;

    template <typename F>
    static F& defaultInstance(UiThread& thread)
    {
        return thread.state<DefaultInstance<F>>().form;
    }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

    bool loaded() const { return loaded_; }
    // Makes the controls in their design state, then raises Load; nothing when loaded.
    void load();
    // QueryUnload (vbFormCode), then Unload; either may cancel. Then the form is hidden and its controls
    // are gone.
    void unload();
    // Loads the form when needed and shows it. Modal: returns when the form is hidden or unloaded; error
    // 400 when it is already shown.
    void show(int modal = vbModeless, const Control* owner = nullptr);
    void hide();
    void setVisible(bool visible) override;
    // Shown modally at the moment.
    bool modal() const { return modal_; }
    const Control* owner() const { return owner_; }

    // What a person does: the close box of the title bar (QueryUnload with vbFormControlMenu).
    void closeBox();

    std::string_view modalKind() const override { return modal::Form; }
    std::string modalName() const override { return name(); }
    bool modalOpen() const override { return loaded_ && visible(); }

    Event<> Load;
    Event<> Activate;
    Event<int&, int> QueryUnload; // cancel, unload mode
    Event<int&> Unload;           // cancel

protected:
    // Makes the form's controls and sets its own properties as designed; undone by destroyControls.
    virtual void createControls() {}
    virtual void destroyControls() {}

private:
    template <typename F>
    struct DefaultInstance {
        explicit DefaultInstance(UiThread& thread) : form(thread) {}
        F form;
    };
    void unloadFor(int mode);

    std::string caption_;
    bool loaded_ = false;
    bool modal_ = false;
    const Control* owner_ = nullptr;
};

// A form whose controls are one object, `Controls`, made with the form as `Controls(Form&)`. Reaching
// them loads the form, so the first use after an Unload finds the design state again.
template <typename Controls>
class DesignedForm : public Form {
public:
    using Form::Form;

    // Error 91 when its own Load unloaded it again.
    Controls& controls()
    {
        load();
        if (!controls_)
            throw RuntimeError(err::ObjectNotSet, name());
        return *controls_;
    }

protected:
    void createControls() override { controls_ = std::make_shared<Controls>(*this); }
    void destroyControls() override
    {
        releaseChildren();
        // A handler of one of them may still be running (an OK button's Click unloads its form), so they
        // go on the loop's next turn.
        thread().loop().post([retired = std::move(controls_)] {});
    }

private:
    std::shared_ptr<Controls> controls_;
};

} // namespace scriven

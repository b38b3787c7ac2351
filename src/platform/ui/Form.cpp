#include "platform/ui/Form.h"

#include <exception>

#include "platform/ui/Desktop.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

Form::Form(UiThread& thread, std::string name) : Control(thread, std::move(name), Kind{.ownWindow = true})
{
    Control::setVisible(false);
}

Form::~Form() = default;

void Form::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    createControls();
    Load();
}

void Form::unload() { unloadFor(vbFormCode); }

void Form::closeBox()
{
    requireUsable("close");
    unloadFor(vbFormControlMenu);
}

void Form::unloadFor(int mode)
{
    if (!loaded_)
        return;
    int cancel = 0;
    QueryUnload(cancel, mode);
    if (cancel)
        return;
    Unload(cancel);
    if (cancel)
        return;
    Control::setVisible(false);
    loaded_ = false;
    destroyControls();
}

void Form::setVisible(bool visible)
{
    if (visible)
        show();
    else
        hide();
}

void Form::hide()
{
    load();
    Control::setVisible(false);
}

void Form::show(int modal, const Control* owner)
{
    load();
    if (!loaded_) // its Load unloaded it again
        return;
    if (modal != vbModal) {
        Control::setVisible(true);
        Activate();
        return;
    }
    if (visible())
        throw RuntimeError(err::FormAlreadyDisplayed, name());
    Desktop& desktop = Desktop::of(thread());
    Control::setVisible(true);
    modal_ = true;
    owner_ = owner;
    desktop.beginModal(*this);
    struct Modal {
        Form& form;
        Desktop& desktop;
        int uncaught = std::uncaught_exceptions();
        ~Modal()
        {
            form.modal_ = false;
            form.owner_ = nullptr;
            desktop.endModal(form);
            // A driver that failed leaves no form up behind it.
            if (std::uncaught_exceptions() > uncaught)
                form.Control::setVisible(false);
        }
    } guard{*this, desktop};
    Activate();
    runModalThing(thread(), *this);
}

} // namespace scriven

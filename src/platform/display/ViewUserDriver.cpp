#include "platform/display/ViewUserDriver.h"

#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"

namespace scriven {

namespace {

void dismiss(ModalThing& thing)
{
    if (auto* form = dynamic_cast<Form*>(&thing))
        form->closeBox();
    else if (auto* popup = dynamic_cast<TrackedPopup*>(&thing))
        popup->escape();
    else if (auto* box = dynamic_cast<MessageBox*>(&thing))
        box->press(box->buttons().back());
    else if (auto* dialog = dynamic_cast<CommonDialog*>(&thing))
        dialog->cancel();
}

} // namespace

ViewUserDriver::ViewUserDriver(UiThread& ui, ScreenPicture& picture, std::function<bool()> gone)
    : ui_(ui), picture_(picture), gone_(std::move(gone)), replaced_(setUserDriver(ui, this))
{
}

ViewUserDriver::~ViewUserDriver() { setUserDriver(ui_, replaced_); }

void ViewUserDriver::opened(ModalThing& thing)
{
    picture_.pushModal(thing);
    struct Pop {
        ScreenPicture& picture;
        ModalThing& thing;
        ~Pop() { picture.popModal(thing); }
    } pop{picture_, thing};
    ui_.loop().runModal([&] { return !thing.modalOpen() || gone_(); });
    if (thing.modalOpen()) {
        try {
            dismiss(thing);
        } catch (const UserDriverError&) {
            // A form that is not to be closed now stays; its own loop waits on.
        }
    }
}

} // namespace scriven

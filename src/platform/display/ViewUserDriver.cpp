#include "platform/display/ViewUserDriver.h"

namespace scriven {

ViewUserDriver::ViewUserDriver(UiThread& ui, ScreenPicture& picture)
    : ui_(ui), picture_(picture), replaced_(setUserDriver(ui, this))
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
    ui_.loop().runModal([&] { return !thing.modalOpen(); });
}

} // namespace scriven

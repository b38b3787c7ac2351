// The view's input: any message a browser could post, one JSON text a line, on a screen of a form with a
// button, a text box, an editable combo box, a list-only one and an editing surface. Every message is run
// or refused with a reason, never thrown out; the picture after it is JSON that reads back as it was
// written; a text box's and a combo box's selection stay within their text; the surface's selection stays
// in its document, at a place there is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "platform/display/Input.h"
#include "platform/display/ScreenPicture.h"
#include "platform/dom/Element.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/UiThread.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

namespace {

using namespace scriven;
using nlohmann::json;
using scriven::fuzz::check;

struct Screen {
    UiThread thread{ClockKind::Virtual};
    Form form{thread, "frmHost"};
    CommandButton button{form, "cmdGo"};
    TextBox text{form, "txtName"};
    ComboBox editable{form, "cmbAddress", ComboBox::vbComboDropDown};
    ComboBox listOnly{form, "cmbTarget", ComboBox::vbComboDropdownList};
    DHTMLSafe surface{form};
    ScreenPicture picture{thread};
    Input input{thread, picture};

    Screen()
    {
        form.move(0, 0, 9000, 6000);
        button.move(0, 0, 1200, 300);
        text.move(0, 300, 3000, 300);
        editable.move(0, 600, 3000, 315);
        listOnly.move(0, 900, 3000, 315);
        surface.move(0, 1200, 9000, 4800);
        for (const char* entry : {"http://", "mailto:", "caf\xC3\xA9"})
            editable.addItem(entry);
        for (const char* entry : {"_blank", "_self"})
            listOnly.addItem(entry);
        form.show();
        surface.dom().body()->setInnerHTML("<P>One <B>two</B> three</P><TABLE><TR><TD>cell</TD></TR></TABLE>"
                                           "<P><IMG src=a.gif>four<BR>five</P>");
        picture.whole();
    }
};

bool within(std::size_t start, std::size_t length, std::string_view text)
{
    return start <= charLength(text) && length <= charLength(text) - start;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Screen s;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        json message = json::parse(line, nullptr, false);
        if (message.is_discarded())
            continue;
        s.input.run(message);
        s.thread.loop().doEvents();

        const json changes = s.picture.changes();
        const std::string written = changes.dump(-1, ' ', false, json::error_handler_t::replace);
        check(json::parse(written, nullptr, false).dump(-1, ' ', false, json::error_handler_t::replace) == written);
        check(within(s.text.selStart(), s.text.selLength(), s.text.text()));
        check(within(s.editable.fieldSelStart(), s.editable.fieldSelLength(), s.editable.text()));
        const PointRange& selected = s.surface.dom().selection().range();
        std::shared_ptr<Element> body = s.surface.dom().body();
        for (const DomPoint& point : {selected.start, selected.end}) {
            check(point.container && (point.container.get() == body.get() || body->contains(*point.container)));
            check(point.offset <= (point.container->isText() ? point.container->data().size()
                                                             : point.container->childCount()));
        }
    }
    return 0;
}

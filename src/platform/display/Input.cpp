#include "platform/display/Input.h"

#include <algorithm>

#include "platform/editing/DHTMLSafe.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"

namespace scriven {

using nlohmann::json;

namespace {

constexpr int twips = Screen::twipsPerPixelX();

// A refusal: the reason travels as the exception's text.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& field(const json& message, const char* name)
{
    auto found = message.find(name);
    if (found == message.end())
        throw Refused(std::string("the field \"") + name + "\" is missing");
    return *found;
}

long long integer(const json& message, const char* name, long long least, long long most)
{
    const json& value = field(message, name);
    if (!value.is_number_integer())
        throw Refused(std::string("the field \"") + name + "\" is not a whole number");
    long long number = value.get<long long>();
    if (number < least || number > most)
        throw Refused(std::string("the field \"") + name + "\" is out of range");
    return number;
}

std::string text(const json& message, const char* name, std::size_t longest = 100'000)
{
    const json& value = field(message, name);
    if (!value.is_string())
        throw Refused(std::string("the field \"") + name + "\" is not a text");
    std::string got = value.get<std::string>();
    if (got.size() > longest)
        throw Refused(std::string("the field \"") + name + "\" is too long");
    return got;
}

bool flag(const json& message, const char* name)
{
    auto found = message.find(name);
    return found != message.end() && found->is_boolean() && found->get<bool>();
}

template <typename T>
T& as(Control& control, const char* what)
{
    auto* typed = dynamic_cast<T*>(&control);
    if (!typed)
        throw Refused("the control \"" + control.name() + "\" is not " + what);
    return *typed;
}

OleColor colourOf(const std::string& css)
{
    bool hex = css.size() == 7 && css[0] == '#' && css.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex)
        throw Refused("the colour is not #rrggbb");
    auto part = [&](std::size_t at) { return static_cast<OleColor>(std::stoul(css.substr(at, 2), nullptr, 16)); };
    return part(1) | (part(3) << 8) | (part(5) << 16);
}

} // namespace

std::string Input::run(const json& message)
{
    try {
        if (!message.is_object())
            return "the message is not an object";
        return runChecked(message);
    } catch (const Refused& e) {
        return e.what();
    } catch (const UserDriverError& e) {
        return e.what();
    } catch (const RuntimeError& e) {
        return "error " + std::to_string(e.number()) + " " + e.description();
    } catch (const json::exception& e) {
        return e.what();
    }
}

std::string Input::runChecked(const json& m)
{
    std::string kind = text(m, "k", 20);
    static const std::vector<std::string> kinds = {
        "close", "move", "popup", "msgbox", "file", "colour", "click", "down", "up", "dblclick", "button", "tab", "pick",
        "type", "textkey", "textsel", "closebox", "sclick", "sdblclick", "sselect", "sright", "stype", "skey"};
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        throw Refused("unknown kind \"" + kind + "\"");
    if (kind == "close") {
        closeAsked_ = true;
        return {};
    }
    if (kind == "move") {
        Desktop::of(ui_).setCursorPos(POINT{static_cast<std::int32_t>(integer(m, "x", -100'000, 100'000)),
                                            static_cast<std::int32_t>(integer(m, "y", -100'000, 100'000))});
        return {};
    }
    if (kind == "popup" || kind == "msgbox" || kind == "file" || kind == "colour")
        return onModal(kind, m);
    if (kind.starts_with("s"))
        return onSurface(kind, m);

    Control* control = picture_.control(static_cast<std::uint64_t>(integer(m, "i", 1, 1LL << 53)));
    if (!control)
        throw Refused("no control has that id");
    if (kind == "click" || kind == "down" || kind == "up") {
        int button = static_cast<int>(integer(m, "b", 1, 4));
        if (kind == "click" && button == vbLeftButton) {
            control->click();
            return {};
        }
        int x = m.contains("x") ? static_cast<int>(integer(m, "x", 0, 100'000)) * twips : 0;
        int y = m.contains("y") ? static_cast<int>(integer(m, "y", 0, 100'000)) * twips : 0;
        if (kind != "up")
            control->mouseDown(button, x, y);
        if (kind != "down")
            control->mouseUp(button, x, y);
        return {};
    }
    if (kind == "dblclick") {
        control->doubleClick();
        return {};
    }
    if (kind == "button") {
        auto& toolbar = as<Toolbar>(*control, "a toolbar");
        int index = static_cast<int>(integer(m, "ix", 1, toolbar.buttons().count()));
        if (const Control* blocker = Desktop::of(ui_).blockingModal(toolbar))
            throw Refused("the form \"" + blocker->name() + "\" is in the way");
        if (!toolbar.usable())
            throw Refused("the toolbar \"" + toolbar.name() + "\" cannot be used now");
        toolbar.buttons().item(index).click();
        return {};
    }
    if (kind == "tab") {
        auto& strip = as<TabStrip>(*control, "a tab strip");
        strip.tabs().item(static_cast<int>(integer(m, "ix", 1, strip.tabs().count()))).click();
        return {};
    }
    if (kind == "pick") {
        auto& list = as<ListControl>(*control, "a list");
        list.pick(static_cast<int>(integer(m, "ix", 0, list.listCount() - 1)));
        return {};
    }
    if (kind == "type") {
        std::string typed = text(m, "text");
        if (auto* combo = dynamic_cast<ComboBox*>(control))
            combo->type(typed);
        else
            as<EditText>(*control, "a text box").type(typed);
        return {};
    }
    if (kind == "textkey") {
        std::string key = text(m, "key", 20);
        if (key != "backspace" && key != "delete")
            throw Refused("the key is neither backspace nor delete");
        if (auto* combo = dynamic_cast<ComboBox*>(control)) {
            if (key == "backspace")
                combo->pressBackspace();
            else
                combo->pressDelete();
            return {};
        }
        auto& box = as<EditText>(*control, "a text box");
        box.type(""); // what a person's key does first: the focus comes here, if the box can be used
        if (box.locked())
            return {};
        if (box.selLength() == 0) {
            if (key == "backspace" && box.selStart() == 0)
                return {};
            if (key == "backspace")
                box.setSelStart(box.selStart() - 1);
            box.setSelLength(1);
        }
        box.setSelText("");
        return {};
    }
    if (kind == "textsel") {
        auto start = static_cast<std::size_t>(integer(m, "ss", 0, 1LL << 31));
        auto length = static_cast<std::size_t>(integer(m, "sl", 0, 1LL << 31));
        if (auto* combo = dynamic_cast<ComboBox*>(control)) {
            combo->selectInField(start, length);
            return {};
        }
        auto& box = as<EditText>(*control, "a text box");
        box.setSelStart(start);
        box.setSelLength(length);
        return {};
    }
    if (kind == "closebox") {
        as<Form>(*control, "a form").closeBox();
        return {};
    }
    throw Refused("unknown kind \"" + kind + "\"");
}

std::string Input::onSurface(const std::string& kind, const json& m)
{
    std::uint64_t id = static_cast<std::uint64_t>(integer(m, "i", 1, 1LL << 53));
    Control* control = picture_.control(id);
    DocumentPicture* doc = picture_.document(id);
    if (!control || !doc)
        throw Refused("no editing surface has that id");
    auto& surface = as<DHTMLSafe>(*control, "an editing surface");
    if (const Control* blocker = Desktop::of(ui_).blockingModal(surface))
        throw Refused("the form \"" + blocker->name() + "\" is in the way");
    if (!surface.usable())
        throw Refused("the editing surface cannot be used now");
    auto point = [&](const char* name) {
        const json& p = field(m, name);
        if (!p.is_object())
            throw Refused(std::string("the point \"") + name + "\" is not an object");
        std::optional<DomPoint> found = doc->modelPoint(static_cast<std::uint64_t>(integer(p, "i", 1, 1LL << 53)),
                                                        static_cast<std::size_t>(integer(p, "o", 0, 1LL << 31)));
        if (!found)
            throw Refused(std::string("the point \"") + name + "\" is not in the document");
        return *found;
    };
    auto element = [&]() -> std::shared_ptr<Element> {
        if (!m.contains("node"))
            return nullptr;
        std::shared_ptr<Node> node = doc->node(static_cast<std::uint64_t>(integer(m, "node", 1, 1LL << 53)));
        if (!node || !node->isElement())
            throw Refused("the element clicked is not in the document");
        return std::static_pointer_cast<Element>(node);
    };
    auto position = [&](const DomPoint& p) { return surface.dom().offsetOf(*p.container, p.offset); };
    // A person's click in the document brings the focus there first.
    auto focus = [&] {
        if (surface.takesFocus() && !surface.hasFocus())
            surface.setFocus();
    };

    if (kind == "stype") {
        surface.typeText(text(m, "text"));
        return {};
    }
    if (kind == "skey") {
        std::string key = text(m, "key", 20);
        if (key == "enter" || key == "shift-enter")
            surface.pressEnter(key == "shift-enter");
        else if (key == "backspace")
            surface.pressBackspace();
        else if (key == "delete")
            surface.pressDelete();
        else
            throw Refused("unknown key \"" + key + "\"");
        return {};
    }
    if (kind == "sclick" || kind == "sdblclick") {
        bool twice = kind == "sdblclick";
        std::shared_ptr<Element> target = element();
        std::size_t at = target ? 0 : position(point("p"));
        focus();
        if (target)
            twice ? surface.doubleClickElement(*target) : surface.clickElement(*target);
        else
            twice ? surface.doubleClickAt(at) : surface.clickAt(at);
        return {};
    }
    if (kind == "sselect") {
        DomPoint anchor = point("a");
        DomPoint focusPoint = point("f");
        focus();
        bool backwards = comparePoints(anchor, focusPoint) > 0;
        surface.select(ordered(anchor, focusPoint), backwards);
        return {};
    }
    if (kind == "sright") {
        std::shared_ptr<Element> target = element();
        focus();
        if (target)
            surface.selectControl(target);
        else if (m.contains("p")) {
            DomPoint at = point("p");
            const Selection& selection = surface.dom().selection();
            const PointRange& selected = selection.range();
            bool inside = comparePoints(selected.start, at) <= 0 && comparePoints(at, selected.end) <= 0;
            if (!inside || selection.isControl())
                surface.select(PointRange{at, at});
        }
        long x = m.contains("x") ? static_cast<long>(integer(m, "x", 0, 100'000)) : 0;
        long y = m.contains("y") ? static_cast<long>(integer(m, "y", 0, 100'000)) : 0;
        surface.rightClick(x, y);
        return {};
    }
    throw Refused("unknown kind \"" + kind + "\"");
}

std::string Input::onModal(const std::string& kind, const json& m)
{
    ModalThing* thing = picture_.innermostModal();
    if (!thing || !thing->modalOpen())
        throw Refused("nothing modal is open");
    if (kind == "popup") {
        auto* popup = dynamic_cast<TrackedPopup*>(thing);
        if (!popup)
            throw Refused("the innermost modal thing is not a popup menu");
        if (flag(m, "escape"))
            popup->escape();
        else if (flag(m, "elsewhere"))
            popup->clickElsewhere();
        else
            popup->choose(static_cast<int>(integer(m, "choose", 1, 1 << 30)));
        return {};
    }
    if (kind == "msgbox") {
        auto* box = dynamic_cast<MessageBox*>(thing);
        if (!box)
            throw Refused("the innermost modal thing is not a message box");
        box->press(static_cast<int>(integer(m, "r", 1, 7)));
        return {};
    }
    auto* dialog = dynamic_cast<CommonDialog*>(thing);
    bool colour = dialog && dialog->showing() == CommonDialog::Showing::Color;
    if (!dialog || colour != (kind == "colour"))
        throw Refused("the innermost modal thing is not a " + std::string(kind == "file" ? "file" : "colour") + " chooser");
    if (flag(m, "cancel"))
        dialog->cancel();
    else if (colour)
        dialog->chooseColor(colourOf(text(m, "color", 7)));
    else
        dialog->chooseFile(text(m, "path", 4096),
                           m.contains("fi") ? static_cast<int>(integer(m, "fi", 0, 1000)) : 0);
    return {};
}

} // namespace scriven

#include "Session.h"

#include <algorithm>
#include <optional>

#include "Prints.h"
#include "platform/host/Dispatch.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MessageBox.h"
#include "properties/EditorState.h"

namespace scriven {

const std::vector<std::string> sessionVerbs = {"get",    "set",   "call",  "notices",      "menu",        "menu-open",
                                               "panel",  "type",  "key",   "caret",        "select",      "click",
                                               "double-click", "right-click", "view", "toolbar", "font", "answer",
                                               "wait",   "print"};

namespace {

// Waits that a person would not sit through: the script is wrong, or the server is.
constexpr Millis waitLimit = 60'000;
// Long enough for the title buttons' cursor polling (50 ms) to see where the cursor went.
constexpr Millis pointingPause = 120;
constexpr Millis settlePause = 30;

std::string joined(const std::vector<std::string>& words, std::size_t from = 0)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i == from ? "" : " ") + words[i];
    return text;
}

std::string list(const std::vector<std::string>& options)
{
    std::string text;
    for (std::size_t i = 0; i < options.size(); ++i)
        text += (i == 0 ? "" : i + 1 == options.size() ? " or " : ", ") + ("\"" + options[i] + "\"");
    return text;
}

void requireWords(const SessionCommand& c, std::size_t least, std::size_t most, const std::string& usage)
{
    if (c.words.size() < least || c.words.size() > most)
        throw ScriptError(c.line, "\"" + c.verb + "\" expects " + usage);
}

std::size_t number(const SessionCommand& c, const std::string& word, const std::string& what)
{
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        throw ScriptError(c.line, "expected " + what + " (a whole number), not \"" + word + "\"");
    return std::stoul(word);
}

// A script's argument as the page's script would pass it: a whole number as a number, anything else as text.
Variant argument(const std::string& word)
{
    bool whole = !word.empty() && word.size() < 10 &&
                 word.find_first_not_of("0123456789", word[0] == '-' ? 1 : 0) == std::string::npos &&
                 word != "-";
    if (whole)
        return Variant(static_cast<std::int32_t>(std::stol(word)));
    return Variant(word);
}

struct Named {
    std::string_view name;
    std::string_view caption; // with its access key's '&'
};

bool namedSo(const Named& entry, std::string_view wanted, bool exactly)
{
    std::string shown;
    for (char ch : entry.caption) {
        if (ch != '&')
            shown += ch;
    }
    for (std::string_view text : {entry.name, std::string_view(shown), entry.caption}) {
        if (exactly ? text == wanted : equalsIgnoringCase(text, wanted))
            return true;
    }
    return false;
}

// The first entry whose name or caption reads as the word exactly, else the first that does ignoring case.
std::optional<std::size_t> findNamed(const std::vector<Named>& entries, std::string_view wanted)
{
    for (bool exactly : {true, false}) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (namedSo(entries[i], wanted, exactly))
                return i;
        }
    }
    return std::nullopt;
}

int messageBoxButton(const SessionCommand& c, const std::string& word)
{
    static const std::vector<std::pair<std::string, int>> buttons = {
        {"OK", vbOK},       {"Cancel", vbCancel}, {"Abort", vbAbort}, {"Retry", vbRetry},
        {"Ignore", vbIgnore}, {"Yes", vbYes},     {"No", vbNo}};
    for (const auto& [name, result] : buttons) {
        if (equalsIgnoringCase(name, word))
            return result;
    }
    throw ScriptError(c.line, "expected a message box button (OK, Cancel, Abort, Retry, Ignore, Yes or No), not \"" +
                                  word + "\"");
}

OleColor colourValue(const SessionCommand& c, const std::string& word)
{
    bool hex = word.size() == 7 && word[0] == '#' &&
               word.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex)
        throw ScriptError(c.line, "expected a colour as #RRGGBB or \"cancel\", not \"" + word + "\"");
    auto part = [&](std::size_t at) { return static_cast<OleColor>(std::stoul(word.substr(at, 2), nullptr, 16)); };
    return part(1) | (part(3) << 8) | (part(5) << 16);
}

} // namespace

Session::Session(Container& container, EventPrinter& printer, SessionDriver& driver)
    : container_(container), printer_(printer), driver_(driver)
{
}

void Session::run(const SessionCommand& c)
{
    try {
        if (c.verb == "get" || c.verb == "set" || c.verb == "call")
            pageScript(c);
        else if (c.verb == "notices") {
            requireWords(c, 1, 1, "\"on\" or \"off\"");
            if (c.words[0] != "on" && c.words[0] != "off")
                throw ScriptError(c.line, "\"notices\" expects \"on\" or \"off\", not \"" + c.words[0] + "\"");
            printer_.setNotices(c.words[0] == "on");
        } else if (c.verb == "menu")
            chooseMenuItem(c);
        else if (c.verb == "menu-open")
            openMenu(c);
        else if (c.verb == "panel")
            actOnPanel(c);
        else if (c.verb == "type" || c.verb == "key" || c.verb == "caret" || c.verb == "select" ||
                 c.verb == "click" || c.verb == "double-click" || c.verb == "right-click")
            onSurface(c);
        else if (c.verb == "view")
            switchView(c);
        else if (c.verb == "toolbar")
            clickToolbarButton(c);
        else if (c.verb == "font")
            pickInFontSelector(c);
        else if (c.verb == "answer")
            answer(c);
        else if (c.verb == "wait")
            wait(c);
        else if (c.verb == "print")
            print(c);
        else
            throw ScriptError(c.line, "unknown command \"" + c.verb + "\"; expected " + list(sessionVerbs));
    } catch (const UserDriverError& e) {
        driver_.takeFailure();
        throw ScriptError(c.line, e.what());
    }
    if (std::string failure = driver_.takeFailure(); !failure.empty())
        throw ScriptError(c.line, failure);
}

void Session::finish(int lastLine)
{
    try {
        driver_.answers().finish();
    } catch (const UserDriverError& e) {
        throw ScriptError(lastLine, std::string("at the end of the session: ") + e.what());
    }
}

void Session::settle() { container_.ui().loop().runModalFor([] { return false; }, settlePause); }

void Session::waitUntil(const SessionCommand& c, const std::string& what, const std::function<bool()>& condition)
{
    if (!container_.ui().loop().runModalFor(condition, waitLimit))
        throw ScriptError(c.line, "waited " + std::to_string(waitLimit / 1000) + " seconds for " + what);
}

void Session::pageScript(const SessionCommand& c)
{
    const Dispatch& page = container_.control().dispatch();
    try {
        if (c.verb == "get") {
            requireWords(c, 1, 1, "a property's name");
            Variant value = page.get(c.words[0]);
            printValue(printer_, c.words[0], value);
            return;
        }
        if (c.verb == "set") {
            requireWords(c, 2, 2, "a property's name and its value (in quotes when it holds blanks)");
            page.put(c.words[0], Variant(c.words[1]));
            return;
        }
        requireWords(c, 1, 9, "a method's name and its arguments");
        std::vector<Variant> arguments;
        std::string shown;
        for (std::size_t i = 1; i < c.words.size(); ++i) {
            arguments.push_back(argument(c.words[i]));
            shown += (i == 1 ? "" : ", ") + describe(arguments.back());
        }
        Variant result = page.call(c.words[0], arguments);
        printValue(printer_, c.words[0] + "(" + shown + ")", result);
    } catch (const RuntimeError& e) {
        // What the page's script would be told.
        printer_.line(c.verb + " " + c.words[0] + ": error " + std::to_string(e.number()) + " " + e.description());
    } catch (const std::bad_alloc&) {
        printer_.line(c.verb + " " + c.words[0] + ": error " + std::to_string(err::OutOfMemory) + " " +
                      standardDescription(err::OutOfMemory));
    }
    settle();
}

std::int16_t Session::menuTitle(const SessionCommand& c, const std::string& word)
{
    mcMenuBar& bar = container_.control().mcMenuBar1;
    std::vector<Named> entries;
    std::vector<std::string> titles;
    for (std::int16_t i = 0; i < bar.menuButtonCount(); ++i) {
        const menuButtonRec& title = bar.menuButton(i);
        entries.push_back({title.mbName, title.mbText});
        titles.push_back(title.mbName);
    }
    if (std::optional<std::size_t> found = findNamed(entries, word))
        return static_cast<std::int16_t>(*found);
    throw ScriptError(c.line, "the menu bar has no title \"" + word + "\"; expected " + list(titles));
}

std::vector<std::string> Session::menuCaptions(const SessionCommand& c, std::int16_t t, std::size_t first)
{
    const menuButtonRec& title = container_.control().mcMenuBar1.menuButton(t);
    std::vector<std::string> captions;
    std::int16_t parent = -1;
    for (std::size_t w = first; w < c.words.size(); ++w) {
        std::vector<const menuItemRec*> items;
        std::vector<Named> entries;
        std::vector<std::string> names;
        for (const menuItemRec& item : title.menuItems) {
            if (item.mbiParent != parent || item.mbiSeparator)
                continue;
            items.push_back(&item);
            entries.push_back({item.mbiName, item.mbiText});
            names.push_back(item.mbiName);
        }
        std::optional<std::size_t> found = findNamed(entries, c.words[w]);
        if (!found)
            throw ScriptError(c.line, "the " + title.mbName + " menu has no item \"" + c.words[w] +
                                          "\" there; expected " + list(names));
        captions.push_back(items[*found]->mbiText);
        parent = items[*found]->mbiIndex;
    }
    return captions;
}

void Session::chooseMenuItem(const SessionCommand& c)
{
    requireWords(c, 2, 6, "a menu title and an item (each a caption or a name), and an item of its submenu");
    std::int16_t t = menuTitle(c, c.words[0]);
    std::vector<std::string> captions = menuCaptions(c, t, 1);
    openMenuTitle(c, t, {[captions](TrackedPopup& popup) { popup.choose(captions); }});
}

void Session::openMenu(const SessionCommand& c)
{
    requireWords(c, 1, 1, "a menu title, then on indented lines \"hover TITLE\" and \"choose ITEM\" or \"escape\"");
    std::int16_t t = menuTitle(c, c.words[0]);
    std::int16_t open = t;
    std::vector<SessionDriver::PopupAction> actions;
    for (const SessionCommand& a : c.steps) {
        bool last = &a == &c.steps.back();
        if (a.verb == "hover" && !last) {
            requireWords(a, 1, 1, "another menu title (a caption or a name)");
            std::int16_t other = menuTitle(a, a.words[0]);
            if (other == open)
                throw ScriptError(a.line, "the " + a.words[0] + " menu is the one open; expected another title");
            open = other;
            Control& button = container_.control().mcMenuBar1.mcMenuButton1(other).surface();
            actions.push_back([this, &button](TrackedPopup&) { Desktop::of(container_.ui()).moveCursorOnto(button); });
            continue;
        }
        if (a.verb == "choose" && last) {
            requireWords(a, 1, 5, "an item (a caption or a name), and an item of its submenu");
            std::vector<std::string> captions = menuCaptions(a, open, 0);
            actions.push_back([captions](TrackedPopup& popup) { popup.choose(captions); });
            continue;
        }
        if (a.verb == "escape" && last) {
            requireWords(a, 0, 0, "nothing");
            actions.push_back([](TrackedPopup& popup) { popup.escape(); });
            continue;
        }
        throw ScriptError(a.line, "\"menu-open\" expects indented \"hover TITLE\" lines, then one \"choose ITEM\" "
                                  "or \"escape\" line last, not \"" + a.verb + "\" here");
    }
    if (actions.empty())
        throw ScriptError(c.line, "\"menu-open\" expects indented lines: \"hover TITLE\", then \"choose ITEM\" or "
                                  "\"escape\"");
    openMenuTitle(c, t, std::move(actions));
}

void Session::openMenuTitle(const SessionCommand& c, std::int16_t t, std::vector<SessionDriver::PopupAction> actions)
{
    mcMenuBar& bar = container_.control().mcMenuBar1;
    mcMenuButton& button = bar.mcMenuButton1(t);
    Desktop::of(container_.ui()).moveCursorOnto(button.surface());
    container_.ui().loop().runModalFor([] { return false; }, pointingPause);
    driver_.answerNextPopups(std::move(actions));
    button.surface().mouseDown();
    bool opened = container_.ui().loop().runModalFor([&] { return !driver_.menuChoicePending(); }, waitLimit);
    if (!opened) {
        driver_.dropMenuChoice();
        throw ScriptError(c.line, "the " + bar.menuButton(t).mbName + " menu did not open");
    }
    settle();
}

std::shared_ptr<Element> Session::element(const SessionCommand& c, std::size_t first)
{
    const std::string& tag = c.words.at(first);
    std::size_t n = c.words.size() > first + 1 ? number(c, c.words[first + 1], "which element of the kind") : 1;
    ElementCollection found = container_.control().DHTMLSafe1.dom().all().tags(tag);
    if (n == 0 || static_cast<int>(n) > found.length())
        throw ScriptError(c.line, "the document has " + std::to_string(found.length()) + " " + upperCase(tag) +
                                      " element(s); expected a number from 1 to that");
    return found.item(static_cast<int>(n) - 1);
}

void Session::onSurface(const SessionCommand& c)
{
    ctlScriven2& editor = container_.control();
    DHTMLSafe& surface = editor.DHTMLSafe1;
    bool sourceView = container_.ui().state<EditorState>().viewMode == 1;
    if (c.verb == "type") {
        requireWords(c, 1, 99, "the text to type (in quotes to keep its blanks)");
        if (sourceView)
            editor.rtHTML.type(joined(c.words));
        else
            surface.typeText(joined(c.words));
    } else if (c.verb == "key") {
        static const std::vector<std::string> keys = {"enter", "shift-enter", "backspace", "delete"};
        if (c.words.size() != 1 || std::find(keys.begin(), keys.end(), c.words[0]) == keys.end())
            throw ScriptError(c.line, "\"key\" expects " + list(keys));
        const std::string& key = c.words[0];
        if (key == "enter" || key == "shift-enter")
            surface.pressEnter(key == "shift-enter");
        else if (key == "backspace")
            surface.pressBackspace();
        else
            surface.pressDelete();
    } else if (c.verb == "caret") {
        requireWords(c, 1, 3, "a position in the body's text, \"end\", or an element's tag name, which one (from 1) and "
                              "\"start\" or \"end\"");
        if (c.words.size() == 1 && c.words[0] == "end")
            surface.placeCaret(surface.dom().bodyText().length());
        else if (c.words.size() == 1)
            surface.placeCaret(number(c, c.words[0], "a position in the body's text, or \"end\""));
        else {
            requireWords(c, 3, 3, "an element's tag name, which one (from 1) and \"start\" or \"end\"");
            if (c.words[2] != "start" && c.words[2] != "end")
                throw ScriptError(c.line, "\"caret\" expects \"start\" or \"end\" of the element, not \"" +
                                              c.words[2] + "\"");
            surface.placeCaretIn(*element(c, 0), c.words[2] == "end");
        }
    } else if (c.verb == "select") {
        requireWords(c, 2, 2,
                     "the anchor and the focus, positions in the body's text (in the source's in the HTML view)");
        std::size_t anchor = number(c, c.words[0], "the anchor");
        std::size_t focus = number(c, c.words[1], "the focus");
        if (sourceView)
            editor.rtHTML.select(anchor, focus);
        else
            surface.selectText(anchor, focus);
    } else if (c.verb == "right-click") {
        requireWords(c, 0, 2, "nothing, or an element's tag name and which one of them (from 1)");
        if (!c.words.empty()) {
            std::shared_ptr<Element> target = element(c, 0);
            if (target->is("IMG") || target->is("TABLE") || target->is("HR"))
                surface.selectControl(target);
            else
                surface.placeCaretIn(*target);
        }
        surface.rightClick();
    } else {
        requireWords(c, 1, 2, "\"at\" and a position in the body's text, or an element's tag name and which one (from 1)");
        bool twice = c.verb == "double-click";
        if (c.words[0] == "at") {
            requireWords(c, 2, 2, "\"at\" and a position in the body's text");
            std::size_t at = number(c, c.words[1], "a position in the body's text");
            twice ? surface.doubleClickAt(at) : surface.clickAt(at);
        } else {
            std::shared_ptr<Element> target = element(c, 0);
            twice ? surface.doubleClickElement(*target) : surface.clickElement(*target);
        }
    }
    settle();
}

void Session::switchView(const SessionCommand& c)
{
    requireWords(c, 1, 1, "\"wysiwyg\" or \"html\"");
    Tabs& tabs = container_.control().TabStrip1.tabs();
    for (int i = 1; i <= tabs.count(); ++i) {
        Tab& tab = tabs.item(i);
        if (equalsIgnoringCase(tab.key(), c.words[0])) {
            if (!container_.control().TabStrip1.usable())
                throw ScriptError(c.line, "the view tabs cannot be used now (the editor is busy or not started)");
            tab.click();
            settle();
            return;
        }
    }
    throw ScriptError(c.line, "\"view\" expects \"wysiwyg\" or \"html\", not \"" + c.words[0] + "\"");
}

void Session::clickToolbarButton(const SessionCommand& c)
{
    requireWords(c, 1, 1, "a toolbar button's key");
    std::vector<std::string> keys;
    for (ToolbarStrip* strip : toolbarsOf(container_.control())) {
        ToolbarButtons& buttons = strip->getTlbr().buttons();
        for (int i = 1; i <= buttons.count(); ++i) {
            ToolbarButton& button = buttons.item(i);
            if (button.key().empty())
                continue;
            keys.push_back(button.key());
            if (!equalsIgnoringCase(button.key(), c.words[0]))
                continue;
            button.click();
            settle();
            return;
        }
    }
    throw ScriptError(c.line, "no toolbar has a button \"" + c.words[0] + "\"; expected " + list(keys));
}

void Session::pickInFontSelector(const SessionCommand& c)
{
    requireWords(c, 2, 2, "\"format\", \"font\" or \"size\" and the entry to pick");
    ctlFontSelector& selector = container_.control().ctlFontSelector1;
    const std::string& which = c.words[0];
    ComboBox* box = which == "format" ? &selector.cboFontStyle
                    : which == "font" ? &selector.cboFont
                    : which == "size" ? &selector.cboFontSize
                                      : nullptr;
    if (!box)
        throw ScriptError(c.line, "\"font\" expects \"format\", \"font\" or \"size\", not \"" + which + "\"");
    box->pick(c.words[1]);
    settle();
}

void Session::answer(const SessionCommand& c)
{
    static const std::vector<std::string> kinds = {"message-box", "message-window", "file", "colour", "popup", "form"};
    if (c.words.empty() || std::find(kinds.begin(), kinds.end(), c.words[0]) == kinds.end())
        throw ScriptError(c.line, "\"answer\" expects one of " + list(kinds));
    const std::string& kind = c.words[0];
    ScriptedUserDriver& answers = driver_.answers();
    if (kind != "form" && !c.steps.empty())
        throw ScriptError(c.steps.front().line, "only \"answer form NAME\" takes indented lines");
    if (kind == "message-box") {
        requireWords(c, 2, 3, "\"message-box\", a button and, when it matters, the box's title");
        answers.answerMessageBox(messageBoxButton(c, c.words[1]), c.words.size() > 2 ? c.words[2] : "");
    } else if (kind == "message-window") {
        requireWords(c, 1, 1, "nothing after \"message-window\"");
        answers.form("frmMessageWindow").click("cmdOK");
    } else if (kind == "file") {
        requireWords(c, 2, 3, "\"file\", a path or \"cancel\" and, when it matters, the dialog's title");
        std::string title = c.words.size() > 2 ? c.words[2] : "";
        if (c.words[1] == "cancel")
            answers.cancelFileDialog(title);
        else
            answers.chooseFile(c.words[1], title);
    } else if (kind == "colour") {
        requireWords(c, 2, 2, "\"colour\" and #RRGGBB or \"cancel\"");
        if (c.words[1] == "cancel")
            answers.cancelColorDialog();
        else
            answers.chooseColor(colourValue(c, c.words[1]));
    } else if (kind == "popup") {
        requireWords(c, 2, 6, "\"popup\" and the captions leading to the entry, or \"escape\"");
        if (c.words.size() == 2 && c.words[1] == "escape")
            answers.escapePopup();
        else
            answers.choosePopup(std::vector<std::string>(c.words.begin() + 1, c.words.end()));
    } else {
        requireWords(c, 2, 2, "\"form\" and the form's name, then its actions on indented lines");
        answerForm(c, answers.form(c.words[1]));
    }
}

void Session::answerForm(const SessionCommand& c, ScriptedUserDriver::Step& step)
{
    static const std::vector<std::string> actions = {"type", "click", "double-click", "pick",  "tick",
                                                     "tab",  "button", "close-box",   "wait-enabled", "wait-entries", "wait"};
    for (const SessionCommand& a : c.steps) {
        auto need = [&](std::size_t count, const std::string& usage) {
            if (a.words.size() != count)
                throw ScriptError(a.line, "\"" + a.verb + "\" in a form expects " + usage);
        };
        if (a.verb == "type") {
            need(2, "a control's name and the text");
            step.type(a.words[0], a.words[1]);
        } else if (a.verb == "click") {
            need(1, "a control's name");
            step.click(a.words[0]);
        } else if (a.verb == "double-click") {
            need(1, "a control's name");
            step.doubleClick(a.words[0]);
        } else if (a.verb == "pick") {
            need(2, "a list's name and its entry (or #N for the entry at index N)");
            if (a.words[1].size() > 1 && a.words[1][0] == '#')
                step.pick(a.words[0], static_cast<int>(number(a, a.words[1].substr(1), "an index")));
            else
                step.pick(a.words[0], a.words[1]);
        } else if (a.verb == "tick") {
            need(2, "a check box's name and \"on\" or \"off\"");
            if (a.words[1] != "on" && a.words[1] != "off")
                throw ScriptError(a.line, "\"tick\" expects \"on\" or \"off\", not \"" + a.words[1] + "\"");
            step.tick(a.words[0], a.words[1] == "on");
        } else if (a.verb == "tab") {
            need(2, "a tab strip's name and a tab's caption");
            step.clickTab(a.words[0], a.words[1]);
        } else if (a.verb == "button") {
            need(2, "a toolbar's name and a button's key");
            step.clickButton(a.words[0], a.words[1]);
        } else if (a.verb == "wait") {
            if (a.words.size() != 1 || a.words[0] != "replies")
                throw ScriptError(a.line, "\"wait\" in a form expects \"replies\"");
            step.waitUntil("the server's replies", [this] { return printer_.connectionsUnderWay() == 0; });
        } else if (a.verb == "close-box") {
            need(0, "nothing");
            step.closeBox();
        } else if (a.verb == "wait-enabled" || a.verb == "wait-entries") {
            need(1, a.verb == "wait-enabled" ? "a control's name" : "a list's name");
            std::string name = a.words[0];
            bool entries = a.verb == "wait-entries";
            auto form = std::make_shared<Form*>(nullptr);
            step.then("note the form", [form](ModalThing& thing) { *form = dynamic_cast<Form*>(&thing); });
            step.waitUntil(name + (entries ? " to have entries" : " to be enabled"), [form, name, entries] {
                const Control* control = *form ? (*form)->find(name) : nullptr;
                if (!entries)
                    return control && control->usable();
                const auto* list = dynamic_cast<const ListControl*>(control);
                return list && list->listCount() > 0;
            });
        } else {
            throw ScriptError(a.line, "unknown form action \"" + a.verb + "\"; expected " + list(actions));
        }
    }
}

void Session::actOnPanel(const SessionCommand& c)
{
    requireWords(c, 0, 0, "nothing, then its actions on indented lines");
    if (c.steps.empty())
        throw ScriptError(c.line, "\"panel\" expects its actions on indented lines: \"type\", \"click\", \"pick\" or "
                                  "\"tick\"");
    ctlScriven2& editor = container_.control();
    PanelControl* panel = openPanel(editor);
    if (!panel)
        throw ScriptError(c.line, "no property panel is open");
    for (const SessionCommand& a : c.steps) {
        auto need = [&](std::size_t count, const std::string& usage) {
            if (a.words.size() != count)
                throw ScriptError(a.line, "\"" + a.verb + "\" in a panel expects " + usage);
        };
        // The field the person goes to: of a colour field, its text box, or its button for a click. Leaving
        // the last one writes its value, and the panel fills its fields anew from the element before the
        // person acts on the next.
        auto field = [&]() -> Control& {
            Control* found = panel->surface().find(a.words[0]);
            if (!found)
                throw ScriptError(a.line, "the panel " + panel->surface().name() + " has no field \"" + a.words[0] + "\"");
            Control* colourPart = found->find(a.verb == "click" ? "ctlImageButton1" : "txtColor");
            Control& target = colourPart ? *colourPart : *found;
            if (target.takesFocus() && target.usable())
                target.setFocus();
            settle();
            return target;
        };
        try {
            if (a.verb == "type") {
                need(2, "a field's name and the text");
                Control& target = field();
                auto* combo = dynamic_cast<ComboBox*>(&target);
                auto* box = dynamic_cast<EditText*>(&target);
                if (!combo && !box)
                    throw ScriptError(a.line, "the field \"" + a.words[0] + "\" is not a text box");
                if (combo)
                    combo->type(a.words[1]);
                if (box)
                    box->retype(a.words[1]);
            } else if (a.verb == "click") {
                need(1, "a field's name");
                field().click();
            } else if (a.verb == "pick") {
                need(2, "a list's name and its entry");
                auto* list = dynamic_cast<ListControl*>(&field());
                if (!list)
                    throw ScriptError(a.line, "the field \"" + a.words[0] + "\" is not a list");
                list->pick(a.words[1]);
            } else if (a.verb == "tick") {
                need(2, "a check box's name and \"on\" or \"off\"");
                auto* box = dynamic_cast<CheckBox*>(&field());
                if (!box)
                    throw ScriptError(a.line, "the field \"" + a.words[0] + "\" is not a check box");
                if (a.words[1] != "on" && a.words[1] != "off")
                    throw ScriptError(a.line, "\"tick\" expects \"on\" or \"off\", not \"" + a.words[1] + "\"");
                if ((box->value() == CheckBox::vbChecked) != (a.words[1] == "on"))
                    box->click();
            } else {
                throw ScriptError(a.line, "unknown panel action \"" + a.verb + "\"; expected \"type\", \"click\", "
                                          "\"pick\" or \"tick\"");
            }
        } catch (const UserDriverError& e) {
            throw ScriptError(a.line, e.what());
        }
        settle();
    }
    // A field writes its value when it loses the focus: the person goes back to the document.
    editor.DHTMLSafe1.setFocus();
    settle();
}

void Session::wait(const SessionCommand& c)
{
    requireWords(c, 1, 1, "\"loaded\", \"replies\" or a number of seconds");
    const std::string& what = c.words[0];
    if (what == "loaded") {
        std::size_t wanted = ++loadedWaitedFor_;
        ControlSite& site = container_.site();
        waitUntil(c, "Loaded", [&] {
            std::size_t raised = 0;
            for (const auto& e : site.raisedEvents())
                raised += e.name == "Loaded";
            return raised >= wanted;
        });
        return;
    }
    if (what == "replies") {
        const EditorState& state = container_.ui().state<EditorState>();
        DHTMLSafe& surface = container_.control().DHTMLSafe1;
        waitUntil(c, "the server's replies", [&] {
            return printer_.connectionsUnderWay() == 0 && !state.httpBusy && !surface.busy();
        });
        settle();
        return;
    }
    std::optional<double> seconds = parseNumber(what);
    if (!seconds || *seconds < 0 || *seconds > 3600)
        throw ScriptError(c.line, "\"wait\" expects \"loaded\", \"replies\" or a number of seconds up to 3600, not \"" +
                                      what + "\"");
    container_.ui().loop().runModalFor([] { return false; }, static_cast<Millis>(*seconds * 1000));
}

void Session::print(const SessionCommand& c)
{
    static const std::vector<std::string> subjects = {"body", "menus", "toolbars", "layout", "panel", "log"};
    if (c.words.size() != 1 || std::find(subjects.begin(), subjects.end(), c.words[0]) == subjects.end())
        throw ScriptError(c.line, "\"print\" expects " + list(subjects));
    const std::string& subject = c.words[0];
    if (subject == "body") {
        try {
            raisingOutOfMemory([&] { printer_.block("body:", container_.control().getBodyHTML().toText()); });
        } catch (const RuntimeError& e) {
            printer_.line("body: error " + std::to_string(e.number()) + " " + e.description());
        }
    }
    else if (subject == "menus")
        printer_.block("menus:", menusText(container_.control().mcMenuBar1));
    else if (subject == "toolbars")
        printer_.block("toolbars:", toolbarsText(container_.control()));
    else if (subject == "layout")
        printer_.block("layout:", layoutText(container_.control().window()));
    else if (subject == "panel" && !openPanel(container_.control()))
        printer_.line("panel: none");
    else if (subject == "panel")
        printer_.block("panel:", panelText(container_.control()));
    else
        printer_.block("log:", debugLogText(container_.ui()));
}

} // namespace scriven

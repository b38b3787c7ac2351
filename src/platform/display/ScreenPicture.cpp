#include "platform/display/ScreenPicture.h"

#include <algorithm>
#include <unordered_set>

#include "platform/editing/DHTMLSafe.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebBrowser.h"

namespace scriven {

using nlohmann::json;

namespace {

constexpr int twips = Screen::twipsPerPixelX();

int pixels(int t) { return t / twips; }

std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string base64(std::string_view bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += digits[(v >> shift) & 63];
    }
    if (std::size_t rest = bytes.size() - i) {
        unsigned v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0u);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += rest == 2 ? digits[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string dataAddress(const Picture& picture)
{
    std::string address = picture.kind == Picture::Kind::Gif    ? "data:image/gif;base64,"
                          : picture.kind == Picture::Kind::Jpeg ? "data:image/jpeg;base64,"
                                                                : "data:image/png;base64,";
    address += base64(*picture.bytes);
    return address;
}

json entries(const std::vector<PopupEntry>& list)
{
    json out = json::array();
    for (const PopupEntry& e : list) {
        json entry{{"id", e.id}, {"cap", e.caption}};
        if (!e.shortcut.empty())
            entry["sc"] = e.shortcut;
        if (e.grayed)
            entry["gray"] = true;
        if (e.checked)
            entry["chk"] = true;
        if (e.separator)
            entry["sep"] = true;
        if (e.opensSubmenu)
            entry["sub"] = entries(e.submenu);
        out.push_back(std::move(entry));
    }
    return out;
}

const char* buttonCaption(int result)
{
    switch (result) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "Abort";
    case vbRetry: return "Retry";
    case vbIgnore: return "Ignore";
    case vbYes: return "Yes";
    default: return "No";
    }
}

} // namespace

std::string cssColour(OleColor colour)
{
    if (colour & 0x80000000u) {
        switch (colour & 0xFF) {
        case 0x05: return "#ffffff"; // window
        case 0x08: return "#000000"; // window text
        case 0x0C: return "#ababab"; // application workspace
        case 0x0D: return "#0078d7"; // highlight
        case 0x0E: return "#ffffff"; // highlight text
        case 0x0F: return "#f0f0f0"; // button face
        case 0x10: return "#a0a0a0"; // button shadow
        case 0x11: return "#6d6d6d"; // gray text
        case 0x12: return "#000000"; // button text
        case 0x14: return "#ffffff"; // 3D highlight
        case 0x15: return "#696969"; // 3D dark shadow
        case 0x16: return "#e3e3e3"; // 3D light
        case 0x17: return "#000000"; // tool tip text
        case 0x18: return "#ffffe1"; // tool tip background
        default: return "#c0c0c0";
        }
    }
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

struct ScreenPicture::Walk {
    json records = json::array();
    json docs = json::object();
    std::unordered_set<std::uint64_t> seen;
    json pictures = json::object();
    std::unordered_set<const std::string*> picturesSeen;
    bool whole = false;
};

ScreenPicture::ScreenPicture(UiThread& ui) : ui_(ui) {}
ScreenPicture::~ScreenPicture() = default;

Control* ScreenPicture::control(std::uint64_t id) const
{
    auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

std::uint64_t ScreenPicture::idOf(const Control& control) const
{
    auto found = ids_.find(&control);
    return found == ids_.end() ? 0 : found->second;
}

DocumentPicture* ScreenPicture::document(std::uint64_t surfaceId) const
{
    auto found = documents_.find(surfaceId);
    return found == documents_.end() ? nullptr : found->second.get();
}

void ScreenPicture::popModal(ModalThing& thing)
{
    for (auto at = modal_.begin(); at != modal_.end(); ++at) {
        if (*at == &thing) {
            modal_.erase(at);
            return;
        }
    }
}

json ScreenPicture::record(Control& control, std::uint64_t id, std::uint64_t parent, int z)
{
    RECT screen = control.screenRect();
    json r{{"i", id},
           {"p", parent},
           {"z", z},
           {"n", control.name()},
           {"x", parent ? pixels(control.left()) : screen.left},
           {"y", parent ? pixels(control.top()) : screen.top},
           {"w", pixels(control.width())},
           {"h", pixels(control.height())},
           {"v", control.visible()},
           {"e", control.enabled()},
           {"bc", cssColour(control.backColor())},
           {"fc", cssColour(control.foreColor())}};
    if (control.index() >= 0)
        r["ix"] = control.index();
    if (control.hasFocus())
        r["f"] = true;
    const Font& font = control.font();
    r["font"] = json{{"n", font.name}, {"s", font.size}, {"b", font.bold}, {"it", font.italic}, {"u", font.underline}};
    if (!control.toolTipText().empty())
        r["tip"] = control.toolTipText();

    if (auto* form = dynamic_cast<Form*>(&control)) {
        r["k"] = "form";
        r["cap"] = form->caption();
        r["modal"] = form->modal();
    } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        r["k"] = "button";
        r["cap"] = button->caption();
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        r["k"] = "check";
        r["cap"] = check->caption();
        r["val"] = check->value();
    } else if (auto* label = dynamic_cast<Label*>(&control)) {
        r["k"] = "label";
        r["cap"] = label->caption();
    } else if (auto* frame = dynamic_cast<Frame*>(&control)) {
        r["k"] = "frame";
        r["cap"] = frame->caption();
    } else if (auto* text = dynamic_cast<EditText*>(&control)) {
        // The text itself joins the record in walk(), only when it changed.
        r["k"] = "text";
        r["ss"] = text->selStart();
        r["sl"] = text->selLength();
        r["ml"] = text->multiLine();
        r["lk"] = text->locked();
    } else if (auto* list = dynamic_cast<ListControl*>(&control)) {
        auto* combo = dynamic_cast<ComboBox*>(list);
        r["k"] = combo ? "combo" : "list";
        json items = json::array();
        for (int i = 0; i < list->listCount(); ++i)
            items.push_back(list->list(i));
        r["items"] = std::move(items);
        r["li"] = list->listIndex();
        r["text"] = list->text();
        if (combo) {
            r["style"] = static_cast<int>(combo->style());
            r["ss"] = combo->fieldSelStart();
            r["sl"] = combo->fieldSelLength();
        }
    } else if (auto* toolbar = dynamic_cast<Toolbar*>(&control)) {
        r["k"] = "toolbar";
        json buttons = json::array();
        const ToolbarButtons& all = toolbar->buttons();
        for (int i = 1; i <= all.count(); ++i) {
            const ToolbarButton& b = all.item(i);
            if (!b.visible())
                continue;
            buttons.push_back(json{{"ix", i},
                                   {"key", b.key()},
                                   {"cap", b.caption()},
                                   {"tip", b.toolTipText()},
                                   {"style", static_cast<int>(b.style())},
                                   {"pressed", b.value() == ToolbarButton::tbrPressed},
                                   {"e", b.enabled()},
                                   {"x", pixels(b.left())},
                                   {"w", pixels(b.width())}});
        }
        r["buttons"] = std::move(buttons);
        r["bh"] = pixels(toolbar->buttonHeight());
    } else if (auto* strip = dynamic_cast<TabStrip*>(&control)) {
        r["k"] = "tabs";
        json tabs = json::array();
        const Tabs& all = strip->tabs();
        for (int i = 1; i <= all.count(); ++i) {
            const Tab& t = all.item(i);
            // A tab's place is in the strip's container; the view draws it in the strip.
            tabs.push_back(json{{"ix", i},
                                {"key", t.key()},
                                {"cap", t.caption()},
                                {"tip", t.toolTipText()},
                                {"sel", t.selected()},
                                {"x", pixels(t.left() - strip->left())},
                                {"y", pixels(t.top() - strip->top())},
                                {"w", pixels(t.width())},
                                {"h", pixels(t.height())}});
        }
        r["tabs"] = std::move(tabs);
        r["bottom"] = strip->placement() == TabStrip::tabPlacementBottom;
    } else if (auto* bar = dynamic_cast<ProgressBar*>(&control)) {
        r["k"] = "progress";
        r["val"] = bar->value();
        r["min"] = bar->min();
        r["max"] = bar->max();
    } else if (auto* line = dynamic_cast<Line*>(&control)) {
        r["k"] = "line";
        r["x1"] = pixels(line->x1());
        r["y1"] = pixels(line->y1());
        r["x2"] = pixels(line->x2());
        r["y2"] = pixels(line->y2());
        r["col"] = cssColour(line->borderColor());
    } else if (auto* picture = dynamic_cast<PictureControl*>(&control)) {
        r["k"] = "picture";
        r["has"] = picture->picture().has_value();
        auto* image = dynamic_cast<ImageBox*>(picture);
        r["stretch"] = image && image->stretch();
    } else if (auto* browser = dynamic_cast<WebBrowser*>(&control)) {
        r["k"] = "browser";
        r["url"] = browser->locationURL();
    } else if (dynamic_cast<DHTMLSafe*>(&control)) {
        r["k"] = "surface";
    } else {
        r["k"] = "window";
    }
    return r;
}

json ScreenPicture::surfaceRecord(DHTMLSafe& surface, std::uint64_t id, json& docs, bool whole)
{
    auto& doc = documents_[id];
    if (!doc) {
        doc = std::make_unique<DocumentPicture>(surface.domHandle());
        whole = true;
    }
    json written = whole ? doc->whole() : doc->changes();
    if (!written.is_null())
        docs[std::to_string(id)] = std::move(written);
    Selected& kept = selections_[id];
    const Document& dom = surface.dom();
    if (!whole && kept.changes == dom.changeCount() && kept.selectionChanges == dom.selectionChangeCount())
        return json{{"sel", kept.written}, {"borders", surface.showBorders()}, {"base", surface.baseURL()}};
    json sel;
    const Selection& selection = surface.dom().selection();
    if (selection.isControl()) {
        if (std::uint64_t node = doc->idOf(*selection.controls().front()))
            sel = json{{"ctl", node}};
    } else {
        std::optional<json> start = doc->viewPoint(selection.range().start);
        std::optional<json> end = doc->viewPoint(selection.range().end);
        // Backwards: the selection began at its end, which is where Shift and an arrow key extend from.
        if (start && end)
            sel = json{{"s", *start}, {"e", *end}, {"bw", selection.backwards()}};
    }
    kept = Selected{dom.changeCount(), dom.selectionChangeCount(), sel};
    return json{{"sel", sel}, {"borders", surface.showBorders()}, {"base", surface.baseURL()}};
}

std::uint64_t ScreenPicture::idFor(const Control& control)
{
    auto [at, fresh] = ids_.try_emplace(&control, 0);
    if (fresh) {
        at->second = ++lastId_;
        shown_[at->second].visible = control.visible();
    }
    Shown& shown = shown_[at->second];
    if (control.visible() && !shown.visible)
        shown.stamp = ++lastShown_;
    shown.visible = control.visible();
    return at->second;
}

void ScreenPicture::walk(Walk& w, Control& control, std::uint64_t parent, int z)
{
    std::uint64_t id = idFor(control);
    controls_[id] = &control;
    w.seen.insert(id);
    json r = record(control, id, parent, z);
    if (auto* picture = dynamic_cast<PictureControl*>(&control))
        notePicture(w, *picture, r);
    if (auto* surface = dynamic_cast<DHTMLSafe*>(&control))
        r["doc"] = surfaceRecord(*surface, id, w.docs, w.whole);
    std::string text = dumped(r);
    std::string& sent = sent_[id];
    // A text box's text can be a whole document (the HTML view's): it is compared by its count of changes
    // and written out only when it changed.
    auto* box = dynamic_cast<EditText*>(&control);
    bool textChanged = false;
    if (box) {
        auto [kept, fresh] = sentTexts_.try_emplace(id, box->textChanges());
        textChanged = fresh || kept->second != box->textChanges();
        kept->second = box->textChanges();
    }
    if (w.whole || sent != text || textChanged) {
        sent = std::move(text);
        if (box)
            r["text"] = box->text();
        w.records.push_back(std::move(r));
    }
    // What a hidden control holds is not drawn: its records wait, as last sent, until it shows again, so
    // that a turn costs the controls that can be seen (the panels that are not open hold most of them).
    if (!control.visible()) {
        keepUnseen(w, control);
        return;
    }
    std::vector<std::pair<Control*, std::uint64_t>> children;
    for (Control* child : control.children())
        children.emplace_back(child, shown_[idFor(*child)].stamp);
    std::vector<int> places(children.size());
    std::vector<std::size_t> order(children.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return children[a].second > children[b].second; });
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        places[order[rank]] = static_cast<int>(rank);
    for (std::size_t i = 0; i < children.size(); ++i)
        walk(w, *children[i].first, id, places[i]);
}

void ScreenPicture::notePicture(Walk& w, const PictureControl& control, json& record)
{
    const std::optional<Picture>& picture = control.picture();
    if (!picture || !picture->bytes)
        return;
    ShownPicture& shown = pictures_[picture->bytes.get()];
    if (shown.number == 0) {
        shown.bytes = picture->bytes;
        shown.number = ++lastPicture_;
    }
    w.picturesSeen.insert(picture->bytes.get());
    record["pic"] = shown.number;
    if (w.whole || !shown.sent) {
        w.pictures[std::to_string(shown.number)] = dataAddress(*picture);
        shown.sent = true;
    }
}

void ScreenPicture::keepUnseen(Walk& w, const Control& control)
{
    std::vector<const Control*> pending(control.children().begin(), control.children().end());
    while (!pending.empty()) {
        const Control* next = pending.back();
        pending.pop_back();
        auto known = ids_.find(next);
        if (known == ids_.end())
            continue;
        w.seen.insert(known->second);
        pending.insert(pending.end(), next->children().begin(), next->children().end());
    }
}

json ScreenPicture::modalRecords() const
{
    json out = json::array();
    for (ModalThing* thing : modal_) {
        if (auto* popup = dynamic_cast<TrackedPopup*>(thing)) {
            out.push_back(json{{"kind", "popup"},
                               {"x", popup->position().x},
                               {"y", popup->position().y},
                               {"entries", entries(popup->entries())}});
        } else if (auto* box = dynamic_cast<MessageBox*>(thing)) {
            json buttons = json::array();
            for (int result : box->buttons())
                buttons.push_back(json{{"r", result}, {"cap", buttonCaption(result)}});
            out.push_back(json{{"kind", "msgbox"}, {"title", box->title()}, {"prompt", box->prompt()},
                               {"buttons", std::move(buttons)}});
        } else if (auto* dialog = dynamic_cast<CommonDialog*>(thing)) {
            bool colour = dialog->showing() == CommonDialog::Showing::Color;
            json filters = json::array();
            for (const auto& [description, pattern] : dialog->filters())
                filters.push_back(json::array({description, pattern}));
            out.push_back(json{{"kind", colour ? "colour" : "file"},
                               {"title", dialog->modalName()},
                               {"save", dialog->showing() == CommonDialog::Showing::Save},
                               {"file", dialog->fileName()},
                               {"filters", std::move(filters)},
                               {"fi", dialog->filterIndex()},
                               {"color", cssColour(dialog->color() & 0xFFFFFF)}});
        } else if (auto* form = dynamic_cast<Form*>(thing)) {
            out.push_back(json{{"kind", "form"}, {"i", idOf(*form)}});
        } else {
            out.push_back(json{{"kind", std::string(thing->modalKind())}, {"title", thing->modalName()}});
        }
    }
    return out;
}

json ScreenPicture::build(bool whole)
{
    Walk w;
    w.whole = whole;
    json top = json::array();
    Desktop& desktop = Desktop::of(ui_);
    // The list may change under a handler, so it is copied.
    std::vector<Control*> windows = desktop.topLevels();
    int place = 0;
    for (Control* window : windows) {
        if (!window->visible())
            continue;
        walk(w, *window, 0, place++);
        top.push_back(idOf(*window));
    }
    std::erase_if(pictures_, [&](const auto& entry) { return !w.picturesSeen.count(entry.first); });
    json gone = json::array();
    for (auto at = controls_.begin(); at != controls_.end();) {
        if (w.seen.count(at->first)) {
            ++at;
            continue;
        }
        gone.push_back(at->first);
        ids_.erase(at->second);
        sent_.erase(at->first);
        sentTexts_.erase(at->first);
        shown_.erase(at->first);
        documents_.erase(at->first);
        selections_.erase(at->first);
        at = controls_.erase(at);
    }
    json modal = modalRecords();
    std::string topText = dumped(top);
    std::string modalText = dumped(modal);
    json message{{"type", whole ? "whole" : "change"}};
    if (!w.docs.empty())
        message["docs"] = std::move(w.docs);
    if (!w.pictures.empty())
        message["pictures"] = std::move(w.pictures);
    if (whole || !w.records.empty())
        message["controls"] = std::move(w.records);
    if (!gone.empty())
        message["gone"] = std::move(gone);
    if (whole || topText != sentTop_)
        message["top"] = std::move(top);
    if (whole || modalText != sentModal_)
        message["modal"] = std::move(modal);
    sentTop_ = std::move(topText);
    sentModal_ = std::move(modalText);
    if (!whole && message.size() == 1)
        return json();
    return message;
}

json ScreenPicture::whole() { return build(true); }
json ScreenPicture::changes() { return build(false); }

} // namespace scriven

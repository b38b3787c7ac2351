#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/DocumentPicture.h"
#include "platform/ui/Control.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

class DHTMLSafe;
class PictureControl;

// What a person sees on the screen of one thread, as data for the view: every window and control in
// z-order with its geometry in pixels and what its kind shows, the modal things open, and each editing
// surface's document. `whole` describes everything; `changes` only what differs from the last look, so that
// a view that was given the whole and every change since holds the same picture.
//
// Siblings stack in the order they were made, the first in front, except that one shown again after it was
// hidden comes in front of those that were not, the latest the frontmost.
//
// A control is {"i": id, "p": parent id (0 for a window on the screen), "z": place among its siblings (0 in
// front), "k": kind, "n": name, "x", "y", "w", "h", "v": shown, "e": enabled, ...}; see ScreenPicture.cpp for what
// each kind adds. Ids stay the same for a control's life.
class ScreenPicture {
public:
    explicit ScreenPicture(UiThread& ui);
    ~ScreenPicture();
    ScreenPicture(const ScreenPicture&) = delete;
    ScreenPicture& operator=(const ScreenPicture&) = delete;

    // {"type": "whole", "controls": [...], "top": [ids, the frontmost last], "modal": [...], "docs": {id: ...}}.
    nlohmann::json whole();
    // {"type": "change", ...} with only the members that changed ("gone": the ids of controls that went),
    // or null when nothing did.
    nlohmann::json changes();

    // The control with that id in the last picture, nullptr when there is none (or it has gone since).
    Control* control(std::uint64_t id) const;
    std::uint64_t idOf(const Control& control) const;
    // The document picture of a surface with that id, nullptr when the id is not a surface's.
    DocumentPicture* document(std::uint64_t surfaceId) const;

    // The modal things open, innermost last, as the interactive driver tracks them.
    void pushModal(ModalThing& thing) { modal_.push_back(&thing); }
    void popModal(ModalThing& thing);
    ModalThing* innermostModal() const { return modal_.empty() ? nullptr : modal_.back(); }
    std::size_t modalDepth() const { return modal_.size(); }

private:
    struct Walk;
    void walk(Walk& walk, Control& control, std::uint64_t parent, int z);
    std::uint64_t idFor(const Control& control);
    // The controls under a hidden one that the view has had stay known, without records made for them.
    void keepUnseen(Walk& walk, const Control& control);
    nlohmann::json record(Control& control, std::uint64_t id, std::uint64_t parent, int z);
    nlohmann::json surfaceRecord(DHTMLSafe& surface, std::uint64_t id, nlohmann::json& docs, bool whole);
    nlohmann::json modalRecords() const;
    nlohmann::json build(bool whole);
    // Names the picture a picture box or image box shows by a number of its own; its bytes go out once.
    void notePicture(Walk& walk, const PictureControl& control, nlohmann::json& record);

    UiThread& ui_;
    std::unordered_map<const Control*, std::uint64_t> ids_;
    std::unordered_map<std::uint64_t, Control*> controls_;
    std::unordered_map<std::uint64_t, std::string> sent_;
    // Each text box's count of text changes when its record last went out.
    std::unordered_map<std::uint64_t, std::uint64_t> sentTexts_;
    // When each control was last seen to become visible again (0: never), and whether it is visible now.
    struct Shown {
        std::uint64_t stamp = 0;
        bool visible = false;
    };
    std::unordered_map<std::uint64_t, Shown> shown_;
    std::uint64_t lastShown_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<DocumentPicture>> documents_;
    // A surface's selection as last written, with the document's change counts it was found at.
    struct Selected {
        std::uint64_t changes = 0;
        std::uint64_t selectionChanges = 0;
        nlohmann::json written;
    };
    std::unordered_map<std::uint64_t, Selected> selections_;
    // The pictures shown, by their bytes: the number the picture has on the screen, and whether the view has
    // had its bytes.
    struct ShownPicture {
        std::shared_ptr<const std::string> bytes;
        std::uint64_t number = 0;
        bool sent = false;
    };
    std::unordered_map<const std::string*, ShownPicture> pictures_;
    std::uint64_t lastPicture_ = 0;
    std::uint64_t lastId_ = 0;
    std::string sentTop_;
    std::string sentModal_;
    std::vector<ModalThing*> modal_;
};

// A colour as CSS writes it ("#rrggbb"); the system colours as a usual desktop shows them.
std::string cssColour(OleColor colour);

} // namespace scriven

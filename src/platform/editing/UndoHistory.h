#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/dom/Points.h"
#include "platform/dom/TreeChange.h"

namespace scriven {

// The selection as a step keeps it: its points, or the element selected as a control. The points are
// valid in the tree as it was then, which is the tree that undo or redo gives back.
struct SelectionState {
    PointRange range;
    bool backwards = false;
    std::shared_ptr<Element> control;
};

bool sameSelection(const SelectionState& a, const SelectionState& b);

// What a step is made of: a run of typed characters, a run of Backspace or Delete, or anything else.
enum class StepKind : std::uint8_t { Change, Typing, Deleting };

// Undo and redo of the surface, one step per action of a person. A step keeps the changes of the body's
// tree that the action made (TreeChange), whoever's code made them, and the selection before and after it.
// The history hears of every change of the body through the document; a change joins the step of the
// person's action it was made in, so the system's own writes while it handles that action (and while it
// reacts to the display change that follows) belong to that step. A change made in the action of an undo
// or a redo belongs to that step too, on the side it was taken to. A change with no action to belong to
// cannot be taken back, so it ends the history; so does writing the body's whole content anew through its
// `innerHTML` from outside the commands, which is a new document. A new step drops what could be redone;
// beyond `limit` the oldest steps go.
class UndoHistory final : public TreeChangeRecorder {
public:
    // `personActions` counts the actions a person has taken (0 while none has); `selection` reads the
    // document's selection.
    UndoHistory(Document& document, std::function<std::uint64_t()> personActions,
                std::function<SelectionState()> selection, std::size_t limit = 100);
    ~UndoHistory() override;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // A command of the surface begins: its changes make a step of their own, or join the step that the
    // system's writes made in the same action of a person, or the run of typing that it goes on (with no
    // other action since and the selection where that run left it).
    void beginCommand(StepKind kind, const SelectionState& before);
    // The command is done; the selection it leaves is the step's selection after. A command that changed
    // nothing makes no step.
    void endCommand(const SelectionState& after);
    // The command failed: its changes are taken back, and it makes no step.
    void abandonCommand();
    // The changes of the running command so far.
    std::vector<const TreeChange*> commandChanges() const;

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Takes back the last step, or makes the last step taken back again; the selection to restore.
    std::optional<SelectionState> undo();
    std::optional<SelectionState> redo();
    // A new document: nothing to undo or redo.
    void clear();
    // True while the latest step was made outside the surface's commands in the latest action of a
    // person: the selection is then the step's selection after, which `noteSelection` keeps.
    bool followsSelection() const;
    void noteSelection(const SelectionState& after);

    void willChange() override;
    void changed(TreeChange change) override;
    void bodyWritten() override;

private:
    struct Step {
        std::vector<TreeChange> changes;
        SelectionState before;
        SelectionState after;
        StepKind kind = StepKind::Change;
        std::uint64_t action = 0;
        // Begun by a change outside the surface's commands: its selection after is the latest one.
        bool external = false;
    };
    enum class Last : std::uint8_t { Nothing, Step, Undo, Redo };
    // Where the next change goes.
    enum class Into : std::uint8_t { Nowhere, Pending, LastStep, Undone };
    void open(StepKind kind, std::uint64_t action, const SelectionState& before);
    Step* lastStep() { return undo_.empty() ? nullptr : &undo_.back(); }

    Document& document_;
    std::function<std::uint64_t()> personActions_;
    std::function<SelectionState()> selection_;
    std::size_t limit_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    // What could be redone before the running command made its step, given back should the command fail.
    std::deque<Step> dropped_;
    // A step begun that has no change yet; it becomes the last step with its first change.
    std::optional<Step> pending_;
    Into into_ = Into::Nowhere;
    Last last_ = Last::Nothing;
    std::uint64_t lastAction_ = 0;
    bool inCommand_ = false;
    // Where the running command's changes begin in the step they go into.
    std::size_t commandStart_ = 0;
};

} // namespace scriven

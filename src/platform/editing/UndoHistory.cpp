#include "platform/editing/UndoHistory.h"

#include <utility>

#include "platform/dom/NodePlaces.h"

namespace scriven {

namespace {

bool inTree(const DomPoint& point) { return point.container && point.container->ownerDocument(); }

bool samePoint(const DomPoint& a, const DomPoint& b)
{
    if (same(a, b))
        return true;
    return inTree(a) && inTree(b) && a.container->ownerDocument() == b.container->ownerDocument() && samePlace(a, b);
}

// A change seen from the other side: what put children in takes them out.
void invert(TreeChange& change)
{
    if (change.kind == TreeChange::Kind::Inserted)
        change.kind = TreeChange::Kind::Removed;
    else if (change.kind == TreeChange::Kind::Removed)
        change.kind = TreeChange::Kind::Inserted;
}

} // namespace

bool sameSelection(const SelectionState& a, const SelectionState& b)
{
    if (a.control || b.control)
        return a.control == b.control;
    return a.backwards == b.backwards && samePoint(a.range.start, b.range.start) && samePoint(a.range.end, b.range.end);
}

UndoHistory::UndoHistory(Document& document, std::function<std::uint64_t()> personActions,
                         std::function<SelectionState()> selection, std::size_t limit)
    : document_(document), personActions_(std::move(personActions)), selection_(std::move(selection)), limit_(limit)
{
    document_.setChangeRecorder(this);
}

UndoHistory::~UndoHistory() { document_.setChangeRecorder(nullptr); }

void UndoHistory::open(StepKind kind, std::uint64_t action, const SelectionState& before)
{
    pending_ = Step{{}, before, before, kind, action, !inCommand_};
    into_ = Into::Pending;
}

void UndoHistory::beginCommand(StepKind kind, const SelectionState& before)
{
    std::uint64_t now = personActions_();
    inCommand_ = true;
    document_.recordDetachedChanges(true);
    Step* last = last_ == Last::Step ? lastStep() : nullptr;
    bool goesOn = last && kind != StepKind::Change && last->kind == kind && now == last->action + 1 &&
                  sameSelection(last->after, before);
    bool afterWrites = last && last->external && now != 0 && now == lastAction_;
    if (goesOn || afterWrites) {
        last->action = now;
        lastAction_ = now;
        into_ = Into::LastStep;
        commandStart_ = last->changes.size();
        return;
    }
    open(kind, now, before);
    commandStart_ = 0;
}

void UndoHistory::endCommand(const SelectionState& after)
{
    inCommand_ = false;
    document_.recordDetachedChanges(false);
    dropped_.clear();
    if (into_ == Into::Pending) {
        pending_.reset();
        into_ = Into::Nowhere;
        return;
    }
    if (Step* last = lastStep(); last && into_ == Into::LastStep)
        last->after = after;
}

void UndoHistory::abandonCommand()
{
    inCommand_ = false;
    document_.recordDetachedChanges(false);
    if (into_ == Into::Pending) {
        pending_.reset();
        into_ = Into::Nowhere;
        return;
    }
    Step* last = lastStep();
    if (!last || into_ != Into::LastStep)
        return;
    RememberingPlaces places; // a step may change one deep level after another
    for (std::size_t i = last->changes.size(); i > commandStart_; --i)
        document_.replay(last->changes[i - 1], false);
    last->changes.resize(commandStart_);
    if (last->changes.empty()) {
        undo_.pop_back();
        last_ = Last::Nothing;
        into_ = Into::Nowhere;
        if (!dropped_.empty())
            redo_ = std::move(dropped_);
    }
    dropped_.clear();
}

std::vector<const TreeChange*> UndoHistory::commandChanges() const
{
    std::vector<const TreeChange*> changes;
    if (!inCommand_ || into_ != Into::LastStep || undo_.empty())
        return changes;
    const auto& all = undo_.back().changes;
    for (std::size_t i = commandStart_; i < all.size(); ++i)
        changes.push_back(&all[i]);
    return changes;
}

std::optional<SelectionState> UndoHistory::undo()
{
    if (undo_.empty())
        return std::nullopt;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    RememberingPlaces places; // a step may change one deep level after another
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
        document_.replay(*it, false);
    redo_.push_back(std::move(step));
    last_ = Last::Undo;
    lastAction_ = personActions_();
    return redo_.back().before;
}

std::optional<SelectionState> UndoHistory::redo()
{
    if (redo_.empty())
        return std::nullopt;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    RememberingPlaces places; // a step may change one deep level after another
    for (auto& change : step.changes)
        document_.replay(change, true);
    undo_.push_back(std::move(step));
    last_ = Last::Redo;
    lastAction_ = personActions_();
    return undo_.back().after;
}

void UndoHistory::clear()
{
    undo_.clear();
    redo_.clear();
    dropped_.clear();
    pending_.reset();
    into_ = Into::Nowhere;
    last_ = Last::Nothing;
    lastAction_ = personActions_();
}

bool UndoHistory::followsSelection() const
{
    return !inCommand_ && last_ == Last::Step && !undo_.empty() && undo_.back().external &&
           lastAction_ == personActions_();
}

void UndoHistory::noteSelection(const SelectionState& after)
{
    if (followsSelection())
        undo_.back().after = after;
}

void UndoHistory::willChange()
{
    if (inCommand_)
        return;
    std::uint64_t now = personActions_();
    if (now != lastAction_) {
        if (!pending_ || pending_->action != now)
            open(StepKind::Change, now, selection_());
        return;
    }
    if (into_ == Into::Pending)
        return;
    switch (last_) {
    case Last::Step:
    case Last::Redo:
        into_ = Into::LastStep;
        break;
    case Last::Undo:
        into_ = Into::Undone;
        break;
    case Last::Nothing:
        into_ = Into::Nowhere;
        break;
    }
}

void UndoHistory::bodyWritten()
{
    // From outside the commands (the HTML view writes what is typed there), it is a new document.
    if (!inCommand_)
        clear();
}

void UndoHistory::changed(TreeChange change)
{
    switch (into_) {
    case Into::Nowhere:
        // Nothing this change belongs to: the steps could no longer give back the tree exactly.
        undo_.clear();
        redo_.clear();
        last_ = Last::Nothing;
        return;
    case Into::Pending:
        undo_.push_back(std::move(*pending_));
        pending_.reset();
        if (inCommand_)
            dropped_ = std::move(redo_);
        redo_.clear();
        if (undo_.size() > limit_)
            undo_.pop_front();
        into_ = Into::LastStep;
        last_ = Last::Step;
        lastAction_ = undo_.back().action;
        break;
    case Into::LastStep:
        if (undo_.empty())
            return;
        // A write from outside ends a run of typing: what follows is no longer the same run.
        if (!inCommand_)
            undo_.back().kind = StepKind::Change;
        break;
    case Into::Undone:
        if (redo_.empty())
            return;
        // Made after the step was taken back: redo takes it back first, undo makes it again last.
        invert(change);
        redo_.back().changes.insert(redo_.back().changes.begin(), std::move(change));
        return;
    }
    undo_.back().changes.push_back(std::move(change));
}

} // namespace scriven

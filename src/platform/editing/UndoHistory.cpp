/*
 * Undo and redo trade states between two stacks: each pops a snapshot from one and pushes
 * `current` onto the other.
 */
#include "platform/editing/UndoHistory.h"

#include <utility>

namespace scriven {

void UndoHistory::record(SurfaceSnapshot before)
{
    undo_.push_back(std::move(before));
    if (undo_.size() > limit_)
        undo_.pop_front();
    redo_.clear();
}

SurfaceSnapshot UndoHistory::undo(SurfaceSnapshot current)
{
    // Needs canUndo() to be true, since back() on an empty deque is undefined.
    SurfaceSnapshot previous = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return previous;
}

SurfaceSnapshot UndoHistory::redo(SurfaceSnapshot current)
{
    SurfaceSnapshot next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return next;
}

void UndoHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

} // namespace scriven

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace scriven {

// The selection as a snapshot keeps it: text positions, the points of the tree as child indices from the
// body (so that a caret in an empty cell comes back there), or the control's source index.
struct SelectionSnapshot {
    std::size_t anchor = 0;
    std::size_t focus = 0;
    std::vector<std::size_t> anchorPath;
    std::vector<std::size_t> focusPath;
    int controlIndex = -1;
};

struct SurfaceSnapshot {
    std::string bodyHTML;
    SelectionSnapshot selection;
};

// Undo and redo of the surface: each step keeps the state before it. A new step drops what could be
// redone. The oldest steps go beyond `limit`, so that a long session does not hold every state.
class UndoHistory {
public:
    explicit UndoHistory(std::size_t limit = 100) : limit_(limit) {}

    void record(SurfaceSnapshot before);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The state to go back to; `current` is kept for redo.
    SurfaceSnapshot undo(SurfaceSnapshot current);
    SurfaceSnapshot redo(SurfaceSnapshot current);
    void clear();

private:
    std::size_t limit_;
    std::deque<SurfaceSnapshot> undo_;
    std::deque<SurfaceSnapshot> redo_;
};

} // namespace scriven

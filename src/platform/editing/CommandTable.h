#pragma once

#include "platform/editing/EditContext.h"

namespace scriven {

// One editing command of the document: how its status follows the selection, and what it does. The
// surface's own commands (history, clipboard, select all, find) are not here; the surface runs them.
struct CommandEntry {
    long id;
    // A get-command only reads; the others change the document, each run one undo step.
    bool readsOnly;
    long (*status)(EditContext& context, long id);
    CommandValue (*run)(EditContext& context, long id, const CommandValue& value);
};

// nullptr for an id that is not a command of the document.
const CommandEntry* findCommand(long id);

} // namespace scriven

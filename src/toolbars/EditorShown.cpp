/*
 * Keeps a callback in per-thread state and asks it whether the editor is shown.
 */
#include "toolbars/EditorShown.h"

#include "platform/runtime/UiThread.h"

namespace scriven {

bool editorShown(UiThread& ui)
{
    const EditorShownReader& reader = ui.state<EditorShownReader>();
    // Calling an empty std::function throws, so it is tested first.
    return reader.read && reader.read();
}

void setEditorShownReader(UiThread& ui, std::function<bool()> read) { ui.state<EditorShownReader>().read = std::move(read); }

} // namespace scriven

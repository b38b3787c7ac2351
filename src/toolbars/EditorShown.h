#pragma once

#include <functional>

namespace scriven {

class UiThread;

// The editor's `editorShown` flag as the picture buttons read it to decide whether to keep polling. The
// flag belongs to the editor control, above this layer, so the editor installs its reader once per
// user-interface thread; until it does, the editor counts as not shown.
struct EditorShownReader {
    std::function<bool()> read;
};

bool editorShown(UiThread& ui);
void setEditorShownReader(UiThread& ui, std::function<bool()> read);

} // namespace scriven

#pragma once

#include <cstdint>
#include <string>

namespace scriven {

class Control;
class DHTMLSafe;
class RichTextBox;

// A property panel as the editor sees it: shown in a frame beside the surface and filled again from its
// element whenever the surface's display changes.
class PropertyPanel {
public:
    virtual ~PropertyPanel() = default;
    virtual void setProperties() = 0;
};

// The editor's flags and references, held once per user-interface thread (ui.state<EditorState>()): every
// editor control on the thread shares them, so the references point at the editor shown last. The
// references are released (nullptr) by hiding and by a failed start-up; the control that is destroyed
// releases those that still point at it.
struct EditorState {
    bool editorShown = false;
    bool configOK = false;
    // 0 the WYSIWYG view, 1 the HTML source view.
    std::int32_t viewMode = 0;
    // Set while a content, style-sheet or save request runs; neither creation nor start-up resets it.
    bool httpBusy = false;

    // The editor control shown last, as the owner of the modal windows of its dialogs.
    Control* editorInstance = nullptr;
    DHTMLSafe* dhtmlControl = nullptr;
    RichTextBox* sourceView = nullptr;

    // The property panel shown last.
    PropertyPanel* currentFrame = nullptr;
    // The source index of the element the open panel edits, -1 when none; 32 bits, so that the panel
    // still follows the caret in documents of more than 32,767 elements.
    std::int32_t frameSourceIndex = 0;
    // The outer HTML the open panel was last filled from, "" when none.
    std::string frameElementHTML;

    // The local file last opened or saved; "" when none, and again once the document is replaced from
    // elsewhere, so that "Save Local" then asks for a name instead of overwriting that file.
    std::string currentLocalFile;
};

} // namespace scriven

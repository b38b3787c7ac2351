#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/dom/Points.h"
#include "platform/editing/EditCommand.h"
#include "platform/editing/TreeEditor.h"
#include "platform/runtime/UiThread.h"

namespace scriven {

// A change of format waiting at a collapsed caret for the text typed next (Bold with nothing selected).
struct PendingFormat {
    long command = 0;
    CommandValue value;
};

// What an editing command works on: the document, the selection as points of the tree (kept right
// through the command's changes), and what the command leaves selected.
struct EditContext {
    EditContext(UiThread& thread, Document& document, Element& body, PointRange range,
                std::shared_ptr<Element> control)
        : thread(thread), document(document), body(body), range(std::move(range)), control(std::move(control))
    {
        editor.track(this->range);
        // The selection's and the text ranges' points go where the command's own go.
        for (PointRange* live : document.liveRanges())
            editor.track(*live);
        document.holdLive();
    }
    ~EditContext() { document.releaseLive(); }
    EditContext(const EditContext&) = delete;
    EditContext& operator=(const EditContext&) = delete;

    bool isControl() const { return control != nullptr; }
    bool isCaret() const { return !control && range.collapsed(); }

    // The range becomes a caret at `point`.
    void caretAt(const DomPoint& point)
    {
        range.start = point;
        range.end = point;
        control = nullptr;
    }
    void selectControl(std::shared_ptr<Element> element) { control = std::move(element); }

    UiThread& thread;
    Document& document;
    Element& body;
    PointRange range;
    std::shared_ptr<Element> control;
    TreeEditor editor;
    // Formats waiting at the caret; a command may add to them or read them.
    std::vector<PendingFormat>* pending = nullptr;
};

} // namespace scriven

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/editing/EditCommand.h"
#include "platform/editing/EditContext.h"
#include "platform/editing/UndoHistory.h"
#include "platform/picture/PictureFetcher.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Control.h"

namespace scriven {

// The editing surface that the editor hosts: an HTML document a person edits in place, its editing
// commands by their DECMD ids with their status, undo and redo, the context menu and the find dialog.
// Every change of the document or of the selection, by a command, by a person or by a write through the
// object model, posts one DisplayChanged; several changes before the loop turns give one.
class DHTMLSafe : public Control, private ContentEditor {
public:
    explicit DHTMLSafe(Control& parent, std::string name = "DHTMLSafe1");
    ~DHTMLSafe() override;

    // The document; the same object for the surface's whole life.
    Document& dom() { return *document_; }
    const std::shared_ptr<Document>& domHandle() const { return document_; }

    // The whole document, head included.
    std::string documentHTML() const;
    // Replaces the whole document (a body fragment is accepted) and forgets the undo history. The surface
    // is busy until the loop turns; then DocumentComplete, then DisplayChanged.
    void setDocumentHTML(std::string_view html);
    bool busy() const { return busy_; }
    // The address that relative addresses of the document resolve against.
    std::string baseURL() const { return document_->baseUrl(); }
    void setBaseURL(std::string url);
    // The display property with dispatch id 11: shows the edges of tables and cells that have no border.
    // It changes the display only, never the document.
    bool showBorders() const { return showBorders_; }
    void setShowBorders(bool on);
    // The member with dispatch id 32: draws the display afresh. Nothing changes in the document.
    void refresh();

    long queryStatus(long cmdID);
    // Runs a command when its status allows it (a disabled one does nothing). The get-commands return
    // their value; an id the surface does not know and a value a command cannot take raise error 5, and the
    // document is then as it was.
    CommandValue execCommand(long cmdID, long cmdExecOpt = execopt::DoDefault, const CommandValue& value = {});

    // The entries of the next context menu ("" a separator) and their states (0 normal, 2 grayed).
    void setContextMenu(std::vector<std::string> menuStrings, std::vector<long> menuStates);

    // The selection as points of the tree (the control selection's element, or nullptr).
    PointRange selectedRange();
    std::shared_ptr<Element> selectedControl();
    // Selects the range (backwards: the anchor at its end), or an element as a control.
    void select(const PointRange& range, bool backwards = false);
    void selectControl(std::shared_ptr<Element> element);

    // What a person does on the surface. Positions are positions of the body's text (BodyText).
    void placeCaret(std::size_t position);
    void placeCaretIn(Element& element, bool atEnd = false);
    void selectText(std::size_t anchor, std::size_t focus);
    // Selects the word at the position, with the blanks after it.
    void selectWord(std::size_t position);
    // A click at a text position puts the caret there; a click on an image, a table or a rule selects it
    // as a control, on anything else puts the caret at the start of its text. Both raise onclick.
    void clickAt(std::size_t position);
    void clickElement(Element& element);
    // Selects the word at the position (a control for an image, table or rule), then ondblclick.
    void doubleClickAt(std::size_t position);
    void doubleClickElement(Element& element);
    // Typed characters replace the selection; CR or LF ends the paragraph. A run of typing with nothing else
    // between is one undo step, and so is a run of Backspace or Delete.
    void typeText(std::string_view text);
    // Enter ends the paragraph; Shift+Enter puts a line break.
    void pressEnter(bool shift = false);
    void pressBackspace();
    void pressDelete();
    // The right mouse button: ShowContextMenu, then the menu its handler set, then ContextMenuAction for
    // the entry chosen.
    void rightClick(long x = 0, long y = 0);

    Event<> DocumentComplete;
    Event<> DisplayChanged;
    Event<> onclick;
    Event<> ondblclick;
    Event<long, long> ShowContextMenu;
    Event<long> ContextMenuAction;

private:
    std::unique_ptr<EditContext> makeContext();
    // Makes the context's selection the document's selection.
    void applySelection(EditContext& context, bool backwards);
    SelectionState currentSelection();
    void restoreSelection(const SelectionState& state);
    // Runs one change of the document as a command of the undo history; on an error the document is put
    // back. `selects`: what the change leaves selected becomes the selection. Returns that range.
    template <typename Change>
    PointRange edit(Change&& change, bool selects = true, StepKind kind = StepKind::Change);
    DomPoint replaceContent(const PointRange& range, std::vector<std::shared_ptr<Node>> nodes,
                            bool selectAfter) override;
    void postDisplayChanged();
    void showContextMenu(long x, long y);
    void findText();
    void copySelection(bool cut);
    void paste(EditContext& context);
    bool backwards() const;

    std::shared_ptr<Document> document_;
    PictureFetcher pictures_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool busy_ = false;
    bool showBorders_ = false;
    bool displayChangedPosted_ = false;
    std::uint64_t loads_ = 0;
    UndoHistory history_;
    std::vector<PendingFormat> pending_;
    std::uint64_t pendingStamp_ = 0;
    std::vector<std::string> menuStrings_;
    std::vector<long> menuStates_;
};

} // namespace scriven

#include "platform/editing/DHTMLSafe.h"

#include "platform/dom/NodePlaces.h"

#include "platform/dom/HtmlParser.h"
#include "platform/dom/TextRange.h"
#include "platform/editing/CommandTable.h"
#include "platform/editing/Commands.h"
#include "platform/editing/FindDialog.h"
#include "platform/editing/RangeContent.h"
#include "platform/editing/Typing.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PopupMenu.h"

namespace scriven {

namespace {

// Images, tables and rules are chosen whole by a click.
bool selectsAsControl(const Element& element)
{
    return element.is("IMG") || element.is("TABLE") || element.is("HR");
}

} // namespace

DHTMLSafe::DHTMLSafe(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true}), document_(Document::create()),
      pictures_(thread().loop(), *document_),
      history_(
          *document_, [this] { return Desktop::of(thread()).personActions(); }, [this] { return currentSelection(); })
{
    document_->setChangeListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock())
            postDisplayChanged();
    });
    document_->setContentEditor(this);
}

DHTMLSafe::~DHTMLSafe()
{
    document_->setChangeListener(nullptr);
    document_->setContentEditor(nullptr);
}

std::string DHTMLSafe::documentHTML() const { return document_->documentHTML(); }

void DHTMLSafe::setDocumentHTML(std::string_view html)
{
    // The load's own changes are announced once, after DocumentComplete.
    displayChangedPosted_ = true;
    busy_ = true;
    history_.clear();
    pending_.clear();
    // Relative addresses of the pictures wait for the base address that DocumentComplete sets.
    pictures_.hold();
    document_->load(html);
    document_->selection().setCaretAtStart();
    std::uint64_t load = ++loads_;
    thread().loop().post([this, load, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock() || load != loads_)
            return;
        busy_ = false;
        DocumentComplete();
        pictures_.release();
        displayChangedPosted_ = false;
        DisplayChanged();
    });
}

void DHTMLSafe::setBaseURL(std::string url) { document_->setBaseUrl(std::move(url)); }

void DHTMLSafe::setShowBorders(bool on)
{
    if (on == showBorders_)
        return;
    // Borders are not part of the document, so its change listener will not report this and the
    // notice is posted here.
    showBorders_ = on;
    postDisplayChanged();
}

// Nothing is drawn, so there is nothing to draw again; the document stays as it is.
void DHTMLSafe::refresh() {}

void DHTMLSafe::postDisplayChanged()
{
    if (displayChangedPosted_)
        return;
    displayChangedPosted_ = true;
    thread().loop().post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock())
            return;
        displayChangedPosted_ = false;
        if (history_.followsSelection())
            history_.noteSelection(currentSelection());
        DisplayChanged();
    });
}

std::unique_ptr<EditContext> DHTMLSafe::makeContext()
{
    Selection& selection = document_->selection();
    std::shared_ptr<Element> body = document_->body();
    if (!body)
        throw RuntimeError(err::ObjectNotSet);
    std::uint64_t stamp = document_->changeCount() + document_->selectionChangeCount();
    if (!pending_.empty() && stamp != pendingStamp_)
        pending_.clear();
    std::shared_ptr<Element> control;
    if (selection.isControl() && !selection.controls().empty() && body->contains(*selection.controls().front()))
        control = selection.controls().front();
    PointRange range = control ? PointRange{pointBefore(*control), pointAfter(*control)} : selection.range();
    auto context = std::make_unique<EditContext>(thread(), *document_, *body, range, control);
    context->pending = &pending_;
    return context;
}

void DHTMLSafe::applySelection(EditContext& context, bool backwards)
{
    Selection& selection = document_->selection();
    if (context.control && context.body.contains(*context.control)) {
        selection.setControl(context.control);
        return;
    }
    selection.setRange(context.range, backwards);
}

bool DHTMLSafe::backwards() const { return document_->selection().backwards(); }

PointRange DHTMLSafe::selectedRange() { return makeContext()->range; }

std::shared_ptr<Element> DHTMLSafe::selectedControl() { return makeContext()->control; }

// Clearing the control makes applySelection take the range even when an element was selected
// before. The range is put in document order first, so direction comes only from the flag.
void DHTMLSafe::select(const PointRange& range, bool backwards)
{
    auto context = makeContext();
    context->control = nullptr;
    context->range = ordered(range.start, range.end);
    applySelection(*context, backwards);
}

void DHTMLSafe::selectControl(std::shared_ptr<Element> element)
{
    document_->selection().setControl(std::move(element));
}

SelectionState DHTMLSafe::currentSelection()
{
    auto context = makeContext();
    return {context->range, backwards(), context->control};
}

void DHTMLSafe::restoreSelection(const SelectionState& state)
{
    pending_.clear();
    std::shared_ptr<Element> body = document_->body();
    if (state.control && body->contains(*state.control)) {
        selectControl(state.control);
        return;
    }
    auto inBody = [&](const DomPoint& point) {
        return point.container && body->contains(*point.container) && point.offset <= endOffset(*point.container);
    };
    if (inBody(state.range.start) && inBody(state.range.end)) {
        select(state.range, state.backwards);
        return;
    }
    document_->selection().setCaretAtStart();
}

template <typename Change>
PointRange DHTMLSafe::edit(Change&& change, bool selects, StepKind kind)
{
    RememberingPlaces places; // an edit may work through a deep tree level by level
    bool wasBackwards = backwards();
    auto context = makeContext();
    history_.beginCommand(kind, {context->range, wasBackwards, context->control});
    context->editor.followChanges([this] { return history_.commandChanges(); });
    try {
        change(*context);
    } catch (...) {
        history_.abandonCommand();
        throw;
    }
    context->editor.normalize(context->body);
    if (selects)
        applySelection(*context, wasBackwards);
    pendingStamp_ = document_->changeCount() + document_->selectionChangeCount();
    history_.endCommand(currentSelection());
    // Even a command that changed nothing in the document (bold at a caret) changes what the display
    // shows for the commands.
    postDisplayChanged();
    return context->range;
}

DomPoint DHTMLSafe::replaceContent(const PointRange& range, std::vector<std::shared_ptr<Node>> nodes, bool selectAfter)
{
    PointRange after = edit(
        [&](EditContext& context) {
            context.control = nullptr;
            context.range = range;
            deleteContents(context);
            insertNodes(context, std::move(nodes));
        },
        selectAfter);
    return after.end;
}

// The surface's own commands are answered first, and the table is asked for the rest. An id found
// in neither place gives NotSupported.
long DHTMLSafe::queryStatus(long cmdID)
{
    switch (cmdID) {
    case DECMD_UNDO:
        return history_.canUndo() ? status::Enabled : status::Disabled;
    case DECMD_REDO:
        return history_.canRedo() ? status::Enabled : status::Disabled;
    case DECMD_SELECTALL:
    case DECMD_FINDTEXT:
        return status::Enabled;
    case DECMD_CUT:
    case DECMD_COPY: {
        auto context = makeContext();
        return context->isControl() || !context->range.collapsed() ? status::Enabled : status::Disabled;
    }
    case DECMD_PASTE: {
        const Clipboard& clipboard = Clipboard::of(thread());
        return clipboard.hasHtml() || !clipboard.getText().empty() ? status::Enabled : status::Disabled;
    }
    default:
        break;
    }
    const CommandEntry* entry = findCommand(cmdID);
    if (!entry)
        return status::NotSupported;
    auto context = makeContext();
    return entry->status(*context, cmdID);
}

CommandValue DHTMLSafe::execCommand(long cmdID, long, const CommandValue& value)
{
    const CommandEntry* entry = findCommand(cmdID);
    long state = queryStatus(cmdID);
    if (state == status::NotSupported)
        throw RuntimeError(err::InvalidProcedureCall);
    if (state == status::Disabled)
        return {};
    RememberingPlaces places; // a command may work through a deep tree level by level
    switch (cmdID) {
    case DECMD_UNDO:
        if (history_.followsSelection())
            history_.noteSelection(currentSelection());
        if (auto selection = history_.undo())
            restoreSelection(*selection);
        return {};
    case DECMD_REDO:
        if (auto selection = history_.redo())
            restoreSelection(*selection);
        return {};
    case DECMD_SELECTALL:
        document_->selection().setText(0, document_->bodyText().length());
        return {};
    case DECMD_FINDTEXT:
        findText();
        return {};
    case DECMD_COPY:
        copySelection(false);
        return {};
    case DECMD_CUT:
        copySelection(true);
        return {};
    case DECMD_PASTE:
        edit([&](EditContext& context) { paste(context); });
        return {};
    default:
        break;
    }
    if (entry->readsOnly) {
        auto context = makeContext();
        return entry->run(*context, cmdID, value);
    }
    edit([&](EditContext& context) { entry->run(context, cmdID, value); });
    return {};
}

void DHTMLSafe::copySelection(bool cut)
{
    Clipboard& clipboard = Clipboard::of(thread());
    if (auto control = selectedControl()) {
        clipboard.setTextAndHtml("", control->outerHTML());
    } else {
        auto range = document_->selection().createRange();
        clipboard.setTextAndHtml(range->text(), range->htmlText());
    }
    // The clipboard is filled before the deletion, while the selection still has its content. Only
    // the deletion is an undo step; a plain copy never enters edit.
    if (cut)
        edit([](EditContext& context) { deleteContents(context); });
}

void DHTMLSafe::paste(EditContext& context)
{
    const Clipboard& clipboard = Clipboard::of(thread());
    // The nodes are made before the selection is deleted, so the HTML is parsed in the context of
    // the original place. HTML is preferred to plain text when the clipboard holds both.
    std::vector<std::shared_ptr<Node>> nodes =
        clipboard.hasHtml() ? parseAtCaret(context, clipboard.getHtml()) : plainTextNodes(clipboard.getText());
    deleteContents(context);
    insertNodes(context, std::move(nodes));
}

void DHTMLSafe::findText()
{
    auto dialog = std::make_unique<FindDialog>(thread());
    dialog->findNext = [this](const std::string& what, bool matchCase) {
        auto found = findInBodyText(document_->bodyText(), what, matchCase, document_->selection().end());
        if (!found)
            return false;
        document_->selection().setText(found->first, found->second);
        return true;
    };
    dialog->show(vbModal, this);
    dialog->unload();
}

void DHTMLSafe::setContextMenu(std::vector<std::string> menuStrings, std::vector<long> menuStates)
{
    // showContextMenu reads both lists with the same index, so their lengths must agree. The old
    // entries are kept when this throws.
    if (menuStrings.size() != menuStates.size())
        throw RuntimeError(err::InvalidProcedureCall);
    menuStrings_ = std::move(menuStrings);
    menuStates_ = std::move(menuStates);
}

void DHTMLSafe::rightClick(long x, long y)
{
    actByUser("right-click");
    // Emptied before the event, so a handler that sets no entries gives no menu rather than the
    // previous one.
    menuStrings_.clear();
    menuStates_.clear();
    ShowContextMenu(x, y);
    if (menuStrings_.empty())
        return;
    showContextMenu(x, y);
}

void DHTMLSafe::showContextMenu(long x, long y)
{
    // Moved into locals, so a setContextMenu call from a handler cannot disturb the entries being
    // shown.
    std::vector<std::string> strings = std::move(menuStrings_);
    std::vector<long> states = std::move(menuStates_);
    HMENU menu = CreatePopupMenu(thread());
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (strings[i].empty()) {
            AppendMenuA(thread(), menu, MF_SEPARATOR, 0, "");
            continue;
        }
        unsigned flags = MF_STRING | (states[i] == 2 ? MF_GRAYED : 0u);
        // Ids start at 1 because TrackPopupMenuEx returns 0 when nothing is chosen. Separators
        // still use up an index: in "Cut", "", "Paste" the last has id 3 and is reported as 2.
        AppendMenuA(thread(), menu, flags, i + 1, toAnsiBytes(strings[i], Unencodable::QuestionMark));
    }
    RECT place = screenRect();
    int chosen = TrackPopupMenuEx(thread(), menu, TPM_RETURNCMD, place.left + static_cast<int>(x),
                                  place.top + static_cast<int>(y), hWnd());
    DestroyMenu(thread(), menu);
    if (chosen > 0)
        ContextMenuAction(chosen - 1);
}

void DHTMLSafe::placeCaret(std::size_t position) { selectText(position, position); }

void DHTMLSafe::placeCaretIn(Element& element, bool atEnd)
{
    DomPoint point = atEnd ? pointAtEnd(element) : pointAtStart(element);
    select({point, point});
}

void DHTMLSafe::selectText(std::size_t anchor, std::size_t focus)
{
    document_->selection().setText(anchor, focus);
}

void DHTMLSafe::selectWord(std::size_t position)
{
    placeCaret(position);
    auto range = document_->selection().createRange();
    range->expand("word");
    range->select();
}

void DHTMLSafe::clickAt(std::size_t position)
{
    actByUser("click");
    placeCaret(position);
    onclick();
}

void DHTMLSafe::clickElement(Element& element)
{
    actByUser("click");
    // The selection is set before onclick is raised, so a handler that asks for it gets the
    // element or caret just clicked.
    if (selectsAsControl(element))
        selectControl(elementHandle(element));
    else
        placeCaretIn(element);
    onclick();
}

void DHTMLSafe::doubleClickAt(std::size_t position)
{
    actByUser("double-click");
    selectWord(position);
    ondblclick();
}

void DHTMLSafe::doubleClickElement(Element& element)
{
    actByUser("double-click");
    // Unlike doubleClickAt, this selects no word: an element not chosen as a control only gets a
    // caret at its start.
    if (selectsAsControl(element))
        selectControl(elementHandle(element));
    else
        placeCaretIn(element);
    ondblclick();
}

void DHTMLSafe::typeText(std::string_view text)
{
    actByUser("type into");
    edit([&](EditContext& context) { typing::typeInto(context, text); }, true, StepKind::Typing);
}

void DHTMLSafe::pressEnter(bool shift)
{
    actByUser("press Enter on");
    edit([&](EditContext& context) { typing::breakLine(context, shift); });
}

void DHTMLSafe::pressBackspace()
{
    actByUser("press Backspace on");
    edit([&](EditContext& context) { typing::deleteCharacter(context, false); }, true, StepKind::Deleting);
}

void DHTMLSafe::pressDelete()
{
    actByUser("press Delete on");
    edit([&](EditContext& context) { typing::deleteCharacter(context, true); }, true, StepKind::Deleting);
}

} // namespace scriven

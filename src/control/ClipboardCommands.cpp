#include "control/ctlScriven2.h"
#include "dialogs/frmSpellCheck.h"
#include "platform/dom/Range.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"

namespace scriven {

namespace {

// The clipboard is used for plain text only: every write replaces all of it with one text.
void putOnClipboard(UiThread& ui, std::string text)
{
    Clipboard& clipboard = Clipboard::of(ui);
    clipboard.clear();
    clipboard.setText(std::move(text));
}

} // namespace

void ctlScriven2::undo() { runOnlyWhenEnabled("undo", DECMD_UNDO); }
void ctlScriven2::redo() { runOnlyWhenEnabled("redo", DECMD_REDO); }
void ctlScriven2::selectAll() { runOnlyWhenEnabled("selectAll", DECMD_SELECTALL); }
void ctlScriven2::findText() { runOnlyWhenEnabled("findText", DECMD_FINDTEXT); }

void ctlScriven2::cut()
{
    if (state_.viewMode == 0) {
        runOnlyWhenEnabled("cut", DECMD_CUT);
        return;
    }
    trap(ui_.log(), "cut", [&] {
        if (state_.viewMode != 1)
            return;
        putOnClipboard(ui_, rtHTML.selText());
        rtHTML.setSelText("");
    });
}

void ctlScriven2::copy()
{
    if (state_.viewMode == 0) {
        runOnlyWhenEnabled("copy", DECMD_COPY);
        return;
    }
    trap(ui_.log(), "copy", [&] {
        if (state_.viewMode == 1)
            putOnClipboard(ui_, rtHTML.selText());
    });
}

void ctlScriven2::paste()
{
    if (state_.viewMode == 0) {
        runOnlyWhenEnabled("paste", DECMD_PASTE);
        return;
    }
    trap(ui_.log(), "paste", [&] {
        if (state_.viewMode == 1)
            rtHTML.setSelText(Clipboard::of(ui_).getText());
    });
}

void ctlScriven2::pasteUnformatted()
{
    // Markup on the clipboard arrives as the characters it is written in.
    ignoreErrors([&] { txtHolder.setText(Clipboard::of(ui_).getText()); });
    ignoreErrors([&] { DHTMLSafe1.dom().selection().createRange()->setText(txtHolder.text()); });
    ignoreErrors([&] { txtHolder.setText(""); });
}

void ctlScriven2::copyHTML()
{
    trap(ui_.log(), "copyHTML", [&] {
        Selection& selection = DHTMLSafe1.dom().selection();
        std::string type = selection.type();
        std::string html;
        if (type == "None" || type == "Text")
            html = selection.createRange()->parentElement()->innerHTML();
        else if (type == "Control")
            html = selection.createRange()->commonParentElement()->outerHTML();
        putOnClipboard(ui_, std::move(html));
    });
}

void ctlScriven2::pasteHTML()
{
    trap(ui_.log(), "pasteHTML", [&] {
        Selection& selection = DHTMLSafe1.dom().selection();
        std::string type = selection.type();
        const std::string& text = Clipboard::of(ui_).getText();
        if (type == "None" || type == "Text")
            ignoreErrors([&] { selection.createRange()->pasteHTML(text); });
        else if (type == "Control")
            selection.createRange()->commonParentElement()->setOuterHTML(text);
    });
}

void ctlScriven2::spellCheck()
{
    msgBox(ui_, "Starting Spell Check", vbOKOnly);
    Form::defaultInstance<frmSpellCheck>(ui_).checkSpelling();
    msgBox(ui_, "Spell Check Complete", vbOKOnly);
}

} // namespace scriven

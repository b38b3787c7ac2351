#include <cstdint>
#include <memory>
#include <string>

#include "control/ctlScriven2.h"
#include "control/diagnostics/DebugLog.h"
#include "platform/dom/TextRange.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Screen.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

Element& bodyOf(DHTMLSafe& surface)
{
    std::shared_ptr<Element> body = surface.dom().body();
    if (!body)
        throw RuntimeError(err::ObjectNotSet, "body");
    return *body;
}

} // namespace

void ctlScriven2::connectViews()
{
    rtHTML.Change.connect([this] { rtHTML_Change(); });
    TabStrip1.Click.connect([this] { TabStrip1_Click(); });
}

void ctlScriven2::enableEditing(bool isEnabled)
{
    for (std::int16_t title = 0; title < mcMenuBar1.menuButtonCount(); ++title) {
        for (std::int16_t item = 0; item < mcMenuBar1.menuItemCount(title); ++item)
            mcMenuBar1.grayMenuItem(title, item, !isEnabled);
    }
    for (std::int16_t id = 1; id <= 14; ++id)
        ctlTlbrStandard1.buttonEnabled(id, isEnabled);
    for (std::int16_t id = 1; id <= 9; ++id)
        ctlTlbrObjects1.buttonEnabled(id, isEnabled);
    for (std::int16_t id = 1; id <= 14; ++id)
        ctlTlbrTextFormat1.buttonEnabled(id, isEnabled);
    ctlFontSelector1.enableItem(1, isEnabled);
    ctlFontSelector1.enableItem(0, isEnabled);
    ctlFontSelector1.enableItem(2, isEnabled);
}

void ctlScriven2::setView(std::string& view)
{
    std::int16_t viewTitle = mcMenuBar1.getMBbuttonIDbyName("view");
    auto rewriteViewItem = [&](const std::string& name, const std::string& caption, bool checked) {
        mcMenuBar1.EditMenuItem(viewTitle, mcMenuBar1.getMBitemIDbyName(viewTitle, name), name, -1, caption, "",
                                true, checked, false, false);
    };

    if (view == "wysiwyg" && state_.viewMode != 0) {
        enableEditing(true);
        DHTMLSafe1.setVisible(false);
        rtHTML.setVisible(false);
        state_.viewMode = 0;
        rewriteViewItem("wysiwyg", "WYSIWYG", true);
        rewriteViewItem("html", "HTML", false);
        TabStrip1.tabs().item(1).setSelected(true);
        bodyOf(DHTMLSafe1).setInnerHTML(rtHTML.text());
        DHTMLSafe1.setVisible(true);
        int left = TabStrip1.clientLeft() + Screen::twipsPerPixelX();
        if (DHTMLSafe1.left() != left)
            DHTMLSafe1.setLeft(left);
        return;
    }
    if (view != "html" || state_.viewMode == 1)
        return;
    enableEditing(false);
    DHTMLSafe1.setVisible(false);
    DHTMLSafe1.setLeft(2 * window_.width());
    rtHTML.setVisible(false);
    hideAllFrames();
    state_.viewMode = 1;
    rewriteViewItem("html", "HTML", true);
    rewriteViewItem("wysiwyg", "WYSIWYG", false);
    for (const char* name : {"cut", "copy", "paste"})
        mcMenuBar1.setGrayedMenuItem("edit", name, false);
    for (std::int16_t id = 9; id <= 11; ++id)
        ctlTlbrStandard1.buttonEnabled(id, true);
    TabStrip1.tabs().item(2).setSelected(true);
    bodyOf(DHTMLSafe1).focus();
    // Not suppressed: the formatted text goes straight back into the body.
    rtHTML.setText(getBodyHTML().toText());
    DHTMLSafe1.refresh();
    rtHTML.setVisible(true);
}

void ctlScriven2::displayContent()
{
    try {
        raisingOutOfMemory([&] {
            DHTMLSafe1.setDocumentHTML(ui_.state<PropertyStore>().text(Property::content));
            waitForEditor();
            if (!state_.dhtmlControl)
                throw RuntimeError(err::ObjectNotSet);
            DHTMLSafe& surface = *state_.dhtmlControl;
            Element& body = bodyOf(surface);
            DocumentWindow& window = surface.dom().parentWindow();
            waitForEditor();
            window.scrollTo(0, 0);
            waitForEditor();
            suppressSourceSync = true;
            // The HTML view shows the body only, so that what is typed there replaces the body and nothing more.
            std::string source =
                state_.viewMode == 1 ? getBodyHTML().toText() : formattedContentOf(DHTMLSafe1.dom());
            // Kept while the page is shown, so without the room it was formatted in.
            source.shrink_to_fit();
            rtHTML.setText(std::move(source));
            suppressSourceSync = false;
            waitForEditor();
            std::shared_ptr<TextRange> range = body.createTextRange();
            range->collapse(true);
            range->select();
        });
    } catch (const RuntimeError& e) {
        suppressSourceSync = false;
        debugLog(ui_, e.description());
    } catch (const std::exception& e) {
        suppressSourceSync = false;
        if (trapRethrowsForeignErrors())
            throw;
        debugLog(ui_, e.what());
    }
}

void ctlScriven2::waitForEditor()
{
    while (DHTMLSafe1.busy())
        ui_.loop().doEvents();
}

void ctlScriven2::rtHTML_Change()
{
    trap(ui_.log(), "rtHTML_Change", [&] {
        if (suppressSourceSync)
            return;
        bodyOf(DHTMLSafe1).setInnerHTML(rtHTML.text());
    });
}

void ctlScriven2::TabStrip1_Click()
{
    // A view switch from the tabs has no caller to take its error.
    trap(ui_.log(), "TabStrip1_Click", [&] {
        Tab* tab = TabStrip1.selectedItem();
        if (!tab)
            throw RuntimeError(err::ObjectNotSet);
        std::string key = tab->key();
        setView(key);
    });
}

} // namespace scriven

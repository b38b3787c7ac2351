#include <random>

#include "control/ctlScriven2.h"
#include "control/exchanges/RequestVariables.h"
#include "control/diagnostics/frmMessageWindow.h"
#include "dialogs/FrmImage.h"
#include "dialogs/frmLink.h"
#include "dialogs/CharacterDialog.h"
#include "dialogs/frmTable.h"
#include "control/values/ValueHelpers.h"
#include "platform/dom/Range.h"
#include "platform/dom/ReflectedElements.h"
#include "platform/dom/TableElements.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

// A number no element of the document carries as its id, so the new table is found and nothing else.
std::string unusedMarkerId(const Document& dom)
{
    static thread_local std::minstd_rand random{std::random_device{}()};
    int marker = std::uniform_int_distribution<int>(0, 10000)(random);
    while (dom.getElementById(std::to_string(marker)))
        ++marker;
    return std::to_string(marker);
}

bool blank(const TextBox& box) { return trim(box.text()).empty(); }

} // namespace

void ctlScriven2::insertHTML(std::string_view html)
{
    trap(ui_.log(), "insertHTML", [&] {
        Selection& selection = DHTMLSafe1.dom().selection();
        std::string type = selection.type();
        if (type == "None" || type == "Text")
            selection.createRange()->pasteHTML(html);
        else if (type == "Control")
            selection.createRange()->commonParentElement()->setOuterHTML(html);
    });
}

void ctlScriven2::addHorizontalrule()
{
    trap(ui_.log(), "addHorizontalrule", [&] { insertHTML("<hr>"); });
}

void ctlScriven2::addOtherCharacter()
{
    trap(ui_.log(), "addOtherCharacter", [&] {
        frmSpecialChars& dialog = Form::defaultInstance<frmSpecialChars>(ui_);
        dialog.show(vbModal, &window_);
        if (!dialog.strSelChar.empty()) {
            std::string ch = left(dialog.strSelChar, 1);
            if (!checkForParentTag("p"))
                ch = "<p>" + ch + "</p>";
            insertHTML(ch);
        }
        dialog.unload();
    });
}

void ctlScriven2::addImage()
{
    trap(ui_.log(), "addImage", [&] {
        frmImage dialog(ui_, Form::defaultInstance<frmMessageWindow>(ui_));
        dialog.show(vbModal, &window_);
        if (!dialog.imgPath.empty()) {
            DHTMLSafe1.execCommand(DECMD_IMAGE, execopt::DontPromptUser,
                                   ui_.state<PropertyStore>().text(Property::documentRoot) + dialog.imgPath);
            ImageElement& image = DHTMLSafe1.dom().selection().createRange()->item(0)->asImage();
            if (!dialog.imgAlignment.empty())
                image.setAlign(dialog.imgAlignment);
            image.setAlt(dialog.imgAltText);
            image.setBorder(std::to_string(dialog.imgBorder));
            if (dialog.imgHeight != 0)
                image.setHeight(dialog.imgHeight);
            if (dialog.imgWidth != 0)
                image.setWidth(dialog.imgWidth);
            image.setVspace(dialog.imgVspace);
            image.setHspace(dialog.imgHspace);
        }
        dialog.unload();
    });
}

void ctlScriven2::addTable()
{
    frmTable& dialog = Form::defaultInstance<frmTable>(ui_);
    std::string marker;
    trap(ui_.log(), "addTable", [&] {
        dialog.show(vbModal, &window_);
        if (!dialog.addTable)
            return;
        frmTableControls& fields = dialog.controls();
        InsertTableParam table;
        table.numCols = toInt(fields.txtCols.text());
        table.numRows = toInt(fields.txtRows.text());
        marker = unusedMarkerId(DHTMLSafe1.dom());
        table.tableAttrs = "id=\"" + marker + "\"";
        DHTMLSafe1.execCommand(DECMD_INSERTTABLE, execopt::DontPromptUser, table);

        std::shared_ptr<Element> inserted = DHTMLSafe1.dom().getElementById(marker);
        if (!inserted)
            throw RuntimeError(err::ObjectNotSet);
        TableElement& added = inserted->asTable();
        // A blank box gives the table nothing, the border box as well as the others.
        if (!blank(fields.txtBorder))
            added.setBorder(std::to_string(toInt(fields.txtBorder.text())));
        if (!blank(fields.txtPadding))
            added.setCellPadding(std::to_string(toInt(fields.txtPadding.text())));
        if (!blank(fields.txtSpacing))
            added.setCellSpacing(std::to_string(toInt(fields.txtSpacing.text())));
        if (!blank(fields.txtWidth))
            added.setWidth(dialog.getWidth());
    });
    // Whatever went wrong, the marker does not stay in the document and the dialog does not stay loaded.
    if (!marker.empty()) {
        ignoreErrors([&] {
            if (std::shared_ptr<Element> inserted = DHTMLSafe1.dom().getElementById(marker))
                inserted->removeAttribute("id");
        });
    }
    trap(ui_.log(), "addTable", [&] { dialog.unloadFrm(); });
}

void ctlScriven2::addLink()
{
    trap(ui_.log(), "addLink", [&] {
        frmLink dialog(ui_, Form::defaultInstance<frmMessageWindow>(ui_));
        std::shared_ptr<Element> before;
        if (checkForParentTag("a")) {
            before = findParentTag("a");
            dialog.linkAddress = before->asAnchor().href();
            dialog.linkTarget = before->asAnchor().target();
        }
        dialog.show(vbModal, &window_);
        if (dialog.linkAddress.empty()) {
            dialog.unload();
            return;
        }

        // A link text that is itself an address must come through the link command unchanged.
        bool masked = false;
        if (before) {
            ignoreErrors([&] {
                std::string text = before->innerHTML();
                if (lowerCase(left(text, 7)) == "http://") {
                    before->setInnerHTML("http:||" + mid(text, 8));
                    masked = true;
                }
            });
        }
        ignoreErrors([&] {
            DHTMLSafe1.execCommand(DECMD_HYPERLINK, execopt::DontPromptUser, dialog.linkAddress);
        });
        if (masked) {
            ignoreErrors([&] {
                std::string text = before->innerHTML();
                if (left(text, 7) == "http:||")
                    before->setInnerHTML("http://" + mid(text, 8));
            });
        }

        bool forceName = ui_.state<PropertyStore>().isYes(Property::ForceLinkNameAsLinkText) && !dialog.linkText.empty();
        ignoreErrors([&] {
            Selection& selection = DHTMLSafe1.dom().selection();
            std::string type = selection.type();
            std::shared_ptr<Element> link;
            if (type == "Control")
                link = selection.createRange()->commonParentElement();
            else if ((type == "None" || type == "Text") && checkForParentTag("a"))
                link = findParentTag("a");
            if (!link)
                return;
            if (dialog.linkTarget != "Default")
                link->asAnchor().setTarget(dialog.linkTarget);
            else
                link->removeAttribute("target");
            if (!forceName)
                return;
            link->setInnerHTML(dialog.linkText);
            if (type == "Control")
                link->setOuterHTML(link->outerHTML() + " ");
        });
        dialog.unload();
    });
}

void ctlScriven2::removeLink() { runOnlyWhenEnabled("removeLink", DECMD_UNLINK); }
void ctlScriven2::insertRow() { runOnlyWhenEnabled("insertRow", DECMD_INSERTROW); }
void ctlScriven2::insertColumn() { runOnlyWhenEnabled("insertColumn", DECMD_INSERTCOL); }
void ctlScriven2::deleteRow() { runOnlyWhenEnabled("deleteRow", DECMD_DELETEROWS); }
void ctlScriven2::deleteColumn() { runOnlyWhenEnabled("deleteColumn", DECMD_DELETECOLS); }
void ctlScriven2::mergeCells() { runOnlyWhenEnabled("mergeCells", DECMD_MERGECELLS); }
void ctlScriven2::splitCells() { runOnlyWhenEnabled("splitCells", DECMD_SPLITCELL); }

} // namespace scriven

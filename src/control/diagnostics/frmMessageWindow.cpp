#include "control/diagnostics/frmMessageWindow.h"

#include <memory>

#include "control/diagnostics/DebugLog.h"
#include "platform/dom/Document.h"
#include "platform/runtime/Convert.h"
#include "properties/EditorState.h"

namespace scriven {

const std::string messageStyleBlock =
    "<style>\r\n"
    "p{font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px}\r\n"
    "</style>\r\n";

namespace {

// The window only ever opens "about:blank"; whatever the address, it gets an empty document and nothing is
// fetched.
std::any blankDocument(std::string_view) { return Document::create(); }

// Centres a width under a span, in whole twips.
int centredLeft(int spanLeft, int spanWidth, int width)
{
    return static_cast<int>(roundHalfEven(spanLeft + spanWidth / 2.0 - width / 2.0));
}

} // namespace

MessageWindowControls::MessageWindowControls(Form& form)
    : Picture1(form, "Picture1"), WebBrowser1(form, "WebBrowser1"), TabStrip1(form, "TabStrip1"),
      Text1(form, "Text1"), Label1(form, "Label1"), cmdOK(form, "cmdOK")
{
    form.setCaption("Dorvan Scriven");
    form.move(form.left(), form.top(), frmMessageWindow::designWidth, frmMessageWindow::designHeight);
    Picture1.move(120, 120, 480, 480);
    // The first tab added is the selected one.
    TabStrip1.tabs().add(0, "Message", "Message").setToolTipText("Message Returned From Server");
    TabStrip1.tabs().add(0, "HTML Source", "HTML Source").setToolTipText("HTLM Source For Message");
    Text1.setMultiLine(true);
    Label1.setCaption("Message Label");
    Label1.setHeight(255);
    Label1.setVisible(false);
    cmdOK.setCaption("OK");
    cmdOK.move(0, 0, 975, 375);
}

frmMessageWindow::frmMessageWindow(UiThread& ui) : DesignedForm(ui, "frmMessageWindow")
{
    WebBrowser::setDocumentMaker(ui, blankDocument);
    Load.connect([this] {
        MessageWindowControls& c = controls();
        c.cmdOK.Click.connect([this] { cmdOK_Click(); });
        c.TabStrip1.Click.connect([this] { TabStrip1_Click(); });
    });
}

bool frmMessageWindow::isShowing() const { return loaded() && visible(); }

void frmMessageWindow::cmdOK_Click() { unload(); }

void frmMessageWindow::TabStrip1_Click()
{
    MessageWindowControls& c = controls();
    const Tab* selected = c.TabStrip1.selectedItem();
    bool message = selected && selected->key() == "Message";
    c.WebBrowser1.setVisible(message);
    c.Text1.setVisible(!message);
}

void frmMessageWindow::showMessage(const std::string& messageToShow, const std::string& windowcaption,
                                   const std::string& labelCaption, std::int16_t windowWidth,
                                   std::int16_t windowHeight, bool enableHTMLSource)
{
    UiThread& ui = thread();
    trap(ui.log(), "setMessage", [&] {
        if (isShowing()) {
            debugLog(ui, "Already showing error msg.");
            return;
        }
        std::string displayed = messageStyleBlock + messageToShow;
        MessageWindowControls& c = controls();
        c.WebBrowser1.navigate("about:blank");

        int width = windowWidth == 0 ? designWidth : windowWidth;
        int height = windowHeight == 0 ? designHeight : windowHeight;
        setWidth(width);
        setHeight(height);
        layOut(c, labelCaption, width, height, enableHTMLSource);

        c.Text1.setText(displayed);
        if (!windowcaption.empty())
            setCaption(windowcaption);

        std::shared_ptr<Document> document = c.WebBrowser1.document<Document>();
        if (!document)
            throw RuntimeError(err::ObjectNotSet, "WebBrowser1");
        std::shared_ptr<Element> body = document->createElement("Body");
        document->appendChild(body);
        body->setInnerHTML(displayed);

        show(vbModal, ui.state<EditorState>().editorInstance);
    });
}

void frmMessageWindow::layOut(MessageWindowControls& c, const std::string& labelCaption, int windowWidth,
                              int windowHeight, bool enableHTMLSource)
{
    if (!enableHTMLSource) {
        WebBrowser& browser = c.WebBrowser1;
        browser.move(720, 120, windowWidth - 930, windowHeight - 1065);
        browser.setVisible(true);
        c.TabStrip1.setVisible(false);
        c.Text1.setVisible(false);
        c.cmdOK.setTop(browser.top() + browser.height() + 105);
        c.cmdOK.setLeft(centredLeft(browser.left(), browser.width(), c.cmdOK.width()));
        return;
    }

    TabStrip& tabs = c.TabStrip1;
    Label& label = c.Label1;
    tabs.setVisible(true);
    label.setCaption(labelCaption);
    tabs.setLeft(720);
    label.setLeft(720);
    label.setTop(120);
    if (!labelCaption.empty()) {
        tabs.setTop(label.top() + label.height());
        tabs.setHeight(windowHeight - 1065 - label.height());
        label.setVisible(true);
    } else {
        tabs.setTop(120);
        tabs.setHeight(windowHeight - 1065);
    }
    tabs.setWidth(windowWidth - 930);
    label.setWidth(windowWidth - 930);
    c.WebBrowser1.move(tabs.clientLeft(), tabs.clientTop(), tabs.clientWidth(), tabs.clientHeight());
    c.Text1.move(tabs.clientLeft(), tabs.clientTop(), tabs.clientWidth(), tabs.clientHeight());
    c.Text1.setVisible(false);
    c.cmdOK.setTop(tabs.top() + tabs.height() + 105);
    c.cmdOK.setLeft(centredLeft(tabs.left(), tabs.width(), c.cmdOK.width()));
}

} // namespace scriven

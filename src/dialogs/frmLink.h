#pragma once

#include <string>

#include "control/diagnostics/MessageWindow.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"
#include "net/SimpleElement.h"
#include "net/ctlHttpRequest.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "properties/Property.h"

namespace scriven {

// The controls of the link dialog as designed: the two pages sit in frames over the tab strip's client
// area, each with an editable and a list-only combo of which loading shows one.
struct frmLinkControls {
    explicit frmLinkControls(Form& form);

    TabStrip TabStrip1;
    Frame frmLink;
    Label Label1;
    ComboBox cmbLinksEditable;
    ComboBox cmbLinksUneditable;
    Label Label2;
    ComboBox cmbTarget;
    ProgressBar pbListLinks;
    Frame frmMailto;
    Label Label3;
    ComboBox cmbMailtoEditable;
    ComboBox cmbMailtoUneditable;
    ProgressBar pbEmailList;
    CommandButton OKbutton;
    CommandButton CancelBtn;
    Timer Timer1;
    ctlHttpRequest ctlHttpLinks;
    ctlHttpRequest ctlHttpEmailLinks;
};

// The link dialog: the address of a hyperlink or an e-mail link, picked from the lists the server supplies
// or typed. One dialog per use: the opener sets `linkAddress` and `linkTarget`, shows it modally, reads the
// three fields once it is hidden and unloads it. Unreadable lists go to `window`.
class frmLink : public DesignedForm<frmLinkControls> {
public:
    frmLink(UiThread& ui, MessageWindow& window);

    std::string linkAddress;
    std::string linkTarget;
    std::string linkText;

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload();
    void TabStrip1_Click();
    void OKbutton_Click();
    void CancelBtn_Click();
    void Timer1_Timer();

    void ctlHttpLinks_started();
    void ctlHttpLinks_complete(const std::string& httpResponce);
    void ctlHttpLinks_error(std::int16_t number, const std::string& description);
    void ctlHttpLinks_parseError(std::int16_t number, const std::string& description,
                                 const std::string& rawHttpResponse);
    void ctlHttpLinks_timeout();
    void ctlHttpEmailLinks_started();
    void ctlHttpEmailLinks_complete(const std::string& httpResponce);
    void ctlHttpEmailLinks_error(std::int16_t number, const std::string& description);
    void ctlHttpEmailLinks_parseError(std::int16_t number, const std::string& description,
                                      const std::string& rawHttpResponse);
    void ctlHttpEmailLinks_timeout();

    void selectTarget();
    void clearLinkList();
    void clearEmailList();

    void connectRequest(ctlHttpRequest& request, bool links);
    void requestList(ctlHttpRequest& request, Property path);
    void showPage(int tab);
    struct LinkList;
    static const LinkList hyperlinkList;
    static const LinkList emailLinkList;
    SimpleElementRef listArrived(const LinkList& list, const std::string& httpResponce, ComboBox& combo);
    // The list's path property as it stands, which its outcome reports name.
    std::string listPath(const LinkList& list) const;

    MessageWindow& window_;
    bool linksLoading = false;
    bool emailLinksLoading = false;
    SimpleElementRef linkListRoot;
    SimpleElementRef emailListRoot;
    int currentTab = 0;
    std::string pendingHref;
    int linkTabIndex = 0;
    int emailTabIndex = 0;
    ComboBox* activeLinkCombo = nullptr;
    ComboBox* activeMailCombo = nullptr;
    bool listRequestSkipped = false;
};

} // namespace scriven

#include "dialogs/frmLink.h"

#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/HttpOutcomeReport.h"
#include "control/exchanges/RequestVariables.h"
#include "control/html/CleanWhitespace.h"
#include "net/SimpleDOMParser.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

constexpr int kHyperlinksTab = 1;
constexpr int kEmailLinksTab = 2;

// An entry's display name is its first child's text, its address the second's; a shorter entry has an
// empty name or address.
std::string childText(const SimpleElementRef& entry, std::int16_t index)
{
    SimpleElementRef child = entry ? entry->ChildElements().Item(index) : nullptr;
    return child ? child->Text.str() : std::string();
}

// The index is the combo's row, counted from 0. A null root, from a list that has not arrived or
// did not parse, gives an empty address.
std::string entryAddress(const SimpleElementRef& root, int index)
{
    if (!root)
        return {};
    return childText(root->ChildElements().Item(checkedInt16(index)), 1);
}

// Undoes the five connections made in connectRequest; a signal connected there must be
// disconnected here too, or its handler could still run after the dialog has unloaded.
void silence(ctlHttpRequest& request)
{
    request.started.disconnectAll();
    request.complete.disconnectAll();
    request.error.disconnectAll();
    request.parseError.disconnectAll();
    request.timeout.disconnectAll();
}

// Run for each bar on every tick. The bar shows activity, not real progress: its value climbs to
// 99 and wraps, as (99 + 1) % 100 is 0. When loading ends it is hidden and set back to 0, so the
// next load starts from the left.
void stepProgress(ProgressBar& bar, bool loading)
{
    if (!loading) {
        bar.setVisible(false);
        bar.setValue(0);
        return;
    }
    bar.setVisible(true);
    bar.setValue(static_cast<int>(bar.value() + 1) % 100);
}

} // namespace

// Members are built in the order the struct declares them, so each frame has to be declared before
// the controls that take it as their parent.
frmLinkControls::frmLinkControls(Form& form)
    : TabStrip1(form, "TabStrip1"), frmLink(form, "frmLink"), Label1(frmLink, "Label1"),
      cmbLinksEditable(frmLink, "cmbLinksEditable", ComboBox::vbComboDropDown),
      cmbLinksUneditable(frmLink, "cmbLinksUneditable", ComboBox::vbComboDropdownList), Label2(frmLink, "Label2"),
      cmbTarget(frmLink, "cmbTarget", ComboBox::vbComboDropdownList), pbListLinks(frmLink, "pbListLinks"),
      frmMailto(form, "frmMailto"), Label3(frmMailto, "Label3"),
      cmbMailtoEditable(frmMailto, "cmbMailtoEditable", ComboBox::vbComboDropDown),
      cmbMailtoUneditable(frmMailto, "cmbMailtoUneditable", ComboBox::vbComboDropdownList),
      pbEmailList(frmMailto, "pbEmailList"), OKbutton(form, "OKbutton"), CancelBtn(form, "CancelBtn"),
      Timer1(form.thread().loop(), 1, true), ctlHttpLinks(form.thread().loop()),
      ctlHttpEmailLinks(form.thread().loop())
{
    form.setCaption("Links");
    form.move(3000, 2000, 6360, 3300);
    TabStrip1.move(120, 120, 6000, 2040);
    // A placeholder only: Form_Load removes it before adding the real tabs.
    TabStrip1.tabs().add(0, "design", "Tab1");
    Label1.setCaption("Link:");
    Label1.move(120, 240, 600, 255);
    // Both combos take the same place and start hidden; Form_Load shows the one that the settings
    // call for.
    for (ComboBox* combo : {&cmbLinksEditable, &cmbLinksUneditable}) {
        combo->move(780, 200, 4920, 315);
        combo->setVisible(false);
    }
    // Start text for an address typed by hand; a pending address takes its place.
    cmbLinksEditable.setText("http://");
    Label2.setCaption("Target:");
    Label2.move(120, 720, 600, 255);
    cmbTarget.move(780, 680, 1800, 315);
    for (const char* target : {"Default", "_Blank", "_Parent", "_Self", "_Top"})
        cmbTarget.addItem(target);
    pbListLinks.move(120, 1200, 5580, 240);
    Label3.setCaption("Mail To:");
    Label3.move(120, 240, 660, 255);
    for (ComboBox* combo : {&cmbMailtoEditable, &cmbMailtoUneditable}) {
        combo->move(780, 200, 4920, 315);
        combo->setVisible(false);
    }
    pbEmailList.move(120, 1200, 5580, 240);
    OKbutton.setCaption("OK");
    OKbutton.move(3720, 2280, 1095, 375);
    CancelBtn.setCaption("Cancel");
    CancelBtn.move(4980, 2280, 1095, 375);
}

frmLink::frmLink(UiThread& ui, MessageWindow& window) : DesignedForm(ui, "frmLink"), window_(window)
{
    Load.connect([this] { Form_Load(); });
    QueryUnload.connect([this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); });
    Unload.connect([this](int&) { Form_Unload(); });
}

// Sets every private field to its start value before the first page is shown, but leaves
// linkAddress and linkTarget alone, since they carry the opener's input. The tabs and the active
// combos must be settled before showPage runs, because that may already send a request.
void frmLink::Form_Load()
{
    frmLinkControls& c = controls();
    const PropertyStore& store = thread().state<PropertyStore>();
    c.TabStrip1.Click.connect([this] { TabStrip1_Click(); });
    c.OKbutton.Click.connect([this] { OKbutton_Click(); });
    c.CancelBtn.Click.connect([this] { CancelBtn_Click(); });
    c.Timer1.Tick.connect([this] { Timer1_Timer(); });
    connectRequest(c.ctlHttpLinks, true);
    connectRequest(c.ctlHttpEmailLinks, false);
    linkListRoot = nullptr;
    emailListRoot = nullptr;
    currentTab = 0;

    listRequestSkipped = false;
    c.cmbTarget.setListIndex(0);
    // Removed from the last to the first, because removing a tab moves the later ones down and a
    // rising index would skip some.
    for (int i = c.TabStrip1.tabs().count(); i >= 1; --i)
        c.TabStrip1.tabs().remove(i);
    linksLoading = false;
    emailLinksLoading = false;
    pendingHref.clear();
    linkTabIndex = 0;
    emailTabIndex = 0;

    // With custom links disabled the list-only combo is used, so the user can choose an entry but
    // not type an address. From here on the code works through the pointer and need not know which
    // combo it has.
    activeLinkCombo = store.isYes(Property::DisableCustomLinks) ? &c.cmbLinksUneditable : &c.cmbLinksEditable;
    activeLinkCombo->setVisible(true);
    activeMailCombo =
        store.isYes(Property::DisableCustomEmailLinks) ? &c.cmbMailtoUneditable : &c.cmbMailtoEditable;
    activeMailCombo->setVisible(true);

    if (!linksTabRemoved(store)) {
        c.TabStrip1.tabs().add(0, "hyperlink", "Hyperlinks");
        // A tab just added at the end has the count as its place. A tab that the settings remove
        // keeps index 0, which the page choice below reads as absent.
        linkTabIndex = c.TabStrip1.tabs().count();
    }
    if (!emailLinksTabRemoved(store)) {
        c.TabStrip1.tabs().add(0, "emaillink", "Email Links");
        emailTabIndex = c.TabStrip1.tabs().count();
    }

    // Both pages cover the same area and stay hidden until TabStrip1_Click shows one of them.
    for (Frame* page : {&c.frmLink, &c.frmMailto}) {
        page->setVisible(false);
        page->move(c.TabStrip1.clientLeft(), c.TabStrip1.clientTop(), c.TabStrip1.clientWidth(),
                   c.TabStrip1.clientHeight());
    }

    // One closing slash is dropped, as listArrived does with the addresses of the link list, so
    // that "x/docs/" and "x/docs" match.
    if (!linkAddress.empty() && linkAddress.back() == '/')
        linkAddress.pop_back();
    debugLog(thread(), linkAddress);
    debugLog(thread(), linkTarget);

    // An empty address opens the hyperlinks page, a mailto address the e-mail page and any other
    // the hyperlinks page. If the wanted tab was removed, the other one is taken.
    if (trim(linkAddress).empty()) {
        showPage(linkTabIndex != 0 ? linkTabIndex : emailTabIndex);
    } else if (scriven::left(linkAddress, 7) == "mailto:") {
        // Positions count from 1 and the prefix has 7 characters, so the rest starts at 8:
        // "mailto:sales" leaves "sales".
        pendingHref = mid(linkAddress, 8);
        showPage(emailTabIndex != 0 ? emailTabIndex : linkTabIndex);
        // showPage sets listRequestSkipped when it sends no request. No arrival will then place
        // the address, so it is put in the combo here; otherwise listArrived does it.
        if (!pendingHref.empty() && listRequestSkipped && !pendingEmailLinkLeftOut(store))
            activeMailCombo->setText(pendingHref);
    } else {
        pendingHref = linkAddress;
        showPage(linkTabIndex != 0 ? linkTabIndex : emailTabIndex);
        if (!pendingHref.empty() && listRequestSkipped && !pendingLinkLeftOut(store)) {
            activeLinkCombo->setText(pendingHref);
            selectTarget();
        }
    }
    // The address has been dealt with. Left in place, it would be matched against a list fetched
    // later, when the user changes to the other tab.
    if (listRequestSkipped)
        pendingHref.clear();
}

// A close through the title bar counts as Cancel.
void frmLink::Form_QueryUnload(int&, int unloadMode)
{
    // An unload by the opener must not empty the fields, so only the title bar's close does.
    if (unloadMode != vbFormControlMenu)
        return;
    linkAddress.clear();
    linkTarget.clear();
}

// The controls go on the loop's next turn: nothing of theirs may reach the dialog after this.
void frmLink::Form_Unload()
{
    frmLinkControls& c = controls();
    c.Timer1.setEnabled(false);
    silence(c.ctlHttpLinks);
    silence(c.ctlHttpEmailLinks);
}

// Selects the start tab, which runs the tab selection also when the strip had selected that tab itself.
void frmLink::showPage(int tab)
{
    controls().TabStrip1.tabs().item(tab).setSelected(true);
    // If the strip has already run the handler for this selection, currentTab holds the page and
    // this second call does nothing.
    TabStrip1_Click();
}

// Acts only when the page really changes. A list that was read stays in its root and is not
// requested twice, while one that failed has a null root and is requested again on the next visit.
void frmLink::TabStrip1_Click()
{
    frmLinkControls& c = controls();
    const PropertyStore& store = thread().state<PropertyStore>();
    Tab* selected = c.TabStrip1.selectedItem();
    if (!selected)
        return;
    if (selected->key() == "hyperlink" && currentTab != kHyperlinksTab) {
        if (!trim(store.text(Property::PathToLinkList)).empty() && !linkListRoot)
            requestList(c.ctlHttpLinks, Property::PathToLinkList);
        else
            listRequestSkipped = true;
        c.frmMailto.setVisible(false);
        c.frmLink.setVisible(true);
        currentTab = kHyperlinksTab;
        return;
    }
    if (selected->key() == "emaillink" && currentTab != kEmailLinksTab) {
        if (!trim(store.text(Property::PathToEmailLinkList)).empty() && !emailListRoot)
            requestList(c.ctlHttpEmailLinks, Property::PathToEmailLinkList);
        else
            listRequestSkipped = true;
        c.frmLink.setVisible(false);
        c.frmMailto.setVisible(true);
        currentTab = kEmailLinksTab;
    }
}

void frmLink::requestList(ctlHttpRequest& request, Property path)
{
    setRequestVariables(thread(), request);
    sendRequest(thread(), request, 0, thread().state<PropertyStore>().text(path));
}

// Turns the choice into the result fields. List index -1 means typed text, which is taken as the
// address. For a chosen row the address comes from the entry with the same number, and linkText
// gets the name shown; for a typed address linkText stays empty.
void frmLink::OKbutton_Click()
{
    frmLinkControls& c = controls();
    linkText.clear();
    Tab* selected = c.TabStrip1.selectedItem();
    // The test is on the caption, not the key, so this text must stay the same as the one
    // Form_Load gives the tab.
    if (selected && selected->caption() == "Hyperlinks") {
        if (activeLinkCombo->listIndex() != -1) {
            linkAddress = entryAddress(linkListRoot, activeLinkCombo->listIndex());
            linkText = activeLinkCombo->text();
        } else {
            linkAddress = activeLinkCombo->text();
        }
        linkTarget = c.cmbTarget.text();
    } else if (activeMailCombo->listIndex() == -1) {
        // The prefix removed on loading is put back. On this page linkTarget keeps the value the
        // opener gave it.
        linkAddress = "mailto:" + activeMailCombo->text();
    } else {
        linkAddress = "mailto:" + entryAddress(emailListRoot, activeMailCombo->listIndex());
        linkText = activeMailCombo->text();
    }
    hide();
}

// Empties the same two fields as a close through the title bar, but only hides the form; unloading
// it is left to the opener.
void frmLink::CancelBtn_Click()
{
    linkAddress.clear();
    linkTarget.clear();
    hide();
}

// The request handlers only set the flags; this tick is what shows, moves and hides the bars. Both
// are stepped, also the one on the hidden page.
void frmLink::Timer1_Timer()
{
    frmLinkControls& c = controls();
    stepProgress(c.pbListLinks, linksLoading);
    stepProgress(c.pbEmailList, emailLinksLoading);
}

// Starts from the first item, "Default", which remains selected when the opener's target is empty
// or not in the list. The comparison is exact: "_Blank" selects item 1.
void frmLink::selectTarget()
{
    ComboBox& targets = controls().cmbTarget;
    targets.setListIndex(0);
    for (int i = 0; i < targets.listCount(); ++i) {
        if (targets.list(i) == linkTarget)
            targets.setListIndex(i);
    }
}

void frmLink::clearLinkList() { activeLinkCombo->clear(); }

void frmLink::clearEmailList() { activeMailCombo->clear(); }

// Both branches connect the same five signals, each to its own list's handlers. A signal added for
// one list needs a counterpart in the other and in silence.
void frmLink::connectRequest(ctlHttpRequest& request, bool links)
{
    if (links) {
        request.started.connect([this] { ctlHttpLinks_started(); });
        request.complete.connect([this](std::string body) { ctlHttpLinks_complete(body); });
        request.error.connect([this](std::int16_t n, std::string d) { ctlHttpLinks_error(n, d); });
        request.parseError.connect(
            [this](std::int16_t n, std::string d, std::string raw) { ctlHttpLinks_parseError(n, d, raw); });
        request.timeout.connect([this] { ctlHttpLinks_timeout(); });
        return;
    }
    request.started.connect([this] { ctlHttpEmailLinks_started(); });
    request.complete.connect([this](std::string body) { ctlHttpEmailLinks_complete(body); });
    request.error.connect([this](std::int16_t n, std::string d) { ctlHttpEmailLinks_error(n, d); });
    request.parseError.connect(
        [this](std::int16_t n, std::string d, std::string raw) { ctlHttpEmailLinks_parseError(n, d, raw); });
    request.timeout.connect([this] { ctlHttpEmailLinks_timeout(); });
}

// What differs between the two lists.
struct frmLink::LinkList {
    Property path;
    XmlReply reply;
    const char* success;
    Property disableCustom;
    // Tells from the settings whether an address that matched no entry is to be left out instead
    // of being put in the combo as text.
    bool (*pendingLeftOut)(const PropertyStore&);
    // Set for hyperlinks, whose pending address lost its closing slash in Form_Load.
    bool dropTrailingSlash;
    // Empties the combo in use before the new entries go in.
    void (frmLink::*clear)();
};

// The values are matched to the struct's fields by position, so a field added there has to be
// added at the same place in both constants.
const frmLink::LinkList frmLink::hyperlinkList{
    Property::PathToLinkList,     XmlReply::LinkList, "Successfully retrieved link list.",
    Property::DisableCustomLinks, pendingLinkLeftOut, true,
    &frmLink::clearLinkList};
const frmLink::LinkList frmLink::emailLinkList{
    Property::PathToEmailLinkList,     XmlReply::EmailLinkList, "Successfully retrieved email link list.",
    Property::DisableCustomEmailLinks, pendingEmailLinkLeftOut, false,
    &frmLink::clearEmailList};

// Steps 1 to 6 of an arrival: the entries become the combo's items, and the pending address selects the
// entry whose address is its tail or, when none does, becomes the typed text.
SimpleElementRef frmLink::listArrived(const LinkList& list, const std::string& httpResponce, ComboBox& combo)
{
    const PropertyStore& store = thread().state<PropertyStore>();
    const std::string path = listPath(list);
    reportHttpEvent(thread(), window_, "HTTP Success", list.success, httpResponce, path);
    std::string given = httpResponce;
    cleanWhitespaceTrimmed(given);
    SimpleElementRef root = SimpleDOMParser(thread().log()).ParseTakingText(given);
    (this->*list.clear)();
    if (!root) {
        showReplyFormatError(window_, list.reply, path, given);
    } else {
        const SimpleElements& entries = root->ChildElements();
        for (int i = 0; i < entries.Count(); ++i) {
            SimpleElementRef entry = entries.Item(checkedInt16(i));
            combo.addItem(childText(entry, 0));
            std::string address = childText(entry, 1);
            if (list.dropTrailingSlash && !address.empty() && address.back() == '/')
                address.pop_back();
            if (scriven::right(pendingHref, charLength(address)) == address) {
                combo.setListIndex(i);
                pendingHref.clear();
            }
        }
    }
    if (combo.listIndex() == -1 && store.isYes(list.disableCustom) && combo.listCount() > 0)
        combo.setListIndex(0);
    if (!pendingHref.empty() && !list.pendingLeftOut(store)) {
        combo.setText(pendingHref);
        pendingHref.clear();
    }
    return root;
}

std::string frmLink::listPath(const LinkList& list) const
{
    return thread().state<PropertyStore>().text(list.path);
}

void frmLink::ctlHttpLinks_started() { linksLoading = true; }

void frmLink::ctlHttpLinks_complete(const std::string& httpResponce)
{
    // The root is kept because the combo holds only names; the addresses are looked up in it on
    // OK.
    linkListRoot = listArrived(hyperlinkList, httpResponce, *activeLinkCombo);
    // The target is selected here as well, because Form_Load does so only when no request was
    // sent.
    selectTarget();
    linksLoading = false;
    debugLog(thread(), "done loading links");
}

void frmLink::ctlHttpLinks_error(std::int16_t number, const std::string& description)
{
    reportHttpError(thread(), window_, number, description, listPath(hyperlinkList));
    linksLoading = false;
}

void frmLink::ctlHttpLinks_parseError(std::int16_t, const std::string& description,
                                      const std::string& rawHttpResponse)
{
    reportHttpEvent(thread(), window_, "HTTP Error", description, rawHttpResponse, listPath(hyperlinkList));
    linksLoading = false;
}

void frmLink::ctlHttpLinks_timeout()
{
    reportHttpTimeout(thread(), window_, listPath(hyperlinkList));
    linksLoading = false;
}

void frmLink::ctlHttpEmailLinks_started() { emailLinksLoading = true; }

// Goes the same way as the link list, without the target, which only the hyperlinks page has.
void frmLink::ctlHttpEmailLinks_complete(const std::string& httpResponce)
{
    emailListRoot = listArrived(emailLinkList, httpResponce, *activeMailCombo);
    emailLinksLoading = false;
}

void frmLink::ctlHttpEmailLinks_error(std::int16_t number, const std::string& description)
{
    reportHttpError(thread(), window_, number, description, listPath(emailLinkList));
    emailLinksLoading = false;
}

void frmLink::ctlHttpEmailLinks_parseError(std::int16_t, const std::string& description,
                                           const std::string& rawHttpResponse)
{
    reportHttpEvent(thread(), window_, "HTTP Error", description, rawHttpResponse, listPath(emailLinkList));
    emailLinksLoading = false;
}

void frmLink::ctlHttpEmailLinks_timeout()
{
    reportHttpTimeout(thread(), window_, listPath(emailLinkList));
    emailLinksLoading = false;
}

} // namespace scriven

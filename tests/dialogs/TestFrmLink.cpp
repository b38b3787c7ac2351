/*
 * Tests the link dialog frmLink against a loopback HTTP server that serves its hyperlink and
 * e-mail lists. The fixture points the property store at the server, and open() runs one dialog
 * from its starting address and target to the result an opener would read. Steps are queued before
 * the dialog is shown and run while it is modal, waiting for a list to arrive before they check
 * the combos. Properties, server replies and recorded requests last for the whole test, so a later
 * dialog in the same test sees what an earlier one changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/diagnostics/FakeMessageWindow.h"
#include "control/diagnostics/LogFiles.h"
#include "dialogs/frmLink.h"
#include "platform/system/HostFolders.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "support/RefusedPort.h"
#include "properties/PropertyStore.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {
namespace {

using loopback::HttpReply;
using loopback::LoopbackHttpServer;
using Step = ScriptedUserDriver::Step;

// Paths as the properties hold them. The document root "/site" is put in front when they are
// requested, so the server sees "/site/links/list", while error titles show the path without it.
const std::string kLinks = "/links/list";
const std::string kEmails = "/links/email";

// A list reply: each entry as its children's texts.
std::string listXml(const std::vector<std::vector<std::string>>& entries)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<list>\n";
    for (const auto& entry : entries) {
        // Children are named c0, c1 and so on, so the dialog has to go by position: first the
        // text, then the address. {"Docs", "/docs/"} becomes
        // <entry><c0>Docs</c0><c1>/docs/</c1></entry>. Texts are not escaped and must not contain
        // markup characters.
        xml += "  <entry>";
        for (std::size_t i = 0; i < entry.size(); ++i)
            xml += "<c" + std::to_string(i) + ">" + entry[i] + "</c" + std::to_string(i) + ">";
        xml += "</entry>\n";
    }
    return xml + "</list>\n";
}

// What an opener gets from the dialog, gathered in one value so that a test can compare all three
// fields at once.
struct Result {
    std::string linkAddress, linkTarget, linkText;
    bool operator==(const Result&) const = default;
};

// Lets GoogleTest print a Result in readable form when a comparison fails. It must stay in the
// namespace of Result to be found.
std::ostream& operator<<(std::ostream& out, const Result& r)
{
    return out << "{\"" << r.linkAddress << "\", \"" << r.linkTarget << "\", \"" << r.linkText << "\"}";
}

struct FrmLinkTest : testing::Test {
    FrmLinkTest()
    {
        ui.state<HostFolders>() = HostFolders(temp / "state", temp / "config", temp / "tmp");
        ui.loop().setVirtualIdleWait(1); // the dialog's 1-ms timer moves the clock on after each wait
        store.setText(Property::domain, "127.0.0.1");
        store.setText(Property::port, std::to_string(server.port()));
        store.setText(Property::documentRoot, "/site");
        store.setText(Property::PathToLinkList, kLinks);
        store.setText(Property::PathToEmailLinkList, kEmails);
        server.replyFor("/site" + kLinks, linkList());
        server.replyFor("/site" + kEmails, HttpReply::ok(listXml({{"Sales", "sales@example.com"},
                                                                  {"Help", "help@example.com"}})));
    }

    static HttpReply linkList()
    {
        // Three entries, at list indexes 0 to 2; "/docs/" ends in a slash, which the address cases
        // below depend on.
        return HttpReply::ok(listXml({{"Home", "/index.htm"}, {"Docs", "/docs/"}, {"Guide", "/docs/guide.htm"}}));
    }

    // Opens a dialog for a link with this address and target; `act` drives it; the results as the opener
    // reads them before it unloads the dialog.
    Result open(std::string address, std::string target, const std::function<void(Step&)>& act)
    {
        frmLink dialog(ui, window);
        dialog.linkAddress = std::move(address);
        dialog.linkTarget = std::move(target);
        // Steps reach the dialog through this pointer, so it must be set before show() and is
        // valid just while open() runs.
        current = &dialog;
        // The steps have to be queued first, because show() blocks until one of them closes the
        // dialog.
        act(user.form("frmLink"));
        dialog.show(vbModal);
        // The fields are copied before unload(), in the order an opener would follow.
        Result result{dialog.linkAddress, dialog.linkTarget, dialog.linkText};
        dialog.unload();
        current = nullptr;
        return result;
    }

    frmLinkControls& c() { return current->controls(); }

    // Waits until the combo holds the list's entries.
    Step& untilListed(Step& step, std::string combo, int count = 3)
    {
        // The name and count are captured by value since the condition is evaluated long after
        // this function has returned. A control that is missing or no combo box gives a null
        // pointer and the wait simply goes on.
        return step.waitUntil(combo + " listed", [this, combo, count] {
            auto* box = dynamic_cast<ComboBox*>(current->find(combo));
            return box && box->listCount() == count;
        });
    }

    std::vector<std::string> requestedPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : server.requests())
            paths.push_back(request.path);
        return paths;
    }

    // Declaration order matters here: the server needs the path of root, and store, window and
    // user are all built from ui. Destruction runs the other way round, so ui outlives those that
    // use it.
    TempFolder temp;
    TempFolder root;
    LoopbackHttpServer server{root.path()};
    UiThread ui{ClockKind::Virtual};
    PropertyStore& store = ui.state<PropertyStore>();
    FakeMessageWindow window{ui};
    ScriptedUserDriver user{ui};
    frmLink* current = nullptr;
};

// The e-mail list is fetched when its tab is first shown, and going back and forth between the
// tabs afterwards requests nothing more.
TEST_F(FrmLinkTest, ANewLinkRequestsOnlyTheListOfTheTabShown)
{
    store.setText(cookieName(1), "session");
    store.setText(cookieValue(1), "abc");
    // The URL pair sits in slot 2 with slot 1 left unset, so a gap in the numbering must not end
    // the search for pairs.
    store.setText(urlName(2), "lang");
    store.setText(urlValue(2), "en");
    store.setText(Property::ContentID, "17");
    Result r = open("", "", [&](Step& step) {
        step.then("the tabs", [&](ModalThing&) {
            // A failing ASSERT here leaves this step alone; the later steps still run and close
            // the dialog.
            ASSERT_EQ(c().TabStrip1.tabs().count(), 2);
            EXPECT_EQ(c().TabStrip1.tabs().item(1).key(), "hyperlink");
            EXPECT_EQ(c().TabStrip1.tabs().item(1).caption(), "Hyperlinks");
            EXPECT_EQ(c().TabStrip1.tabs().item(2).key(), "emaillink");
            EXPECT_EQ(c().TabStrip1.tabs().item(2).caption(), "Email Links");
            EXPECT_TRUE(c().frmLink.visible());
            EXPECT_FALSE(c().frmMailto.visible());
            EXPECT_EQ(c().cmbTarget.text(), "Default");
        });
        untilListed(step, "cmbLinksEditable");
        step.then("one request", [&](ModalThing&) { EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/site" + kLinks})); })
            .clickTab("TabStrip1", "Email Links");
        untilListed(step, "cmbMailtoEditable", 2);
        step.then("the e-mail page", [&](ModalThing&) {
                EXPECT_FALSE(c().frmLink.visible());
                EXPECT_TRUE(c().frmMailto.visible());
            })
            .clickTab("TabStrip1", "Hyperlinks")
            .clickTab("TabStrip1", "Email Links")
            .pick("cmbMailtoEditable", "Help")
            .click("OKbutton");
    });
    // The picked address comes back with "mailto:" in front, and the target stays empty instead of
    // becoming "Default" as on the hyperlink page.
    EXPECT_EQ(r, (Result{"mailto:help@example.com", "", "Help"}));
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/site" + kLinks, "/site" + kEmails}))
        << "a list read stays for the life of the dialog";
    // Both list requests must carry the configured cookie, the URL pair and the content ID.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("Cookie"), "session=abc");
        EXPECT_EQ(request.queryValue("lang"), "en");
        EXPECT_EQ(request.queryValue("svContentID"), "17");
    }
    user.finish();
}

TEST_F(FrmLinkTest, AnExistingAddressSelectsTheEntryThatIsItsTail)
{
    struct Case {
        const char* address;
        int disableCustomLinks;
        int selected;      // -1: none
        const char* text;  // what the link combo shows
        Result ok;
    } cases[] = {
        {"http://127.0.0.1/docs/guide.htm", 0, 2, "Guide", {"/docs/guide.htm", "Default", "Guide"}},
        {"http://127.0.0.1/docs", 0, 1, "Docs", {"/docs/", "Default", "Docs"}},
        {"http://127.0.0.1/docs/", 0, 1, "Docs", {"/docs/", "Default", "Docs"}},
        {"http://127.0.0.1/index.htm/", 0, 0, "Home", {"/index.htm", "Default", "Home"}},
        {"http://elsewhere.org/page.htm/", 0, -1, "http://elsewhere.org/page.htm",
         {"http://elsewhere.org/page.htm", "Default", ""}},
        {"http://elsewhere.org/page.htm", 1, 0, "Home", {"/index.htm", "Default", "Home"}},
        {"/DOCS/GUIDE.HTM", 0, -1, "/DOCS/GUIDE.HTM", {"/DOCS/GUIDE.HTM", "Default", ""}},
    };
    for (const Case& k : cases) {
        store.setNumber(Property::DisableCustomLinks, k.disableCustomLinks);
        // With custom links off the dialog shows a different combo, so the wait and the checks
        // have to look at that one.
        std::string combo = k.disableCustomLinks == 1 ? "cmbLinksUneditable" : "cmbLinksEditable";
        Result r = open(k.address, "", [&](Step& step) {
            untilListed(step, combo)
                .then("the selection", [&, combo](ModalThing&) {
                    // The wait before this step has already found a combo box of this name, so the
                    // cast cannot fail.
                    auto& box = dynamic_cast<ComboBox&>(*current->find(combo));
                    EXPECT_TRUE(box.visible());
                    EXPECT_EQ(box.listIndex(), k.selected) << k.address;
                    EXPECT_EQ(box.text(), k.text) << k.address;
                })
                .click("OKbutton");
        });
        EXPECT_EQ(r, k.ok) << k.address;
    }
    user.finish();
}

// Shows that the search does not stop at the first match: entries 1 and 2 both match, and the
// later one stays selected.
TEST_F(FrmLinkTest, AnEntryWithAnEmptyAddressTakesTheSelection)
{
    // The second entry has an empty address, the third no address at all: each is the tail of any text.
    server.replyFor("/site" + kLinks,
                    HttpReply::ok(listXml({{"Home", "/index.htm"}, {"Nowhere", ""}, {"Short"}})));
    Result r = open("", "_Top", [&](Step& step) {
        untilListed(step, "cmbLinksEditable")
            .then("the last empty one", [&](ModalThing&) {
                EXPECT_EQ(c().cmbLinksEditable.listIndex(), 2);
                EXPECT_EQ(c().cmbTarget.text(), "_Top");
            })
            .click("OKbutton");
    });
    EXPECT_EQ(r, (Result{"", "_Top", "Short"}));
    user.finish();
}

TEST_F(FrmLinkTest, WithoutALinkListTheAddressAndTargetAreShownAtOnce)
{
    // Blanks alone count as no path, so there is no list to wait for and no request is made.
    store.setText(Property::PathToLinkList, "  ");
    struct Case {
        const char* address;
        const char* target;
        const char* shownTarget;
    } cases[] = {
        {"http://example.org/a.htm", "_Top", "_Top"},
        {"MAILTO:sales@example.com", "_Blank", "_Blank"}, // capitals: a hyperlink address
        {"http://example.org/b.htm", "_blank", "Default"}, // letter case counts
    };
    for (const Case& k : cases) {
        Result r = open(k.address, k.target, [&](Step& step) {
            step.then("shown", [&](ModalThing&) {
                    EXPECT_TRUE(c().frmLink.visible()) << k.address;
                    EXPECT_EQ(c().cmbLinksEditable.text(), k.address);
                    EXPECT_EQ(c().cmbTarget.text(), k.shownTarget);
                })
                .click("OKbutton");
        });
        // The result holds the target the combo shows, so "_blank", which matches no item, comes
        // back as "Default". Typed addresses have no link text.
        EXPECT_EQ(r, (Result{k.address, k.shownTarget, ""}));
    }
    EXPECT_EQ(server.requestCount(), 0u);
    user.finish();
}

// Lower-case "mailto:" selects the e-mail page. The prefix is taken off to find or show the
// address and put back in the result.
TEST_F(FrmLinkTest, AMailtoAddressOpensTheEmailPage)
{
    Result r = open("mailto:sales@example.com", "_Self", [&](Step& step) {
        untilListed(step, "cmbMailtoEditable", 2)
            .then("selected", [&](ModalThing&) {
                EXPECT_TRUE(c().frmMailto.visible());
                EXPECT_EQ(c().cmbMailtoEditable.listIndex(), 0);
            })
            .click("OKbutton");
    });
    EXPECT_EQ(r, (Result{"mailto:sales@example.com", "_Self", "Sales"})) << "OK on this tab keeps the target";
    // The hyperlink list is not fetched, as its tab was never shown.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/site" + kEmails}));

    store.setText(Property::PathToEmailLinkList, "");
    r = open("mailto:who@example.net", "", [&](Step& step) {
        step.then("typed", [&](ModalThing&) { EXPECT_EQ(c().cmbMailtoEditable.text(), "who@example.net"); })
            .click("OKbutton");
    });
    EXPECT_EQ(r, (Result{"mailto:who@example.net", "", ""}));
    user.finish();
}

TEST_F(FrmLinkTest, OKWithNothingTypedIsNotValidated)
{
    store.setText(Property::PathToLinkList, "");
    store.setText(Property::PathToEmailLinkList, "");
    EXPECT_EQ(open("", "", [](Step& step) { step.click("OKbutton"); }), (Result{"http://", "Default", ""}));
    EXPECT_EQ(open("", "", [](Step& step) { step.clickTab("TabStrip1", "Email Links").click("OKbutton"); }),
              (Result{"mailto:", "", ""}));
    EXPECT_EQ(open("", "", [](Step& step) { step.type("cmbLinksEditable", "example.org").click("OKbutton"); }),
              (Result{"http://example.org", "Default", ""}));
    // With custom links off and no list there is nothing to select, so even the prefix is missing
    // from the result.
    store.setNumber(Property::DisableCustomLinks, 1);
    EXPECT_EQ(open("", "", [](Step& step) { step.click("OKbutton"); }), (Result{"", "Default", ""}));
    user.finish();
}

// Both ways out clear the address and target passed in, so an opener can tell them from OK by the
// empty address.
TEST_F(FrmLinkTest, CancelAndTheCloseBoxGiveAnEmptyAddressAndTarget)
{
    EXPECT_EQ(open("http://127.0.0.1/index.htm", "_Top",
                   [&](Step& step) { untilListed(step, "cmbLinksEditable").click("CancelBtn"); }),
              (Result{"", "", ""}));
    EXPECT_EQ(open("http://127.0.0.1/index.htm", "_Top",
                   [&](Step& step) { untilListed(step, "cmbLinksEditable").closeBox(); }),
              (Result{"", "", ""}));
    user.finish();
}

// The values -1, 1 and 2 all switch something off, so the switches work on any of these non-zero
// numbers and not just on 1.
TEST_F(FrmLinkTest, TheSwitchesLeaveOutTabsAndCombos)
{
    store.setNumber(Property::DisableLinks, -1);
    store.setNumber(Property::DisableCustomEmailLinks, 1);
    Result r = open("", "", [&](Step& step) {
        untilListed(step, "cmbMailtoUneditable", 2)
            .then("one tab", [&](ModalThing&) {
                EXPECT_EQ(c().TabStrip1.tabs().count(), 1);
                EXPECT_FALSE(c().cmbMailtoEditable.visible());
                EXPECT_EQ(c().cmbMailtoUneditable.listIndex(), 0) << "the first item, custom links being off";
            })
            .click("OKbutton");
    });
    EXPECT_EQ(r, (Result{"mailto:sales@example.com", "", "Sales"}));

    store.setNumber(Property::DisableEmailLinks, 2);
    // Built here and not through open(), where the exception from show() would skip unload() and
    // leave current pointing at a destroyed dialog.
    frmLink dialog(ui, window);
    try {
        dialog.show(vbModal);
        // Reached if show() returns normally, which would mean that a dialog without tabs had
        // opened.
        ADD_FAILURE() << "a dialog without tabs opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::IndexOutOfBounds);
    }
    dialog.unload();
    user.finish();
}

// Each case breaks the first list request in another way, by an error status, by silence or by a
// refused connection, and then repairs the settings so that the second request succeeds.
TEST_F(FrmLinkTest, AFailedListIsReportedAndRequestedAgain)
{
    store.setNumber(Property::DebugMode, 1);
    struct Case {
        std::function<void()> arrange;
        std::string title;
        std::string message;
        std::string detail; // "": not compared
    } cases[] = {
        {[&] { server.replyFor("/site" + kLinks, HttpReply::withStatus(404, "Not Found", "gone")); }, "HTTP Error (" + kLinks + ")",
         "", "gone"},
        {[&] { server.replyFor("/site" + kLinks, HttpReply::never()); }, "HTTP Timeout (" + kLinks + ")",
         "A timeout occurred during an HTTP request.",
         "<p>The HTTP request exceeded the maximum time of  1 seconds.</p>"},
        {[&] { store.setText(Property::port, std::to_string(refusedPort())); }, "HTTP Error (" + kLinks + ")",
         "Error Number: 10061", ""},
    };
    for (const Case& k : cases) {
        store.setText(Property::port, std::to_string(server.port()));
        store.setText(Property::HttpTimeout, "1");
        // Has to come after the port and timeout are reset, since the last case replaces the port.
        k.arrange();
        // Reports of the previous case are dropped so that shown[0] belongs to this one.
        window.shown.clear();
        std::size_t requestsBefore = server.requestCount();
        Result r = open("http://127.0.0.1/index.htm", "", [&](Step& step) {
            step.waitUntil("the report", [&] { return !window.shown.empty(); })
                .then("nothing listed", [&](ModalThing&) {
                    EXPECT_EQ(window.shown[0].windowcaption, k.title);
                    if (!k.message.empty()) {
                        EXPECT_EQ(window.shown[0].labelCaption, k.message);
                    }
                    if (!k.detail.empty()) {
                        EXPECT_EQ(window.shown[0].messageToShow, k.detail);
                    }
                    EXPECT_EQ(c().cmbLinksEditable.listCount(), 0);
                    EXPECT_EQ(c().cmbLinksEditable.text(), "http://") << "the pending address is not shown";
                    // Repaired inside the step, while the dialog is still open, so that the
                    // requests that follow reach the server and get the proper list.
                    store.setText(Property::port, std::to_string(server.port()));
                    store.setText(Property::HttpTimeout, "30");
                    server.replyFor("/site" + kLinks, linkList());
                })
                .clickTab("TabStrip1", "Email Links");
            // The address stayed pending, and one pending address serves both lists: the e-mail list,
            // arriving first, matches none of its entries and so takes it as typed text.
            untilListed(step, "cmbMailtoEditable", 2)
                .then("taken by the e-mail list", [&](ModalThing&) {
                    EXPECT_EQ(c().cmbMailtoEditable.text(), "http://127.0.0.1/index.htm");
                })
                .clickTab("TabStrip1", "Hyperlinks");
            // A failed list is not remembered as read, so showing the tab again requests it.
            // Nothing is selected this time, because the e-mail list has already used up the
            // pending address.
            untilListed(step, "cmbLinksEditable")
                .then("requested again", [&](ModalThing&) { EXPECT_EQ(c().cmbLinksEditable.listIndex(), -1); })
                .click("OKbutton");
        });
        EXPECT_EQ(r, (Result{"http://", "Default", ""})) << k.title;
        // A refused connection never reaches the server, which in that case sees just the e-mail
        // list and the repeated link list; hence at least 2.
        EXPECT_GE(server.requestCount() - requestsBefore, 2u) << k.title;
    }
    user.finish();
}

// DebugMode is not set in this test, yet the error page must appear, and the address and target
// must still be filled in.
TEST_F(FrmLinkTest, AnUnreadableListShowsTheErrorPageInEveryMode)
{
    server.replyFor("/site" + kLinks, HttpReply::ok("  <p>not\r\n\ta list  "));
    Result r = open("http://127.0.0.1/index.htm", "_Parent", [&](Step& step) {
        step.waitUntil("the page", [&] { return !window.shown.empty(); })
            .then("the tail still ran", [&](ModalThing&) {
                EXPECT_EQ(c().cmbLinksEditable.text(), "http://127.0.0.1/index.htm");
                EXPECT_EQ(c().cmbTarget.text(), "_Parent");
            })
            .click("OKbutton");
    });
    ASSERT_EQ(window.shown.size(), 1u);
    // The reply is trimmed, its markup is escaped and the CR LF TAB in the middle becomes one
    // space, giving "&lt;p&gt;not a list".
    EXPECT_EQ(window.shown[0], (FakeMessageWindow::Shown{
                                   "<p>There was an error parsing the link list from " + kLinks +
                                       ":</p><p>Error: The link list was not properly formatted. The link list is "
                                       "output below:</p><hr>&lt;p&gt;not a list",
                                   "HTTP Error", "", 6000, 4000, false}));
    EXPECT_EQ(r, (Result{"http://127.0.0.1/index.htm", "_Parent", ""}));
    user.finish();
}

TEST_F(FrmLinkTest, TheProgressBarRunsWhileAListLoadsAndTheLogTellsTheSteps)
{
    store.setNumber(Property::DebugMode, 1);
    server.replyFor("/site" + kLinks, HttpReply::never());
    // Declared outside open() because two separate steps share it, one storing the bar's value and
    // one waiting for it to change.
    double seen = 0;
    Result r = open("http://127.0.0.1/docs/", "_Top", [&](Step& step) {
        step.waitUntil("the bar moving", [&] { return c().pbListLinks.visible() && c().pbListLinks.value() > 5; })
            .then("still moving", [&](ModalThing&) { seen = c().pbListLinks.value(); })
            .waitUntil("more", [&] { return c().pbListLinks.value() != seen; })
            .then("the e-mail bar rests", [&](ModalThing&) {
                EXPECT_FALSE(c().pbEmailList.visible());
                EXPECT_EQ(c().pbEmailList.value(), 0);
            })
            .click("CancelBtn");
    });
    EXPECT_EQ(r, (Result{"", "", ""}));
    // The request still runs and the dialog is gone: nothing of it may reach the dialog now.
    ui.loop().runModalFor([] { return false; }, 3000);
    server.replyFor("/site" + kLinks, linkList());

    r = open("http://127.0.0.1/docs/", "_Top", [&](Step& step) {
        // This time the list arrives, and the bar has to be hidden and back at 0 afterwards.
        untilListed(step, "cmbLinksEditable")
            .waitUntil("the bar at rest", [&] { return !c().pbListLinks.visible(); })
            .then("at 0", [&](ModalThing&) { EXPECT_EQ(c().pbListLinks.value(), 0); })
            .click("OKbutton");
    });
    EXPECT_EQ(r, (Result{"/docs/", "_Top", "Docs"}));
    std::string log = bytesOfAll(temp / "state");
    // The address is logged without its final slash although "/docs/" was passed in, followed by
    // the target on a line of its own.
    EXPECT_NE(log.find("http://127.0.0.1/docs\r\n_Top\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("done loading links\r\n"), std::string::npos) << log;
    user.finish();
}

} // namespace
} // namespace scriven

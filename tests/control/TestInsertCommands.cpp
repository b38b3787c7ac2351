#include "CommandFixture.h"
#include "support/markup/Markup.h"
#include "dialogs/FrmImage.h"
#include "dialogs/frmLink.h"
#include "dialogs/CharacterDialog.h"
#include "dialogs/frmTable.h"
#include "platform/dom/ReflectedElements.h"
#include "platform/dom/TableElements.h"
#include "platform/net/Winsock.h"
#include "platform/system/RawFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/runtime/Text.h"
#include "properties/PropertyStore.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {
namespace {

using loopback::HttpReply;
using Step = ScriptedUserDriver::Step;

TEST_F(CommandTest, ALineBreakReplacesTheSelectionOrGoesInAtTheCaret)
{
    load("<P>a big day</P>");
    select(2, 5);
    run("lineBreak");
    EXPECT_EQ(body(), "<P>a <BR> day</P>");
    load("<P>ab</P>");
    select(1, 1);
    run("lineBreak");
    EXPECT_EQ(body(), "<P>a<BR>b</P>");
    load("<P>a<IMG src=a.gif>b</P>");
    selectElement("img");
    run("nonBreakingSpace");
    EXPECT_EQ(body(), "<P>a&nbsp;b</P>") << "the selected image alone is replaced";
}

TEST_F(CommandTest, ASpecialCharacterIsWrappedInAParagraphOnlyOutsideOne)
{
    const std::string cent = left(specialCharacterEntries[0], 1);
    struct Case {
        const char* what;
        const char* before;
        bool choose;
        std::string after;
    } cases[] = {
        {"in a paragraph", "<P>ab</P>", true, "<P>a" + cent + "b</P>"},
        {"straight in the body", "ab", true, "a<P>" + cent + "</P>b"},
        {"cancelled", "<P>ab</P>", false, "<P>ab</P>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        load(k.before);
        select(1, 1);
        if (k.choose)
            user.form("frmSpecialChars").pick("lstSpecChar", 0).click("OKbutton");
        else
            user.form("frmSpecialChars").pick("lstSpecChar", 3).click("CancelBtn");
        run("otherCharacters");
        user.finish();
        EXPECT_EQ(body(), k.after);
        EXPECT_FALSE(Form::defaultInstance<frmSpecialChars>(ui).loaded());
    }
}

TEST_F(CommandTest, AfterEnterAnInsertGoesIntoTheNewParagraphAndTheNextKeyLandsAfterIt)
{
    const std::string cent = left(specialCharacterEntries[0], 1);
    auto special = [&] {
        user.form("frmSpecialChars").pick("lstSpecChar", 0).click("OKbutton");
        run("otherCharacters");
        user.finish();
    };
    auto fromClipboard = [&](const char* id, const char* text) {
        return [&, id, text] {
            Clipboard::of(ui).setText(text);
            run(id);
        };
    };
    struct Case {
        const char* what;
        const char* before;
        bool enter;
        std::function<void()> insert;
        std::string after;
    } cases[] = {
        {"a non-breaking space", "<P>text|</P>", true, [&] { run("nonBreakingSpace"); }, "<P>text</P><P>&nbsp;|</P>"},
        {"a line break", "<H2>title|</H2>", true, [&] { run("lineBreak"); }, "<H2>title</H2><P><BR>|</P>"},
        {"a special character", "<H2>title|</H2>", true, special, "<H2>title</H2><P>" + cent + "|</P>"},
        {"Paste HTML", "<H2>title|</H2>", true, fromClipboard("pasteHTML", "<b>x</b>"), "<H2>title</H2><P><B>x</B>|</P>"},
        {"Paste Unformatted", "<H2>title|</H2>", true, fromClipboard("pasteUnformatted", "a<b>"),
         "<H2>title</H2><P>a&lt;b&gt;|</P>"},
        {"a special character for a selection", "<P>a ^big| day</P>", false, special, "<P>a " + cent + "| day</P>"},
        {"a rule in the middle of a paragraph", "<P>a|bc</P>", false, [&] { run("horizontalrule"); },
         "<P>a</P><HR><P>|bc</P>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        load("");
        loadMarkup(surface(), k.before);
        if (k.enter)
            surface().pressEnter();
        k.insert();
        EXPECT_TRUE(showsMarkup(surface(), k.after));
        surface().typeText("y");
        EXPECT_TRUE(showsMarkup(surface(), replaceAll(k.after, "|", "y|")));
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, ARuleSplitsTheParagraphAndReadsBackTheSameAfterTheHtmlView)
{
    load("<P>abc</P>");
    select(1, 1);
    run("horizontalrule");
    EXPECT_EQ(body(), "<P>a</P><HR><P>bc</P>");
    control().TabStrip1.tabs().item("html").click();
    control().TabStrip1.tabs().item("wysiwyg").click();
    settle();
    EXPECT_EQ(replaceAll(body(), "\r\n", ""), "<P>a</P><HR><P>bc</P>") << "the formatter's line ends aside";
    load("");
    loadMarkup(surface(), "<P>a[<IMG src=x.gif>]bc</P>");
    run("horizontalrule");
    EXPECT_TRUE(showsMarkup(surface(), "<P>a</P><HR><P>|bc</P>")) << "a rule for the selected image";
}

TEST_F(CommandTest, TheTableTakesTheDialogsFields)
{
    struct Case {
        const char* what;
        const char* border;
        const char* spacing;
        std::optional<std::string> borderAfter;
        std::optional<std::string> spacingAfter;
    } cases[] = {
        {"as confirmed", "1", "", "1", std::nullopt},
        {"with a spacing", "2px", "4", "2", "4"},
        // A blank border gives no border and still leaves no marker behind.
        {"with a blank border", " ", "", std::nullopt, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        load("<P id=\"keep\">a</P>");
        select(1, 1);
        user.form("frmTable")
            .type("txtCols", "2")
            .type("txtRows", "3")
            .type("txtBorder", k.border)
            .type("txtPadding", "3")
            .type("txtSpacing", k.spacing)
            .type("txtWidth", "50")
            .pick("cmbScale", "Percent")
            .click("btnOK");
        run("table");
        user.finish();
        ElementCollection tables = surface().dom().all().tags("table");
        ASSERT_EQ(tables.length(), 1);
        TableElement& table = tables.item(0)->asTable();
        ASSERT_EQ(table.rows().length(), 3);
        EXPECT_EQ(table.rows().item(0)->asTableRow().cells().length(), 2);
        EXPECT_EQ(table.getAttribute("border"), k.borderAfter);
        EXPECT_EQ(table.getAttribute("cellPadding"), "3");
        EXPECT_EQ(table.getAttribute("cellSpacing"), k.spacingAfter);
        EXPECT_EQ(table.getAttribute("width"), "50%");
        EXPECT_EQ(table.getAttribute("id"), std::nullopt);
        EXPECT_EQ(surface().dom().getElementById("keep")->tagName(), "P");
        EXPECT_FALSE(Form::defaultInstance<frmTable>(ui).loaded());
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(CommandTest, ATableWithoutColumnsFailsAndLeavesTheDialogUnloaded)
{
    load("<P>a</P>");
    select(1, 1);
    newlyLogged();
    user.form("frmTable").type("txtCols", "none").click("btnOK");
    run("table");
    user.finish();
    EXPECT_EQ(body(), "<P>a</P>");
    EXPECT_EQ(newlyLogged().rfind("Error in addTable\r\n 5\r\n", 0), 0u);
    EXPECT_FALSE(Form::defaultInstance<frmTable>(ui).loaded());
}

TEST_F(CommandTest, ACancelledTableDialogInsertsNothing)
{
    load("<P>a</P>");
    user.form("frmTable").click("btnCancel");
    run("table");
    user.finish();
    EXPECT_EQ(body(), "<P>a</P>");
    EXPECT_FALSE(Form::defaultInstance<frmTable>(ui).loaded());
}

// The editor against a loopback server that lists images and links.
class ServedCommandTest : public CommandTest {
protected:
    ServedCommandTest()
    {
        ui.loop().setVirtualIdleWait(1);
        // Debug mode would report every list request in the message window.
        store().setNumber(Property::DebugMode, 0);
        store().setText(Property::port, std::to_string(server.port()));
        store().setText(Property::documentRoot, "/site/");
        store().setText(Property::PathToLinkList, "links");
        server.replyFor("/site/links", HttpReply::ok("<?xml version=\"1.0\"?>\n<list><entry><c0>Home</c0>"
                                                     "<c1>/index.htm</c1></entry></list>\n",
                                                     "text/xml"));
    }

    // Opens the link dialog by the command `id`; `act` drives it.
    void link(const std::string& id, const std::function<void(Step&)>& act)
    {
        Step& step = user.form("frmLink").then("the dialog", [this](ModalThing& thing) {
            dialog = dynamic_cast<frmLink*>(&thing);
        });
        act(step);
        run(id);
        user.finish();
        dialog = nullptr;
    }
    Step& untilListed(Step& step)
    {
        return step.waitUntil("the list", [this] { return dialog && dialog->controls().cmbLinksEditable.listCount() == 1; });
    }

    // The address box holds a text already: the new address takes its place.
    Step& typeAddress(Step& step, std::string address)
    {
        return step.then("the address", [this, address](ModalThing&) {
            dialog->controls().cmbLinksEditable.setText(address);
        });
    }

    TempFolder root;
    loopback::LoopbackHttpServer server{root.path()};
    frmLink* dialog = nullptr;
};

TEST_F(ServedCommandTest, ALinkTakesTheAddressTargetAndNameFromTheDialog)
{
    struct Case {
        const char* what;
        const char* before;
        bool image;
        bool force;
        bool fromList;
        const char* target;
        const char* after;
    } cases[] = {
        {"a typed address", "<P>a big day</P>", false, true, false, "Default",
         "<P>a <A href=http://127.0.0.1/x.htm>big</A> day</P>"},
        {"a list entry, its name forced", "<P>a big day</P>", false, true, true, "Default",
         "<P>a <A href=/index.htm>Home</A> day</P>"},
        {"a list entry, its name not forced", "<P>a big day</P>", false, false, true, "_Blank",
         "<P>a <A href=/index.htm target=\"_Blank\">big</A> day</P>"},
        {"an image from a list entry, its name forced", "<P>a<IMG src=a.gif></P>", true, true, true, "Default",
         "<P>a<A href=/index.htm>Home</A> </P>"},
        {"an image from a typed address", "<P>a<IMG src=a.gif></P>", true, true, false, "_Blank",
         "<P>a<A href=http://127.0.0.1/x.htm target=\"_Blank\"><IMG src=a.gif></A></P>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        store().setNumber(Property::ForceLinkNameAsLinkText, k.force ? 1 : 0);
        load(k.before);
        if (k.image)
            selectElement("img");
        else
            select(2, 5);
        link("link", [&](Step& step) {
            untilListed(step);
            if (k.fromList)
                step.pick("cmbLinksEditable", "Home");
            else
                typeAddress(step, "http://127.0.0.1/x.htm");
            step.pick("cmbTarget", k.target).click("OKbutton");
        });
        EXPECT_EQ(body(), k.after);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

TEST_F(ServedCommandTest, ChangingALinkKeepsAnAddressWrittenAsItsText)
{
    load("<P><A href=\"http://127.0.0.1/old.htm\" target=\"_Blank\">HTTP://127.0.0.1/old.htm</A></P>");
    select(3, 3);
    link("changeLink", [&](Step& step) {
        step.then("preset from the link", [this](ModalThing&) {
            EXPECT_EQ(dialog->linkAddress, "http://127.0.0.1/old.htm");
            EXPECT_EQ(dialog->linkTarget, "_Blank");
        });
        untilListed(step);
        typeAddress(step, "http://127.0.0.1/new.htm").pick("cmbTarget", "Default").click("OKbutton");
    });
    // The scheme comes back in lower case; the target "Default" takes the old one away.
    EXPECT_EQ(body(), "<P><A href=http://127.0.0.1/new.htm>http://127.0.0.1/old.htm</A></P>");
}

TEST_F(ServedCommandTest, ChangeLinkOnADoubleClickedWordOfALinkShowsItsAddressAndOkKeepsIt)
{
    load("<P>a <A href=\"http://127.0.0.1/old.htm\">big</A> day</P>");
    surface().doubleClickAt(3);
    link("changeLink", [&](Step& step) {
        step.then("preset from the link", [this](ModalThing&) { EXPECT_EQ(dialog->linkAddress, "http://127.0.0.1/old.htm"); });
        untilListed(step).click("OKbutton");
    });
    EXPECT_TRUE(showsMarkup(surface(), "<P>a <A href=http://127.0.0.1/old.htm>^big</A> |day</P>"));
}

TEST_F(ServedCommandTest, ChangeLinkRightAfterMakingALinkShowsTheNewAddress)
{
    load("<P>a big day</P>");
    loadMarkup(surface(), "<P>a ^big| day</P>");
    link("link", [&](Step& step) { typeAddress(untilListed(step), "http://127.0.0.1/new.htm").click("OKbutton"); });
    link("changeLink", [&](Step& step) {
        step.then("preset from the new link", [this](ModalThing&) { EXPECT_EQ(dialog->linkAddress, "http://127.0.0.1/new.htm"); });
        untilListed(step).click("OKbutton");
    });
    EXPECT_TRUE(showsMarkup(surface(), "<P>a ^<A href=http://127.0.0.1/new.htm>big</A>| day</P>"));
}

TEST_F(ServedCommandTest, AWordRightAfterALinkThatEndsInABlankIsNotInTheLink)
{
    load("<P><A href=\"http://127.0.0.1/old.htm\">link </A>word</P>");
    surface().doubleClickAt(5);
    link("changeLink", [&](Step& step) {
        step.then("not preset", [this](ModalThing&) { EXPECT_EQ(dialog->linkAddress, ""); });
        untilListed(step).click("CancelBtn");
    });
    EXPECT_TRUE(showsMarkup(surface(), "<P><A href=http://127.0.0.1/old.htm>link </A>^word|</P>"));
}

TEST_F(ServedCommandTest, ACancelledLinkDialogChangesNothing)
{
    load("<P>a big day</P>");
    select(2, 5);
    link("link", [&](Step& step) { untilListed(step).click("CancelBtn"); });
    EXPECT_EQ(body(), "<P>a big day</P>");
}

TEST_F(ServedCommandTest, TheImageTakesTheDialogsPathAndAttributes)
{
    std::filesystem::create_directories(root / "site/images");
    std::string gif = std::string("GIF89a\x10\0\x08\0\x80\0\0\0\0\0\xFF\xFF\xFF\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35);
    writeFileBytes(root / "site/images/logo.gif", gif);
    store().setText(Property::PathToImageList, "images/list");
    server.replyFor("/site/images/list",
                    HttpReply::ok("<?xml version=\"1.0\"?>\n<svImageList><svImage><svImageName>Logo</svImageName>"
                                  "<svImagePath>images/logo.gif</svImagePath></svImage></svImageList>\n",
                                  "text/xml"));
    load("<P>ab</P>");
    select(1, 1);
    frmImage* form = nullptr;
    user.form("frmImage")
        .then("the dialog", [&](ModalThing& thing) { form = dynamic_cast<frmImage*>(&thing); })
        .waitUntil("the list and its preview",
                   [&] {
                       return form && server.requestCount() >= 2 && !form->loadingList && !form->loadingPreview &&
                              form->controls().cmbAlign.enabled();
                   })
        .pick("cmbAlign", "Left")
        .type("txtFsWidth", "20")
        .type("txtvSpace", "4")
        .type("txtBorder", "1")
        .click("OKbutton");
    run("image");
    user.finish();
    // The preview told the surface the picture's size: it is not fetched again.
    int connections = 0;
    auto counted = Winsock::traffic().connecting.connect([&](const Winsock&, std::string_view, int) { ++connections; });
    ui.loop().doEvents();
    Winsock::traffic().connecting.disconnect(counted);
    EXPECT_EQ(connections, 0);
    ElementCollection images = surface().dom().all().tags("img");
    ASSERT_EQ(images.length(), 1);
    Element& image = *images.item(0);
    EXPECT_EQ(image.asImage().height(), 8);
    EXPECT_EQ(image.getAttribute("src"), "/site/images/logo.gif");
    EXPECT_EQ(image.getAttribute("align"), "Left");
    EXPECT_EQ(image.getAttribute("alt"), "Logo");
    EXPECT_EQ(image.getAttribute("width"), "20");
    EXPECT_EQ(image.getAttribute("border"), "1");
    EXPECT_EQ(image.getAttribute("vspace"), "4");
    EXPECT_EQ(image.getAttribute("hspace"), "0");
    EXPECT_EQ(logged().find("Error"), std::string::npos);
}

} // namespace
} // namespace scriven

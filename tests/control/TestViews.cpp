#include <string>
#include <vector>

#include "EditorFixture.h"
#include "platform/dom/Document.h"
#include "platform/runtime/Text.h"
#include "support/alloc/FailingAllocation.h"

namespace scriven {
namespace {

// Upper-case tags, a quoted attribute and designtimesp are there to be changed: the formatted body
// has lower-case tags, no quotes round x and no designtimesp.
const char* kDocument = "<html><head><title>Notes</title></head><body><P CLASS=\"x\" designtimesp=5>Hello "
                        "<B>World</B></P></body></html>";

const char* kFormattedBody = "\r\n<p class=x>Hello <b>World</b></p>\r\n";

// The body as the surface holds it after being given this text as its inner HTML.
std::string bodyFrom(const std::string& html)
{
    // Parsing changes the text, for instance by completing tags left open, so comparing with the
    // typed string itself would fail on correct behaviour.
    std::shared_ptr<Document> document = Document::create();
    document->body()->setInnerHTML(html);
    return document->body()->innerHTML();
}

class ViewTest : public EditorTest {
protected:
    // The control is shown before the content goes in, because its menu bar has no View items
    // until then and a view switch would fail. The content property alone changes nothing on the
    // surface; displayContent puts it there.
    ViewTest()
    {
        editor.readParams({{"domain", "127.0.0.1"}, {"port", "80"}});
        editor.site.show();
        store().setText(Property::content, kDocument);
        c().displayContent();
    }
    ~ViewTest() override { user.finish(); }

    ctlScriven2& c() { return editor.control; }
    std::string bodyHTML() { return c().DHTMLSafe1.dom().body()->innerHTML(); }
    void view(std::string name) { c().setView(name); }

    // The enabled menu items ("view.html"), the enabled toolbar buttons ("standard 9") and font lists.
    std::vector<std::string> enabledCommands()
    {
        std::vector<std::string> on;
        mcMenuBar& bar = c().mcMenuBar1;
        for (std::int16_t t = 0; t < bar.menuButtonCount(); ++t) {
            for (const menuItemRec& item : bar.menuButton(t).menuItems) {
                // Looks only at the grayed flag, so an item that is enabled but hidden is listed
                // as well.
                if (!item.mbiGrayed)
                    on.push_back(bar.menuButton(t).mbName + "." + item.mbiName);
            }
        }
        // Names a button by its strip and index, as in "standard 9". The results keep a fixed
        // order, menus first, then the three strips, then the font lists, and the tests compare in
        // that order.
        auto buttons = [&](const char* name, ToolbarStrip& strip) {
            for (const auto& button : strip.getTlbr().buttons()) {
                if (button->enabled())
                    on.push_back(std::string(name) + " " + std::to_string(button->index()));
            }
        };
        buttons("standard", c().ctlTlbrStandard1);
        buttons("objects", c().ctlTlbrObjects1);
        buttons("text", c().ctlTlbrTextFormat1);
        ctlFontSelector& fonts = c().ctlFontSelector1;
        for (ComboBox* list : {&fonts.cboFontStyle, &fonts.cboFont, &fonts.cboFontSize}) {
            if (list->enabled())
                on.push_back(list->name());
        }
        return on;
    }

    // Everything a view switch may change, in one text.
    std::string viewState()
    {
        // Joins everything into one string, so that a single comparison before and after catches a
        // change in any part, and a failure prints both states.
        std::string s = std::to_string(state().viewMode) + " " + c().TabStrip1.selectedItem()->key();
        s += c().DHTMLSafe1.visible() ? " surface shown" : " surface hidden";
        s += " at " + std::to_string(c().DHTMLSafe1.left());
        s += c().rtHTML.visible() ? " source shown" : " source hidden";
        for (const std::string& command : enabledCommands())
            s += " " + command;
        mcMenuBar& bar = c().mcMenuBar1;
        for (const menuItemRec& item : bar.menuButton(bar.getMBbuttonIDbyName("view")).menuItems)
            s += " " + item.mbiName + (item.mbiChecked ? "+" : "-") + item.mbiText;
        return s + "\n" + c().rtHTML.text() + "\n" + bodyHTML();
    }

    HostedEditor editor{ui};
};

TEST_F(ViewTest, TheHtmlViewLeavesOnlyTheViewAndClipboardCommandsAndShowsTheFormattedBody)
{
    // A panel open before: the switch to the HTML view closes it.
    state().frameSourceIndex = 7;
    view("html");

    EXPECT_EQ(state().viewMode, 1);
    // The whole list is compared, so a command left enabled by mistake fails here just as a
    // missing one does.
    EXPECT_EQ(enabledCommands(), (std::vector<std::string>{"edit.cut", "edit.copy", "edit.paste", "view.wysiwyg",
                                                           "view.html", "standard 9", "standard 10",
                                                           "standard 11"}));
    mcMenuBar& bar = c().mcMenuBar1;
    std::int16_t viewTitle = bar.getMBbuttonIDbyName("view");
    // References into the menu's own item list, so they show what a switch wrote there. After the
    // switch back the items are fetched anew instead of relying on these.
    const menuItemRec& wysiwyg = bar.menuButton(viewTitle).menuItems[0];
    const menuItemRec& html = bar.menuButton(viewTitle).menuItems[1];
    EXPECT_EQ(wysiwyg.mbiText, "WYSIWYG");
    EXPECT_FALSE(wysiwyg.mbiChecked);
    EXPECT_EQ(html.mbiText, "HTML");
    EXPECT_TRUE(html.mbiChecked);
    EXPECT_EQ(html.mbiParent, -1);
    EXPECT_TRUE(html.mbiShowItem);
    EXPECT_EQ(c().TabStrip1.selectedItem()->key(), "html");
    EXPECT_FALSE(c().DHTMLSafe1.visible());
    // Besides being hidden, the surface is moved two window widths to the right, outside anything
    // that can be seen.
    EXPECT_EQ(c().DHTMLSafe1.left(), 2 * c().window().width());
    EXPECT_TRUE(c().rtHTML.visible());
    EXPECT_EQ(state().frameSourceIndex, -1);
    EXPECT_EQ(c().DHTMLSafe1.dom().activeElement(), c().DHTMLSafe1.dom().body());
    // The body only, formatted, and at once written back into the document.
    std::string source = c().rtHTML.text();
    EXPECT_EQ(source, kFormattedBody);
    // The surface already holds the formatted text although nothing was typed.
    EXPECT_EQ(bodyHTML(), bodyFrom(source));
    // The title survives because only the body is exchanged between the two panes.
    EXPECT_NE(lowerCase(c().DHTMLSafe1.documentHTML()).find("<title>notes</title>"), std::string::npos);

    // Back without typing: the body stays reformatted, and everything is enabled again.
    view("wysiwyg");
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_EQ(bodyHTML(), bodyFrom(kFormattedBody));
    std::size_t items = 0;
    for (std::int16_t t = 0; t < bar.menuButtonCount(); ++t)
        items += bar.menuButton(t).menuItems.size();
    // The numbers are the buttons of the standard, objects and text strips, 14, 9 and 14, and the
    // three font lists. The menu items are counted live, so a new menu item does not break the
    // sum.
    EXPECT_EQ(enabledCommands().size(), items + 14 + 9 + 14 + 3);
    EXPECT_TRUE(bar.menuButton(viewTitle).menuItems[0].mbiChecked);
    EXPECT_FALSE(bar.menuButton(viewTitle).menuItems[1].mbiChecked);
    EXPECT_EQ(c().TabStrip1.selectedItem()->key(), "wysiwyg");
    EXPECT_TRUE(c().DHTMLSafe1.visible());
    EXPECT_FALSE(c().rtHTML.visible());
    EXPECT_EQ(c().DHTMLSafe1.left(), c().TabStrip1.clientLeft() + 15);
}

TEST_F(ViewTest, AViewNameThatIsNotAnotherViewChangesNothing)
{
    // A panel stays open while the view stays.
    state().frameSourceIndex = 7;
    // View names are case-sensitive: HTML and Html are unknown names, and wysiwyg is the view
    // already open.
    for (const char* name : {"wysiwyg", "HTML", "Html", "", "source"}) {
        SCOPED_TRACE(name);
        std::string before = viewState();
        view(name);
        EXPECT_EQ(viewState(), before);
    }
    EXPECT_EQ(state().frameSourceIndex, 7);
    view("html");
    // Makes the surface differ from the source text. If asking for html again ran the switch once
    // more, it would format this body into rtHTML and viewState would show it.
    c().DHTMLSafe1.dom().body()->setInnerHTML("<p>changed on the surface</p>");
    for (const char* name : {"html", "WYSIWYG", "x"}) {
        SCOPED_TRACE(name);
        std::string before = viewState();
        view(name);
        EXPECT_EQ(viewState(), before);
    }
    // Closed by the real switch to html above, not by the names tried after it.
    EXPECT_EQ(state().frameSourceIndex, -1);
}

TEST_F(ViewTest, EachKeystrokeInTheHtmlViewReplacesTheBody)
{
    view("html");
    EditText& source = c().rtHTML;
    // The first character typed replaces the whole old source, so the text afterwards is exactly
    // what was typed.
    source.selectAll();
    std::string typed;
    // Going one character at a time passes through broken markup such as "<", "<p" and "<p>a<b";
    // each state must reach the body without waiting for a complete tag.
    for (char ch : std::string("<p>a<b")) {
        source.type(std::string(1, ch));
        typed += ch;
        SCOPED_TRACE(typed);
        EXPECT_EQ(source.text(), typed);
        EXPECT_EQ(bodyHTML(), bodyFrom(typed));
    }
    // The head is never touched.
    EXPECT_NE(lowerCase(c().DHTMLSafe1.documentHTML()).find("<title>notes</title>"), std::string::npos);
}

TEST_F(ViewTest, NewContentShowsTheWholeDocumentInTheHiddenSourceViewAndTheBodyInTheOpenOne)
{
    // WYSIWYG: the hidden source view takes the whole document, which is not copied into the body.
    std::string document = c().DHTMLSafe1.documentHTML();
    // Opening the HTML view would show the body alone; here the text is the formatted whole
    // document, head included.
    EXPECT_EQ(c().rtHTML.text(), c().formatHTML(document));
    EXPECT_NE(c().rtHTML.text().find("<title>"), std::string::npos);
    // The body still has its unformatted content, so filling the hidden source view did not count
    // as typing in it.
    EXPECT_EQ(bodyHTML(), bodyFrom("<P CLASS=\"x\" designtimesp=5>Hello <B>World</B></P>"));
    EXPECT_TRUE(c().DHTMLSafe1.selectedRange().collapsed());

    view("html");
    // Scrolls away first, so that the zeros checked below come from displayContent and not from a
    // window that never moved.
    c().DHTMLSafe1.dom().parentWindow().scrollTo(40, 300);
    store().setText(Property::content, "<html><head><title>Other</title></head><body><p>New</p></body></html>");
    c().displayContent();
    // With the HTML view open the new content appears as its body only, so the next keystroke
    // cannot put a head into the body.
    EXPECT_EQ(c().rtHTML.text(), "\r\n<p>New</p>\r\n");
    EXPECT_EQ(c().DHTMLSafe1.dom().parentWindow().scrollX(), 0);
    EXPECT_EQ(c().DHTMLSafe1.dom().parentWindow().scrollY(), 0);
    EXPECT_TRUE(c().DHTMLSafe1.selectedRange().collapsed());
    // What is typed next goes into the body, and only there.
    c().rtHTML.setSelStart(c().rtHTML.text().size());
    c().rtHTML.type("!");
    // The typed character lands behind the closing line break, since the caret was set to the end
    // of the text.
    EXPECT_EQ(bodyHTML(), bodyFrom("\r\n<p>New</p>\r\n!"));
    EXPECT_NE(lowerCase(c().DHTMLSafe1.documentHTML()).find("<title>other</title>"), std::string::npos);
}

// A document too large for the memory left is logged, and the next one shows.
TEST_F(ViewTest, ADocumentThatFindsNoMemoryIsLoggedAndTheNextOneShows)
{
    store().setNumber(Property::DebugMode, 1);
    const std::string words(1 << 20, 'w');
    store().setText(Property::content, "<html><body><p>" + words + "</p></body></html>");
    {
        auto failing = FailingAllocation::ofAtLeast(words.size());
        c().displayContent();
        EXPECT_TRUE(FailingAllocation::failed());
    }
    EXPECT_NE(logged().find("Out of memory\r\n"), std::string::npos) << logged();
    store().setText(Property::content, kDocument);
    c().displayContent();
    EXPECT_EQ(c().rtHTML.text(), c().formatHTML(c().DHTMLSafe1.documentHTML()));
    EXPECT_EQ(bodyHTML(), bodyFrom("<P CLASS=\"x\" designtimesp=5>Hello <B>World</B></P>"));
}

TEST_F(ViewTest, TheTabsSwitchTheViews)
{
    // A panel open before: the switch to the HTML view closes it.
    state().frameSourceIndex = 7;
    // Goes through the tab's click handler instead of setView, and must end in the same state.
    c().TabStrip1.tabs().item("html").click();
    EXPECT_EQ(state().viewMode, 1);
    EXPECT_TRUE(c().rtHTML.visible());
    c().TabStrip1.tabs().item("wysiwyg").click();
    EXPECT_EQ(state().viewMode, 0);
    EXPECT_TRUE(c().DHTMLSafe1.visible());
    EXPECT_EQ(state().frameSourceIndex, -1);
}

// Built on EditorTest, because the ViewTest constructor shows its control and so would create the
// menu items that have to be missing here.
TEST_F(EditorTest, AViewSwitchFromTheTabsThatFailsIsLoggedAndLeavesTheControlRunning)
{
    // Never shown: the menu bar holds no View menu item to rewrite.
    HostedEditor editor(ui);
    // Set before the click so that the handler's error reaches the log this test reads.
    store().setNumber(Property::DebugMode, 1);
    editor.control.TabStrip1.tabs().item("html").click();
    // The handler logs its own name, the error number 9 and the text, and the error does not leave
    // the click.
    EXPECT_NE(logged().find("Error in TabStrip1_Click\r\n 9\r\nSubscript out of range\r\n"), std::string::npos);
    user.finish();
}

} // namespace
} // namespace scriven

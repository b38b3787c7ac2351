/*
 * Checks the commands that set and read FONT attributes and those that make, change and remove
 * links and insert images. Most cases are table rows run by runCases: starting markup, command,
 * argument, expected status before the command and expected markup after it. The other tests call
 * the surface directly where a return value, an error or the selection itself matters. Text cases
 * mark the selection with ^ and |, while [ ] marks a control selection.
 */
#include "SurfaceFixture.h"

namespace scriven {

namespace {

using FontCommands = SurfaceTest;
using LinkCommands = SurfaceTest;

// The commas and spaces in this list force quotes around the attribute in the expected markup,
// whereas a single word such as Georgia is written without them.
const std::string kArial = "Arial, Helvetica, sans-serif";

TEST_F(FontCommands, FontElementsCarryFaceSizeAndColour)
{
    // An existing FONT on the selected text is reused: a new face replaces the old one, and a size
    // joins the colour on the same element. The size may come as a long or as numeric text. When
    // the selection only partly lies in a FONT of size 2, the result is one FONT of size 5 around
    // all of it, with the inner one gone.
    runCases(surface, {
        {"<P>a ^big| day</P>", DECMD_SETFONTNAME, kArial, status::Enabled,
         "<P>a ^<FONT face=\"Arial, Helvetica, sans-serif\">big</FONT>| day</P>"},
        {"<P>a ^<FONT face=Georgia>big</FONT>| day</P>", DECMD_SETFONTNAME, kArial, status::Enabled,
         "<P>a ^<FONT face=\"Arial, Helvetica, sans-serif\">big</FONT>| day</P>"},
        {"<P><FONT color=#FF0000>^big|</FONT></P>", DECMD_SETFONTSIZE, 4L, status::Enabled,
         "<P><FONT color=#FF0000 size=4>^big|</FONT></P>"},
        {"<P>^big|</P>", DECMD_SETFONTSIZE, std::string("4"), status::Enabled, "<P>^<FONT size=4>big</FONT>|</P>"},
        {"<P>^big|</P>", DECMD_SETFORECOLOR, std::string("#FF0000"), status::Enabled,
         "<P>^<FONT color=#FF0000>big</FONT>|</P>"},
        {"<P>^a <FONT size=2>b</FONT> c|</P>", DECMD_SETFONTSIZE, 5L, status::Enabled,
         "<P>^<FONT size=5>a b c</FONT>|</P>"},
    });
}

TEST_F(FontCommands, GetCommandsReadTheNearestFont)
{
    loadMarkup(surface, "<P><FONT face=Georgia>a|</FONT></P>");
    EXPECT_EQ(std::get<std::string>(surface.execCommand(DECMD_GETFONTNAME)), "Georgia");
    // The result's type depends on the outcome: an empty string when no size is set, a long when
    // there is one. Asking std::get for the other type would throw.
    EXPECT_EQ(std::get<std::string>(surface.execCommand(DECMD_GETFONTSIZE)), "");
    // The nearest FONT has only a colour, so the size is found on the one outside it. Each
    // attribute is looked up separately.
    loadMarkup(surface, "<P><FONT size=3><FONT color=red>a|</FONT></FONT></P>");
    EXPECT_EQ(std::get<long>(surface.execCommand(DECMD_GETFONTSIZE)), 3);
    loadMarkup(surface, "<P>a|</P>");
    EXPECT_EQ(std::get<std::string>(surface.execCommand(DECMD_GETFONTNAME)), "");
    EXPECT_EQ(surface.queryStatus(DECMD_GETFONTNAME), status::Enabled);
    loadMarkup(surface, "<P>[<IMG src=a.gif>]</P>");
    for (long id : {DECMD_GETFONTNAME, DECMD_GETFONTSIZE, DECMD_SETFONTNAME, DECMD_SETFONTSIZE, DECMD_SETFORECOLOR})
        EXPECT_EQ(surface.queryStatus(id), status::Disabled) << id;
}

TEST_F(FontCommands, AtACaretTheFontWaitsForTheTypedText)
{
    loadMarkup(surface, "<P>a|</P>");
    // No FONT is written yet, but the get command already reports the waiting name. The element
    // appears once text is typed, and only around that text.
    surface.execCommand(DECMD_SETFONTNAME, execopt::DontPromptUser, std::string("Georgia"));
    EXPECT_EQ(std::get<std::string>(surface.execCommand(DECMD_GETFONTNAME)), "Georgia");
    surface.typeText("b");
    EXPECT_TRUE(showsMarkup(surface, "<P>a<FONT face=Georgia>b|</FONT></P>"));
}

TEST_F(FontCommands, RefusedValuesChangeNothing)
{
    // Sizes run from 1 to 7, so 0 and 8 fall just outside either end. The rest are a word for a
    // size, a colour with too few digits, an empty font name and no value at all.
    const std::vector<std::pair<long, CommandValue>> refused = {
        {DECMD_SETFONTSIZE, 0L}, {DECMD_SETFONTSIZE, 8L}, {DECMD_SETFONTSIZE, std::string("big")},
        {DECMD_SETFORECOLOR, std::string("#12")}, {DECMD_SETFONTNAME, std::string()}, {DECMD_SETFONTNAME, CommandValue{}}};
    for (const auto& [id, value] : refused) {
        // Loading afresh for each value keeps one failure from spoiling the checks of the next.
        loadMarkup(surface, "<P>^big|</P>");
        try {
            surface.execCommand(id, execopt::DontPromptUser, value);
            ADD_FAILURE() << id << " took a refused value";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidProcedureCall);
        }
        EXPECT_TRUE(showsMarkup(surface, "<P>^big|</P>"));
    }
}

TEST_F(LinkCommands, LinksAreMadeChangedAndRemoved)
{
    // A caret inside a link is enough to change or remove the whole link. A selection that reaches
    // beyond a link gets one new link around everything: /o on b becomes /n on "a b c". On a
    // selected image the link goes around the image, and unlinking leaves the image selected.
    runCases(surface, {
        {"<P>a ^big| day</P>", DECMD_HYPERLINK, std::string("http://x/"), status::Enabled,
         "<P>a ^<A href=\"http://x/\">big</A>| day</P>"},
        {"<P><A href=\"http://x/\">b|ig</A></P>", DECMD_HYPERLINK, std::string("http://y/"), status::Enabled,
         "<P><A href=\"http://y/\">b|ig</A></P>"},
        {"<P>^a <A href=\"/o\">b</A> c|</P>", DECMD_HYPERLINK, std::string("/n"), status::Enabled,
         "<P>^<A href=\"/n\">a b c</A>|</P>"},
        {"<P>[<IMG src=a.gif>]</P>", DECMD_HYPERLINK, std::string("http://x/"), status::Enabled,
         "<P>[<A href=\"http://x/\"><IMG src=a.gif></A>]</P>"},
        {"<P><A href=\"http://x/\">b|ig</A></P>", DECMD_UNLINK, {}, status::Enabled, "<P>b|ig</P>"},
        {"<P>[<A href=\"http://x/\"><IMG src=a.gif></A>]</P>", DECMD_UNLINK, {}, status::Enabled,
         "<P>[<IMG src=a.gif>]</P>"},
        {"<P>^a <A href=\"/o\">b</A>| c</P>", DECMD_UNLINK, {}, status::Enabled, "<P>^a b| c</P>"},
    });
    // The caret is in the same paragraph as the link but outside it, so there is nothing to
    // unlink.
    loadMarkup(surface, "<P>a| <A href=\"/o\">b</A></P>");
    EXPECT_EQ(surface.queryStatus(DECMD_UNLINK), status::Disabled);
}

TEST_F(LinkCommands, OnAControlTheLinkIsTheSelectedElement)
{
    loadMarkup(surface, "<P>[<IMG src=a.gif>]</P>");
    surface.execCommand(DECMD_HYPERLINK, execopt::DontPromptUser, std::string("http://x/"));
    auto range = surface.dom().selection().createRange();
    EXPECT_EQ(surface.dom().selection().type(), "Control");
    // The selection has moved from the image to the A now wrapped around it. For a single selected
    // control the common parent is that element itself.
    EXPECT_EQ(range->item(0)->tagName(), "A");
    EXPECT_EQ(range->commonParentElement()->tagName(), "A");
}

TEST_F(LinkCommands, ImageGoesInAtTheCaretSelectedAsAControl)
{
    // The image goes in at the caret, replaces selected text, or takes the place of a selected
    // image.
    runCases(surface, {
        {"<P>a|b</P>", DECMD_IMAGE, std::string("/img/a.gif"), status::Enabled, "<P>a[<IMG src=\"/img/a.gif\">]b</P>"},
        {"<P>a^xy|b</P>", DECMD_IMAGE, std::string("/i.gif"), status::Enabled, "<P>a[<IMG src=\"/i.gif\">]b</P>"},
        {"<P>[<IMG src=old.gif>]</P>", DECMD_IMAGE, std::string("/new.gif"), status::Enabled,
         "<P>[<IMG src=\"/new.gif\">]</P>"},
    });
    // These checks use the state left by the last row above, so that row must stay last.
    EXPECT_EQ(surface.dom().selection().type(), "Control");
    EXPECT_EQ(surface.dom().selection().createRange()->item(0)->getAttribute("src"), "/new.gif");
}

} // namespace

} // namespace scriven

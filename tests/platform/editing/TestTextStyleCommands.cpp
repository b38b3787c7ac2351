/*
 * Checks bold, italic, underline and remove-format, over a selection and at a bare caret. The
 * status asked before a command tells what it will do: Enabled and Ninched, the mixed state, both
 * apply the format to the whole selection, and Latched takes it off. At a caret nothing is written
 * at once; the format waits for typed text and is dropped if the caret moves first.
 */
#include "SurfaceFixture.h"

namespace scriven {

namespace {

using TextStyleCommands = SurfaceTest;

TEST_F(TextStyleCommands, ToggleStrongEmAndUOverTheSelection)
{
    runCases(surface, {
        {"<P>a ^big| day</P>", DECMD_BOLD, {}, status::Enabled, "<P>a ^<STRONG>big</STRONG>| day</P>"},
        {"<P>a <STRONG>b^ig|</STRONG> day</P>", DECMD_BOLD, {}, status::Latched, "<P>a <STRONG>b</STRONG>^ig| day</P>"},
        {"<P>^a <STRONG>big</STRONG>| day</P>", DECMD_BOLD, {}, status::Ninched, "<P>^<STRONG>a big</STRONG>| day</P>"},
        {"<P>a <B>b^ig|</B> day</P>", DECMD_BOLD, {}, status::Latched, "<P>a <B>b</B>^ig| day</P>"},
        {"<P>a ^big| day</P>", DECMD_ITALIC, {}, status::Enabled, "<P>a ^<EM>big</EM>| day</P>"},
        {"<P><I>^big|</I></P>", DECMD_ITALIC, {}, status::Latched, "<P>^big|</P>"},
        {"<P>a ^big| day</P>", DECMD_UNDERLINE, {}, status::Enabled, "<P>a ^<U>big</U>| day</P>"},
        {"<P>^one</P><P>two|</P>", DECMD_BOLD, {}, status::Enabled, "<P>^<STRONG>one</STRONG></P><P><STRONG>two</STRONG>|</P>"},
        {"<P>^<EM>x<STRONG>y</STRONG></EM>z|</P>", DECMD_BOLD, {}, status::Ninched, "<P>^<STRONG><EM>xy</EM>z</STRONG>|</P>"},
        {"<P><A name=top></A>^a|<SPAN id=s></SPAN></P>", DECMD_BOLD, {}, status::Enabled,
         "<P><A name=top></A>^<STRONG>a</STRONG>|<SPAN id=s></SPAN></P>"},
    });
}

TEST_F(TextStyleCommands, StatusFollowsTheCaret)
{
    loadMarkup(surface, "<P>a <STRONG>b|ig</STRONG> day</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_BOLD), status::Latched);
    EXPECT_EQ(surface.queryStatus(DECMD_ITALIC), status::Enabled);
    loadMarkup(surface, "<P>a| <EM>big</EM></P>");
    EXPECT_EQ(surface.queryStatus(DECMD_BOLD), status::Enabled);
    loadMarkup(surface, "<P>[<IMG src=a.gif>]</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_BOLD), status::Disabled);
}

TEST_F(TextStyleCommands, AtACaretTheFormatWaitsForTheTypedText)
{
    loadMarkup(surface, "<P>a|</P>");
    surface.execCommand(DECMD_BOLD);
    // The status already counts the waiting format, although the markup is still unchanged.
    EXPECT_EQ(surface.queryStatus(DECMD_BOLD), status::Latched);
    EXPECT_TRUE(showsMarkup(surface, "<P>a|</P>"));
    surface.typeText("bc");
    EXPECT_TRUE(showsMarkup(surface, "<P>a<STRONG>bc|</STRONG></P>"));
    // Here the caret is inside the STRONG, so the same command makes the next text plain: d lands
    // after the element and not in it.
    surface.execCommand(DECMD_BOLD);
    surface.typeText("d");
    EXPECT_TRUE(showsMarkup(surface, "<P>a<STRONG>bc</STRONG>d|</P>"));
}

TEST_F(TextStyleCommands, AWaitingFormatIsForgottenWhenTheCaretMoves)
{
    loadMarkup(surface, "<P>ab|</P>");
    surface.execCommand(DECMD_BOLD);
    // Moving the caret drops the waiting bold, so the x typed next is plain.
    surface.placeCaret(1);
    EXPECT_EQ(surface.queryStatus(DECMD_BOLD), status::Enabled);
    surface.typeText("x");
    EXPECT_TRUE(showsMarkup(surface, "<P>ax|b</P>"));
}

TEST_F(TextStyleCommands, RemoveFormatKeepsTheText)
{
    // A link is no format and survives while the TT inside it goes. The SPAN is split at the start
    // of the selection: x keeps it, y and z lose it.
    runCases(surface, {
        {"<P>^<STRONG>a</STRONG> <FONT color=#FF0000>b</FONT>|</P>", DECMD_REMOVEFORMAT, {}, status::Enabled, "<P>^a b|</P>"},
        {"<P><SPAN>x^<SUB>y</SUB><A href=\"/l\"><TT>z|</TT></A></SPAN></P>", DECMD_REMOVEFORMAT, {}, status::Enabled,
         "<P><SPAN>x</SPAN>^y<A href=\"/l\">z|</A></P>"},
    });
    // A caret selects no text to clear, so the command is disabled even inside a STRONG.
    loadMarkup(surface, "<P><STRONG>a|</STRONG></P>");
    EXPECT_EQ(surface.queryStatus(DECMD_REMOVEFORMAT), status::Disabled);
}

} // namespace

} // namespace scriven

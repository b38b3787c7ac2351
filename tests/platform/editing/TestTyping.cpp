#include "SurfaceFixture.h"

namespace scriven {

namespace {

using Typing = SurfaceTest;

// In the markup strings | is the caret, ^ the other end of a selection, and [ ] encloses a
// selected image. Typing Z into a^xy|b replaces xy and gives aZ|b.
struct KeyCase {
    std::string before;
    std::function<void(DHTMLSafe&)> keys;
    std::string after;
};

void runKeys(DHTMLSafe& surface, const std::vector<KeyCase>& cases)
{
    // The trace names the starting markup, since a failure inside the loop would otherwise not
    // tell which row it came from.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.before);
        loadMarkup(surface, c.before);
        c.keys(surface);
        EXPECT_TRUE(showsMarkup(surface, c.after));
    }
}

auto type(std::string text)
{
    // The text is captured by value because the lambda runs later, from the table, when the
    // parameter is gone.
    return [text](DHTMLSafe& s) { s.typeText(text); };
}

TEST_F(Typing, TextEnterAndShiftEnter)
{
    // A line break inside typed text splits the paragraph as Enter does. Enter after a heading
    // continues in a plain paragraph, and loose text is wrapped in one first. Of two typed blanks
    // the second becomes a no-break space; its literal is split so that the b is not read as
    // another hex digit.
    runKeys(surface, {
        {"<P>a|</P>", [](DHTMLSafe& s) { s.typeText("b"); s.pressEnter(); s.typeText("c"); }, "<P>ab</P><P>c|</P>"},
        {"<P>a|</P>", type("b\r\nc"), "<P>ab</P><P>c|</P>"},
        {"<P>a|b</P>", [](DHTMLSafe& s) { s.pressEnter(); }, "<P>a</P><P>|b</P>"},
        {"<P><STRONG>a|b</STRONG></P>", [](DHTMLSafe& s) { s.pressEnter(); }, "<P><STRONG>a</STRONG></P><P><STRONG>|b</STRONG></P>"},
        {"<H1>title|</H1>", [](DHTMLSafe& s) { s.pressEnter(); s.typeText("x"); }, "<H1>title</H1><P>x|</P>"},
        {"<UL><LI>one|</LI></UL>", [](DHTMLSafe& s) { s.pressEnter(); s.typeText("two"); }, "<UL><LI>one</LI><LI>two|</LI></UL>"},
        {"<P>a|b</P>", [](DHTMLSafe& s) { s.pressEnter(true); }, "<P>a<BR>|b</P>"},
        {"<P>a^xy|b</P>", type("Z"), "<P>aZ|b</P>"},
        {"loose|", [](DHTMLSafe& s) { s.pressEnter(); s.typeText("next"); }, "<P>loose</P><P>next|</P>"},
        {"<P>a|</P>", type("  b"), "<P>a \xC2\xA0" "b|</P>"},
    });
}

TEST_F(Typing, BackspaceAndDelete)
{
    runKeys(surface, {
        {"<P>ab|c</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>a|c</P>"},
        {"<P>ab|c</P>", [](DHTMLSafe& s) { s.pressDelete(); }, "<P>ab|</P>"},
        {"<P>ab</P><P>|cd</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>ab|cd</P>"},
        {"<P>ab|</P><P>cd</P>", [](DHTMLSafe& s) { s.pressDelete(); }, "<P>ab|cd</P>"},
        {"<P>a^b</P><P>c|d</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>a|d</P>"},
        {"<P>|ab</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>|ab</P>"},
        {"<P>ab|</P>", [](DHTMLSafe& s) { s.pressDelete(); }, "<P>ab|</P>"},
        {"<P>a<BR>|b</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>a|b</P>"},
        {"<P>[<IMG src=a.gif>]b</P>", [](DHTMLSafe& s) { s.pressDelete(); }, "<P>|b</P>"},
        {"<P>ab</P><P>|</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>ab|</P>"},
        {"<P>a<STRONG>b</STRONG>|c</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>a|c</P>"},
        {"<P>caf\xC3\xA9|!</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>caf|!</P>"},
        {"<P>a<IMG src=x.gif>|b</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>a|b</P>"},
        {"<P>a   |b</P>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<P>a|b</P>"},
        {"<PRE>a\n|b</PRE>", [](DHTMLSafe& s) { s.pressBackspace(); }, "<PRE>a|b</PRE>"},
        {"<P>|a<EM>b</EM></P>", [](DHTMLSafe& s) { s.pressDelete(); s.pressDelete(); }, "<P>|</P>"},
    });
}

TEST_F(Typing, EnterAndBackspaceBesideBlocks)
{
    auto enter = [](DHTMLSafe& s) { s.pressEnter(); };
    auto backspace = [](DHTMLSafe& s) { s.pressBackspace(); };
    runKeys(surface, {
        {"<UL><LI>one</LI><LI>|</LI></UL>", enter, "<UL><LI>one</LI></UL><P>|</P>"},
        {"<OL><LI>a</LI><LI>|</LI></OL><P>b</P>", enter, "<OL><LI>a</LI></OL><P>|</P><P>b</P>"},
        {"<UL><LI>|</LI></UL>", enter, "<P>|</P>"},
        {"<P>a</P><HR><P>|bc</P>", backspace, "<P>a</P><P>|bc</P>"},
        {"<P>a</P><HR>|", backspace, "<P>a|</P>"},
        {"<P><STRONG>ab|</STRONG></P>", [](DHTMLSafe& s) { s.pressEnter(); s.typeText("c"); },
         "<P><STRONG>ab</STRONG></P><P><STRONG>c|</STRONG></P>"},
        {"<P><EM>a<FONT color=#FF0000>b|</FONT></EM></P>", [](DHTMLSafe& s) { s.pressEnter(); s.typeText("c"); },
         "<P><EM>a<FONT color=#FF0000>b</FONT></EM></P><P><EM><FONT color=#FF0000>c|</FONT></EM></P>"},
    });
    loadMarkup(surface, "<P><STRONG>ab|</STRONG></P>");
    surface.pressEnter();
    EXPECT_EQ(surface.queryStatus(DECMD_BOLD), status::Latched) << "the new paragraph keeps the bold";
}

TEST_F(Typing, EachCallIsOneUndoStep)
{
    loadMarkup(surface, "<P>a|</P>");
    surface.typeText("bc");
    surface.pressEnter();
    // The first undo takes back just the Enter; both typed letters then go together in the second,
    // as they came from one call.
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>abc|</P>"));
    surface.execCommand(DECMD_UNDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>a|</P>"));
    surface.execCommand(DECMD_REDO);
    surface.execCommand(DECMD_REDO);
    EXPECT_TRUE(showsMarkup(surface, "<P>abc</P><P>|</P>")) << "the caret comes back into the empty paragraph";
}

TEST_F(Typing, APersonCannotTypeIntoAHiddenSurface)
{
    loadMarkup(surface, "<P>a|</P>");
    surface.setVisible(false);
    // The call must throw before it touches the document, so the markup is compared again
    // afterwards.
    EXPECT_THROW(surface.typeText("b"), UserDriverError);
    EXPECT_TRUE(showsMarkup(surface, "<P>a|</P>"));
}

} // namespace

} // namespace scriven

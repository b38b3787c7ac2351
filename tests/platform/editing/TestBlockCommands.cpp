#include "SurfaceFixture.h"

namespace scriven {

namespace {

using BlockCommands = SurfaceTest;

TEST_F(BlockCommands, JustifySetsTheAlignOfEachParagraph)
{
    runCases(surface, {
        {"<P>a b|c</P>", DECMD_JUSTIFYCENTER, {}, status::Enabled, "<P align=center>a b|c</P>"},
        {"<P align=center>a|</P>", DECMD_JUSTIFYLEFT, {}, status::Enabled, "<P>a|</P>"},
        {"a|b", DECMD_JUSTIFYRIGHT, {}, status::Enabled, "<P align=right>a|b</P>"},
        {"<P>^one</P><H2>two|</H2>", DECMD_JUSTIFYRIGHT, {}, status::Enabled,
         "<P align=right>^one</P><H2 align=right>two|</H2>"},
        {"<TABLE><TBODY><TR><TD>x|</TD></TR></TBODY></TABLE>", DECMD_JUSTIFYCENTER, {}, status::Enabled,
         "<TABLE><TBODY><TR><TD><P align=center>x|</P></TD></TR></TBODY></TABLE>"},
    });
    loadMarkup(surface, "<P>a|</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_JUSTIFYLEFT), status::Latched);
    loadMarkup(surface, "<P align=right>a|</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_JUSTIFYRIGHT), status::Latched);
    EXPECT_EQ(surface.queryStatus(DECMD_JUSTIFYLEFT), status::Enabled);
}

TEST_F(BlockCommands, ListsComeAndGo)
{
    runCases(surface, {
        {"<P>^one</P><P>two|</P>", DECMD_UNORDERLIST, {}, status::Enabled, "<UL><LI>^one</LI><LI>two|</LI></UL>"},
        {"<UL><LI>one|</LI></UL>", DECMD_UNORDERLIST, {}, status::Latched, "<P>one|</P>"},
        {"<UL><LI>one|</LI></UL>", DECMD_ORDERLIST, {}, status::Enabled, "<OL><LI>one|</LI></OL>"},
        {"<OL><LI>a</LI><LI>b|</LI><LI>c</LI></OL>", DECMD_ORDERLIST, {}, status::Latched,
         "<OL><LI>a</LI></OL><P>b|</P><OL><LI>c</LI></OL>"},
        {"<UL><LI>a</LI></UL><P>b|</P>", DECMD_UNORDERLIST, {}, status::Enabled, "<UL><LI>a</LI><LI>b|</LI></UL>"},
        {"x|", DECMD_ORDERLIST, {}, status::Enabled, "<OL><LI>x|</LI></OL>"},
    });
}

TEST_F(BlockCommands, IndentQuotesParagraphsAndNestsListItems)
{
    runCases(surface, {
        {"<P>a|</P>", DECMD_INDENT, {}, status::Enabled, "<BLOCKQUOTE><P>a|</P></BLOCKQUOTE>"},
        {"<P>^a</P><P>b|</P>", DECMD_INDENT, {}, status::Enabled, "<BLOCKQUOTE><P>^a</P><P>b|</P></BLOCKQUOTE>"},
        {"<BLOCKQUOTE><P>a|</P></BLOCKQUOTE>", DECMD_OUTDENT, {}, status::Enabled, "<P>a|</P>"},
        {"<BLOCKQUOTE><P>a</P><P>b|</P><P>c</P></BLOCKQUOTE>", DECMD_OUTDENT, {}, status::Enabled,
         "<BLOCKQUOTE><P>a</P></BLOCKQUOTE><P>b|</P><BLOCKQUOTE><P>c</P></BLOCKQUOTE>"},
        {"<UL><LI>a</LI><LI>b|</LI></UL>", DECMD_INDENT, {}, status::Enabled, "<UL><LI>a</LI><UL><LI>b|</LI></UL></UL>"},
        {"<UL><LI>a</LI><UL><LI>b|</LI></UL></UL>", DECMD_OUTDENT, {}, status::Enabled, "<UL><LI>a</LI><LI>b|</LI></UL>"},
    });
    loadMarkup(surface, "<P>a|</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_OUTDENT), status::Disabled);
    loadMarkup(surface, "<P>[<IMG src=a.gif>]</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_INDENT), status::Disabled);
}

TEST_F(BlockCommands, BlockFormatByItsNine)
{
    const std::vector<std::pair<std::string, std::string>> formats = {
        {"<H2>a|</H2>", "Heading 2"}, {"<PRE>a|</PRE>", "Formatted"}, {"<P>a|</P>", "Normal"}, {"a|", "Normal"},
        {"<ADDRESS><EM>a|</EM></ADDRESS>", "Address"}, {"<H6>a|</H6>", "Heading 6"}};
    for (const auto& [markup, name] : formats) {
        loadMarkup(surface, markup);
        EXPECT_EQ(surface.queryStatus(DECMD_GETBLOCKFMT), status::Enabled);
        EXPECT_EQ(std::get<std::string>(surface.execCommand(DECMD_GETBLOCKFMT)), name) << markup;
    }
    runCases(surface, {
        {"<P>a <EM>b|</EM></P>", DECMD_SETBLOCKFMT, std::string("Heading 2"), status::Enabled, "<H2>a <EM>b|</EM></H2>"},
        {"<H1 align=center>a|</H1>", DECMD_SETBLOCKFMT, std::string("normal"), status::Enabled, "<P align=center>a|</P>"},
        {"loose| text", DECMD_SETBLOCKFMT, std::string("Formatted"), status::Enabled, "<PRE>loose| text</PRE>"},
        {"<P>^a</P><P>b|</P>", DECMD_SETBLOCKFMT, std::string("Address"), status::Enabled,
         "<ADDRESS>^a</ADDRESS><ADDRESS>b|</ADDRESS>"},
    });
    loadMarkup(surface, "<P>[<IMG src=a.gif>]</P>");
    EXPECT_EQ(surface.queryStatus(DECMD_SETBLOCKFMT), status::Disabled);
    EXPECT_EQ(surface.queryStatus(DECMD_GETBLOCKFMT), status::Disabled);
}

TEST_F(BlockCommands, AnUnknownBlockFormatIsRefusedAndChangesNothing)
{
    loadMarkup(surface, "<P>a|</P>");
    try {
        surface.execCommand(DECMD_SETBLOCKFMT, execopt::DoDefault, std::string("Heading 9"));
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidProcedureCall);
    }
    EXPECT_TRUE(showsMarkup(surface, "<P>a|</P>"));
    EXPECT_EQ(surface.queryStatus(DECMD_UNDO), status::Disabled);
}

} // namespace

} // namespace scriven

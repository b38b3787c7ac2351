#include <random>

#include "SurfaceFixture.h"
#include "platform/dom/TextRange.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"

namespace scriven {

namespace {

// Random commands on random selections of varied documents: none may break the tree, and undo must
// always give back the document exactly as it was before the step, redo the one after it.
struct RandomEditing : SurfaceTest {};

// Shapes that editing code finds hard: loose text without a block, nested lists and tables, uneven
// rows, empty blocks and an empty body. The two adjacent literals of the first table join into one
// string; a comma between them would make two broken entries.
const std::vector<std::string> kDocuments = {
    "<P>Hello, <STRONG>big</STRONG> <EM>world</EM>.</P><P>Second <A href=\"/x\">link <B>bold</B></A> end</P>",
    "loose text <FONT face=Georgia size=3 color=red>font</FONT> more<BR>after break",
    "<UL><LI>one</LI><LI>two<UL><LI>inner</LI></UL></LI></UL><OL><LI>n</LI></OL><P>p</P>",
    "<TABLE border=0><TBODY><TR><TD>a</TD><TD colSpan=2>b</TD></TR><TR><TD>c</TD><TD>d</TD><TD></TD></TR>"
    "</TBODY></TABLE><P>after <IMG src=a.gif> image</P>",
    "<BLOCKQUOTE><P>quoted</P><H2>head <U>u</U></H2></BLOCKQUOTE><PRE>pre  text\nline</PRE><HR><P></P>",
    "<P align=center><SPAN><SUB>x</SUB><I>y</I></SPAN></P><DIV>div <TT>tt</TT></DIV><ADDRESS>addr</ADDRESS>",
    "",
    "<TABLE><TBODY><TR><TD>x<TABLE><TBODY><TR><TD>in</TD></TR></TBODY></TABLE>y</TD><TD><P>p</P>t</TD></TR></TBODY></TABLE>",
    "<DIV><P>a</P>b<UL><LI><P>c</P>d</LI></UL></DIV><FONT face=x><P>f</P></FONT>",
};

// Undo and redo are left out because the test loop issues them itself after each change. Commands
// are picked by index modulo the size, so adding or moving an entry changes the whole sequence
// that the seed gives.
const std::vector<long> kCommands = {
    DECMD_BOLD, DECMD_ITALIC, DECMD_UNDERLINE, DECMD_REMOVEFORMAT, DECMD_JUSTIFYLEFT, DECMD_JUSTIFYCENTER,
    DECMD_JUSTIFYRIGHT, DECMD_ORDERLIST, DECMD_UNORDERLIST, DECMD_INDENT, DECMD_OUTDENT, DECMD_SETBLOCKFMT,
    DECMD_SETFONTNAME, DECMD_SETFONTSIZE, DECMD_SETFORECOLOR, DECMD_HYPERLINK, DECMD_UNLINK, DECMD_IMAGE,
    DECMD_INSERTTABLE, DECMD_INSERTROW, DECMD_INSERTCOL, DECMD_DELETEROWS, DECMD_DELETECOLS, DECMD_MERGECELLS,
    DECMD_SPLITCELL, DECMD_CUT, DECMD_PASTE, DECMD_SELECTALL};

// Gives each command an argument it accepts, so an exception during a step counts as a failure.
// Commands not listed get an empty value.
CommandValue valueFor(long command, std::mt19937& random)
{
    switch (command) {
    case DECMD_SETBLOCKFMT: {
        static const char* names[] = {"Normal", "Heading 1", "Heading 6", "Address", "Formatted"};
        return std::string(names[random() % 5]);
    }
    case DECMD_SETFONTNAME: return std::string("Verdana, Arial");
    // The remainder is 0 to 6, so the size is 1 to 7.
    case DECMD_SETFONTSIZE: return static_cast<long>(1 + random() % 7);
    case DECMD_SETFORECOLOR: return std::string("#00FF00");
    case DECMD_HYPERLINK: return std::string("http://localhost/");
    case DECMD_IMAGE: return std::string("/i.gif");
    // Both numbers are 1 to 3, never the refused 0. A braced list is evaluated left to right,
    // which fixes the order of the two draws.
    case DECMD_INSERTTABLE: return InsertTableParam{1 + static_cast<long>(random() % 3), 1 + static_cast<long>(random() % 3), ""};
    default: return {};
    }
}

void randomSelection(DHTMLSafe& surface, std::mt19937& random)
{
    Document& document = surface.dom();
    ElementCollection objects = document.body()->children().tags("IMG");
    std::vector<std::shared_ptr<Element>> controls;
    for (const char* tag : {"IMG", "TABLE", "HR"}) {
        for (const auto& element : document.all().tags(tag))
            controls.push_back(element);
    }
    // Selects a control about one time in eight. The empty check comes first: it prevents a modulo
    // by zero below and means no number is drawn when there are no controls.
    if (!controls.empty() && random() % 8 == 0) {
        surface.selectControl(controls[random() % controls.size()]);
        return;
    }
    std::size_t length = document.bodyText().length();
    // Adding 1 lets an offset fall at the very end of the text and keeps the modulo valid for an
    // empty body, where both offsets are 0. The first may exceed the second, and equal ones give a
    // caret.
    surface.selectText(random() % (length + 1), random() % (length + 1));
}

// The keys of a run of typing, or of Backspace or Delete: a run is one undo step.
std::string typeRun(DHTMLSafe& surface, std::mt19937& random)
{
    int keys = 1 + static_cast<int>(random() % 3);
    switch (random() % 3) {
    case 0:
        for (int i = 0; i < keys; ++i)
            surface.typeText(random() % 4 ? "xy z" : "a\r\nb");
        return std::to_string(keys) + " typed";
    case 1:
        for (int i = 0; i < keys; ++i)
            surface.pressBackspace();
        return std::to_string(keys) + " Backspace";
    default:
        for (int i = 0; i < keys; ++i)
            surface.pressDelete();
        return std::to_string(keys) + " Delete";
    }
}

// What the control does for an insert from a dialog or a paste of HTML: it puts the markup in through a
// range of the selection (an element selected as a control is replaced) and may then write to what it put
// in, all in one action of a person.
std::string insertAsTheControlDoes(DHTMLSafe& surface, std::mt19937& random)
{
    // Inline ones first: an element selected as a control is replaced through its outerHTML as it stands.
    static const char* inserts[] = {"<A href=\"http://x/\">link</A>", "&nbsp;", "plain", "<HR>",
                                    "<EM>c</EM><P>d</P>", "<TABLE id=\"7\"><TBODY><TR><TD>t</TD></TR></TBODY></TABLE>"};
    Desktop::of(surface.thread()).notePersonAction();
    Selection& selection = surface.dom().selection();
    bool control = selection.type() == "Control";
    std::string html = inserts[random() % (control ? 3 : 6)];
    if (control)
        selection.createRange()->commonParentElement()->setOuterHTML(html);
    else
        std::static_pointer_cast<TextRange>(selection.createRange())->pasteHTML(html);
    if (auto table = surface.dom().getElementById("7"))
        table->removeAttribute("id");
    return "inserted " + html;
}

// Does one random thing; says what.
std::string act(DHTMLSafe& surface, std::mt19937& random)
{
    switch (random() % 9) {
    case 0:
    case 1:
        return typeRun(surface, random);
    case 2: {
        bool shift = random() % 2;
        surface.pressEnter(shift);
        return shift ? "Shift+Enter" : "Enter";
    }
    case 3:
        return insertAsTheControlDoes(surface, random);
    default:
        break;
    }
    long command = kCommands[random() % kCommands.size()];
    CommandValue value = valueFor(command, random);
    try {
        if (surface.queryStatus(command) != status::Disabled)
            surface.execCommand(command, execopt::DontPromptUser, value);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + " from command " + std::to_string(command));
    }
    return "command " + std::to_string(command);
}

TEST_F(RandomEditing, UndoAlwaysGivesBackTheDocument)
{
    std::mt19937 random(20261218);
    Clipboard::of(thread).setTextAndHtml("c", "<EM>c</EM><P>d</P>");
    for (int round = 0; round < 500; ++round) {
        const std::string& document = kDocuments[static_cast<std::size_t>(round) % kDocuments.size()];
        loadMarkup(surface, document);
        for (int step = 0; step < 10; ++step) {
            randomSelection(surface, random);
            std::string before = surface.dom().body()->innerHTML();
            bool couldRedo = surface.queryStatus(DECMD_REDO) == status::Enabled;
            std::string shown = renderMarkup(surface);
            std::string did;
            try {
                did = act(surface, random);
                // The display change and what the system does on it belong to the same step.
                settle();
            } catch (const std::exception& e) {
                FAIL() << e.what() << " on " << shown;
            }
            SCOPED_TRACE(did + " on " + shown);
            std::string after = surface.dom().body()->innerHTML();
            // The tree the surface made is one that its own markup parses to again.
            auto reparsed = Document::create();
            reparsed->body()->setInnerHTML(after);
            ASSERT_EQ(reparsed->body()->innerHTML(), after);
            PointRange range = surface.selectedRange();
            ASSERT_TRUE(surface.dom().body()->contains(*range.start.container)) << document;
            ASSERT_TRUE(surface.dom().body()->contains(*range.end.container)) << document;
            if (after == before) {
                ASSERT_EQ(surface.queryStatus(DECMD_REDO) == status::Enabled, couldRedo) << "no step without a change";
                continue;
            }
            surface.execCommand(DECMD_UNDO);
            ASSERT_EQ(surface.dom().body()->innerHTML(), before) << document;
            surface.execCommand(DECMD_REDO);
            ASSERT_EQ(surface.dom().body()->innerHTML(), after) << document;
        }
    }
}

} // namespace

} // namespace scriven

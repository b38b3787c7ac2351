#include <algorithm>
#include <filesystem>
#include <string>

#include "ExchangeFixture.h"
#include "dialogs/FrmImage.h"
#include "dialogs/frmLink.h"
#include "platform/system/RawFile.h"
#include "platform/ui/MessageBox.h"

namespace scriven {
namespace {

using loopback::HttpReply;

// Text from far outside the code page (Greek, Cyrillic, CJK, a character beyond the first plane), from its
// upper half (€, curly quotes, a dash) and from its lower half (é), with markup, references and a value.
const std::string kParagraph =
    "<p>Ελληνικά κείμενα, русский текст, 中文字符 😀 — “€” café &amp; &lt;x&gt; <b>Ω bold</b> "
    "<span title=\"日本語 ✓\">span</span></p>";

std::string megabyteDocument()
{
    std::string html;
    while (html.size() < 1024 * 1024)
        html += kParagraph;
    return html;
}

// Where two long texts part, with a little of each around it; "" when they are the same.
std::string difference(const std::string &got, const std::string &wanted)
{
    if (got == wanted)
        return "";
    std::size_t at =
        std::mismatch(got.begin(), got.begin() + std::min(got.size(), wanted.size()), wanted.begin()).first -
        got.begin();
    std::size_t from = at < 40 ? 0 : at - 40;
    return "at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + "/" +
           std::to_string(wanted.size()) + ": got \"" + got.substr(from, 80) + "\", wanted \"" +
           wanted.substr(from, 80) + "\"";
}

class NothingLostTest : public ExchangeTest {
protected:
    // The busy mark is set once a request has started: a request the server has seen is over when it clears.
    std::size_t requestsTo(const std::string &path)
    {
        std::vector<loopback::HttpRequest> all = server.requests();
        return std::count_if(all.begin(), all.end(),
                             [&](const loopback::HttpRequest &r) { return r.path == path; });
    }
    bool answered(const std::string &path, std::size_t count = 1)
    {
        return waitUntil([&] { return requestsTo(path) == count && !state().httpBusy; });
    }
    std::string body() { return editor.control.getBodyHTML().toText(); }
    void run(const std::string &id) { editor.control.mcMenuBar1.menuItemSelected(id); }

    HostedEditor editor{ui};
};

TEST_F(NothingLostTest, AMegabyteOutsideTheCodePageComesBackFromTheServerAndFromAFile)
{
    startUp(editor, {{"PathToSaveToServer", "/save"}, {"pathToContent", "/doc.htm"}, {"HttpTimeout", "600"}});
    ASSERT_TRUE(answered("/doc.htm"));
    store().setText(Property::content, megabyteDocument());
    editor.control.displayContent();
    const std::string shown = body();
    ASSERT_GE(shown.size(), 1024u * 1024u);

    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return !store().text(Property::ContentID).empty() && !state().httpBusy; }));
    ASSERT_EQ(server.savedContents().size(), 1u);
    const std::string saved = server.savedContents()[0].content;
    EXPECT_NE(saved.find("&#128512;"), std::string::npos) << "a character beyond the first plane, whole";
    EXPECT_NE(saved.find("\x80"), std::string::npos) << "the euro sign as the code page's own byte";

    // The server gives the document back as a page; it reads back character for character.
    server.replyFor("/doc.htm",
                    HttpReply::ok("<html><head><title>t</title></head><body>" + saved + "</body></html>"));
    store().setText(Property::content, "<p>other</p>");
    editor.control.displayContent();
    editor.control.loadContent();
    ASSERT_TRUE(answered("/doc.htm", 2));
    EXPECT_EQ(difference(body(), shown), "") << "reloaded from the server";

    const std::string file = temp / "doc.htm";
    const std::string other = temp / "other.htm";
    writeFileBytes(other, "<p>other</p>");
    editor.control.saveToLocalFile(file);
    EXPECT_EQ(difference(readFileBytes(file), saved), "") << "the file holds what the server got";
    editor.control.readAndOpenLocalFile(other);
    editor.control.readAndOpenLocalFile(file);
    EXPECT_EQ(difference(body(), shown), "") << "reopened from the file";
    user.finish();
}

TEST_F(NothingLostTest, EveryKindOfCharacterReadsBackFromAFile)
{
    startUp(editor);
    const std::string other = temp / "other.htm";
    writeFileBytes(other, "<p>other</p>");
    const char *texts[] = {
        // The five control characters the code page leaves undefined travel as their own bytes. (HTML reads
        // a reference to any other of U+0080 to U+009F as a character of the code page: no form of those
        // survives a page.)
        "\u0081 \u008d \u008f \u0090 \u009d",
        "\u00a0 \u00a1 \u00ad \u00ff \u0100",                      // the edges of its upper half
        "\u20ac \u2018 \u2019 \u201c \u201d \u2014 \u0152 \u0178", // what it holds above U+00FF
        "\ufeff \ufffd \u2028 \u200b",                             // marks and separators
        "\U0001F600 \U0010FFFD",                                   // beyond the first plane
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        editor.control.DHTMLSafe1.setDocumentHTML(std::string("<p>") + text + "</p>");
        ui.loop().doEvents();
        const std::string shown = body();
        const std::string file = temp / "chars.htm";
        editor.control.saveToLocalFile(file);
        editor.control.readAndOpenLocalFile(other);
        editor.control.readAndOpenLocalFile(file);
        EXPECT_EQ(body(), shown);
    }
    EXPECT_EQ(logged().find("Error"), std::string::npos) << logged();
}

TEST_F(NothingLostTest, ALocalSaveThatFailsWhileWritingSaysSoAndKeepsTheDocument)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    startUp(editor);
    const std::string kept = temp / "kept.htm";
    editor.control.DHTMLSafe1.setDocumentHTML("<p>text \xe4\xb8\xad</p>");
    ui.loop().doEvents();
    editor.control.saveToLocalFile(kept);
    const std::string before = body();

    // A device that is always full: the open works, the write does not.
    std::string prompt;
    user.expect(modal::MessageBox, "Scriven Save Local File Error")
        .then("read", [&](ModalThing &t) { prompt = dynamic_cast<MessageBox &>(t).prompt(); })
        .press(vbOK);
    editor.control.saveToLocalFile("/dev/full");
    user.finish();
    EXPECT_EQ(prompt, "There was an error saving the file /dev/full.");
    EXPECT_EQ(body(), before);
    EXPECT_EQ(state().currentLocalFile, kept);
    EXPECT_EQ(readFileBytes(kept), "\r\n<p>text &#20013;</p>\r\n");
}

TEST_F(NothingLostTest, ClosingTheDialogsAndMessageWindowsWhileRequestsRunLeavesTheEditorWorking)
{
    std::filesystem::create_directories(root / "images");
    std::filesystem::create_directories(temp / "tmp"); // where the previews go
    writeFileBytes(
        root / "images/a.gif",
        std::string(
            "GIF89a\x10\0\x08\0\x80\0\0\0\0\0\xFF\xFF\xFF\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35));
    writeFileBytes(root / "index.htm", "<p>index</p>");
    startUp(editor, {{"PathToSaveToServer", "/save"},
                     {"pathToContent", "/content.htm"},
                     {"PathToImageList", "/images/list"},
                     {"PathToLinkList", "/links/list"}});
    ASSERT_TRUE(answered("/content.htm"));
    editor.control.DHTMLSafe1.setDocumentHTML("<p>kept</p>");
    ui.loop().doEvents();
    const std::string document = body();
    frmImage *image = nullptr;
    frmLink *link = nullptr;

    // The image dialog cancelled while its list is asked for, closed by its frame while a preview is, and
    // the link dialog closed by its frame while its list is asked for.
    server.replyFor("/images/list", HttpReply::never());
    server.replyFor("/links/list", HttpReply::never());
    user.form("frmImage")
        .waitUntil("the list is asked for", [&] { return requestsTo("/images/list") == 1; })
        .click("CancelButton");
    run("image");
    server.clearReplies();
    server.replyFor("/images/a.gif", HttpReply::never());
    server.replyFor("/links/list", HttpReply::never());
    user.form("frmImage")
        .waitUntil("the preview is asked for", [&] { return requestsTo("/images/a.gif") == 1; })
        .closeBox();
    run("image");
    user.form("frmLink")
        .waitUntil("the list is asked for", [&] { return requestsTo("/links/list") == 1; })
        .closeBox();
    run("link");
    user.finish();
    ui.loop().doEvents();
    EXPECT_EQ(body(), document);

    // In debug mode: a report is closed by its frame while a save that is never answered runs, the next by
    // OK (the content's report and the save's time-out, in whichever order they come), and the save after
    // them goes through.
    store().setNumber(Property::DebugMode, 1);
    store().setText(Property::HttpTimeout, "2");
    server.clearReplies();
    server.replyFor("/content.htm", HttpReply::ok("<html><body><p>served</p></body></html>"));
    server.replyFor("/save", HttpReply::never());
    ShownMessage first;
    ShownMessage second;
    user.form("frmMessageWindow")
        .then("read it",
              [&](ModalThing &t) { first.caption = dynamic_cast<frmMessageWindow &>(t).caption(); })
        .closeBox();
    expectMessage(second);
    editor.control.saveToServer();
    editor.control.loadContent();
    ASSERT_TRUE(waitUntil([&] { return !second.caption.empty() && !state().httpBusy; }));
    std::vector<std::string> captions = {first.caption, second.caption};
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"HTTP Success (/content.htm)", "HTTP Timeout (/save)"}));

    server.clearReplies();
    ShownMessage saved;
    expectMessage(saved);
    editor.control.saveToServer();
    ASSERT_TRUE(waitUntil([&] { return !saved.caption.empty() && !state().httpBusy; }));
    user.finish();
    EXPECT_EQ(saved.caption, "HTTP Success (/save)");
    EXPECT_EQ(body(), "\r\n<p>served</p>\r\n");
    ASSERT_EQ(server.savedContents().size(), 1u);
    EXPECT_EQ(server.savedContents()[0].content, body());

    // The image dialog's reports over the dialog, closed in turn, then the dialog: an image goes in.
    user.form("frmImage")
        .then("the dialog", [&](ModalThing &t) { image = dynamic_cast<frmImage *>(&t); })
        .waitUntil("the list and its preview",
                   [&] { return image && image->tempFiles.size() == 1 && !image->loadingPreview; })
        .click("OKbutton");
    user.form("frmMessageWindow").closeBox();
    user.form("frmMessageWindow").click("cmdOK");
    run("image");
    user.finish();
    EXPECT_NE(body().find("<img"), std::string::npos) << body();

    // The link dialog works again too.
    user.form("frmLink")
        .then("the dialog", [&](ModalThing &t) { link = dynamic_cast<frmLink *>(&t); })
        .waitUntil("the list", [&] { return link && link->controls().cmbLinksEditable.listCount() > 0; })
        .click("CancelBtn");
    user.form("frmMessageWindow").click("cmdOK");
    run("link");
    user.finish();
    EXPECT_FALSE(state().httpBusy);
    EXPECT_TRUE(std::filesystem::is_empty(temp / "tmp")) << "every preview file went with its dialog";
    EXPECT_EQ(logged().find("Error in"), std::string::npos) << logged();
}

} // namespace
} // namespace scriven

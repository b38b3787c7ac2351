#include <filesystem>
#include <fstream>

#include "ShownEditor.h"
#include "platform/system/RawFile.h"
#include "platform/system/Settings.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/MessageBox.h"

namespace scriven {
namespace {

class LocalFilesTest : public ShownEditorTest {
protected:
    std::string path(const char* name) { return temp / name; }
    // Binary mode keeps line ends and single bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete before the control reads it.
    void writeBytes(const std::string& file, std::string_view bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A missing file gives an empty string, just as an empty one does.
    std::string readBytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Entries count from 1 under the domain's section; an entry that was never written comes back
    // as "".
    std::string recent(int n)
    {
        return getSetting(ui.state<HostFolders>(), "Scriven2", "127.0.0.1", "recentFiles" + std::to_string(n), "");
    }
    std::string content() { return store().text(Property::content); }
    std::string& current() { return state().currentLocalFile; }

    // The name the next file dialog of that title shows; the dialog is then cancelled, or a file chosen.
    void expectDialog(const char* title, std::string& shown, const std::string& choose = {})
    {
        // The name is stored through a reference when the dialog opens, so the caller's string has
        // to live until then.
        auto& step = user.expect(modal::FileDialog, title).then("read the name", [&shown](ModalThing& t) {
            shown = dynamic_cast<CommonDialog&>(t).fileName();
        });
        // An empty choice means cancel, so this helper cannot choose an empty file name.
        if (choose.empty())
            step.cancel();
        else
            step.chooseFile(choose);
    }
    // The prompt is read before the answer is pressed, because pressing closes the box.
    void expectMessage(const char* title, std::string& prompt, int answer = vbOK)
    {
        user.expect(modal::MessageBox, title)
            .then("read the prompt", [&prompt](ModalThing& t) { prompt = dynamic_cast<MessageBox&>(t).prompt(); })
            .press(answer);
    }
    // Looks at the whole log, so one error keeps this true for the rest of the test.
    bool errorLogged() { return logged().find("Error in") != std::string::npos; }
};

TEST_F(LocalFilesTest, OpeningReadsTheWholeFileOnceAndPutsItFirstInTheRecentFiles)
{
    const std::string a = path("a.htm");
    const std::string b = path("b.htm");
    writeBytes(a, "<html><head><title>A</title></head><body>caf\xe9</body></html>");
    writeBytes(b, "<p>b</p>");

    // A value the dialog would not show, so the later comparison with "" proves that the name was
    // read.
    std::string shown = "unset";
    expectDialog("Open Local File", shown, a);
    c().openLocal();
    user.finish();
    EXPECT_EQ(shown, "");
    // The single byte E9 in the file becomes the two UTF-8 bytes C3 A9 in the content.
    EXPECT_EQ(content(), "<html><head><title>A</title></head><body>caf\xc3\xa9</body></html>");
    // The whole file is shown, head and all.
    EXPECT_NE(surface().documentHTML().find("<TITLE>A</TITLE>"), std::string::npos);
    EXPECT_EQ(surface().dom().body()->innerText(), "caf\xc3\xa9");
    EXPECT_EQ(current(), a);
    EXPECT_EQ(recent(1), a);
    EXPECT_EQ(c().CommonDialog1.filter(),
              "HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(c().CommonDialog1.flags(), 4);

    c().readAndOpenLocalFile(b);
    // The newest file goes in front and pushes the earlier one down: the list is now b, a.
    EXPECT_EQ(recent(1), b);
    EXPECT_EQ(recent(2), a);

    // The current file is not read again, but it moves to the front.
    c().readAndOpenLocalFile(a);
    // The call above made this file current again, so the next one must keep the content already
    // loaded instead of reading this text. The list turns to a, b without a second entry for a.
    writeBytes(a, "changed on disk");
    c().readAndOpenLocalFile(a);
    EXPECT_EQ(content(), "<html><head><title>A</title></head><body>caf\xc3\xa9</body></html>");
    EXPECT_EQ(recent(1), a);
    EXPECT_EQ(recent(2), b);

    // A cancelled dialog does nothing.
    expectDialog("Open Local File", shown);
    c().openLocal();
    user.finish();
    EXPECT_EQ(current(), a);
    EXPECT_FALSE(errorLogged());
}

TEST_F(LocalFilesTest, AMissingOrEmptyFileGivesTheOpenErrorAndChangesNothing)
{
    const std::string kept = path("kept.htm");
    writeBytes(kept, "kept");
    // Gives the failures below a content, a current file and a recent entry that they could
    // disturb.
    c().readAndOpenLocalFile(kept);
    const std::string empty = path("empty.htm");
    writeBytes(empty, "");

    // An empty file is reported with the same words as one that does not exist.
    for (const std::string& file : {path("gone.htm"), empty}) {
        SCOPED_TRACE(file);
        std::string prompt;
        expectMessage("Scriven Open Local File Error", prompt);
        c().readAndOpenLocalFile(file);
        user.finish();
        EXPECT_EQ(prompt, "There was an error opening the file " + file + ".  File does not exist or is locked.");
        EXPECT_EQ(content(), "kept");
        EXPECT_EQ(current(), kept);
        EXPECT_EQ(recent(1), kept);
        EXPECT_EQ(recent(2), "");
    }
}

TEST_F(LocalFilesTest, TheRecentEntriesOpenTheirFilesAndAnEmptyEntryReadsNothing)
{
    const std::string a = path("a.htm");
    writeBytes(a, "from the list");
    // Only entry 2 is filled; entry 3 stays unset and serves as the empty one, which must neither
    // open a file nor log an error.
    saveSetting(ui.state<HostFolders>(), "Scriven2", "127.0.0.1", "recentFiles2", a);
    c().openRecentFiles(3);
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(errorLogged());

    // The menu item carries the same name as the setting. Opening it moves the file from entry 2
    // to entry 1.
    c().mcMenuBar1.menuItemSelected("recentFiles2");
    EXPECT_EQ(content(), "from the list");
    EXPECT_EQ(current(), a);
    EXPECT_EQ(recent(1), a);
}

TEST_F(LocalFilesTest, SaveLocalAsksForANameUntilAFileIsCurrentAndThenWritesWithoutAsking)
{
    load("<p>first</p>");
    std::string shown = "unset";
    expectDialog("Save Local File", shown);
    c().mcMenuBar1.menuItemSelected("saveLocal");
    user.finish();
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(errorLogged());

    const std::string file = path("doc.htm");
    expectDialog("Save Local File", shown, file);
    c().saveLocal();
    user.finish();
    // The file gets the surface's own HTML, with line breaks around the paragraph, and not the
    // string that was loaded.
    EXPECT_EQ(readBytes(file), "\r\n<p>first</p>\r\n");
    EXPECT_EQ(current(), file);
    EXPECT_EQ(recent(1), file);

    load("<p>second</p>");
    // No dialog is queued here: load leaves the file current, unlike the two content sources tried
    // further down.
    c().saveLocal();
    EXPECT_EQ(readBytes(file), "\r\n<p>second</p>\r\n");

    // Save As offers the current file.
    expectDialog("Save Local File", shown);
    // Save As asks even though a file is current. The dialog is cancelled, so the file stays as it
    // was.
    c().mcMenuBar1.menuItemSelected("saveLocalAs");
    user.finish();
    EXPECT_EQ(shown, file);

    // Content from the page or from the server makes the file no longer current.
    for (const char* source : {"page", "server"}) {
        SCOPED_TRACE(source);
        // Makes the file current again for this pass, writing whatever is shown. In the second
        // pass that is the page's paragraph, which is why the file ends up with that text and not
        // the server's.
        c().saveToLocalFile(file);
        ASSERT_EQ(current(), file);
        if (std::string_view(source) == "page")
            c().properties().setText(Property::content, "<p>from the page</p>");
        else {
            // Debug mode reports the reply first.
            user.form("frmMessageWindow").click("cmdOK");
            c().ctlHttpContent_complete("<p>from the server</p>");
        }
        // With no current file the next save has to ask, and it offers an empty name rather than
        // the old one.
        EXPECT_EQ(current(), "");
        expectDialog("Save Local File", shown);
        c().saveLocal();
        user.finish();
        EXPECT_EQ(shown, "");
    }
    // The server's content never reached the file.
    EXPECT_EQ(readBytes(file), "\r\n<p>from the page</p>\r\n");
}

TEST_F(LocalFilesTest, ReplacingAFileIsAskedAndNoOpensTheDialogAgainWithTheChosenName)
{
    const std::string file = path("there.htm");
    writeBytes(file, "old");
    load("<p>new</p>");

    std::string first, second, question;
    expectDialog("Save Local File", first, file);
    expectMessage("Save As", question, vbNo);
    // After No the dialog returns with the refused name filled in; cancelling it ends the save
    // with the old file intact and nothing current.
    expectDialog("Save Local File", second);
    c().saveLocalAs("");
    user.finish();
    EXPECT_EQ(question, file + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(second, file);
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(current(), "");

    expectDialog("Save Local File", first, file);
    expectMessage("Save As", question, vbYes);
    c().saveLocalAs("");
    user.finish();
    EXPECT_EQ(readBytes(file), "\r\n<p>new</p>\r\n");
    EXPECT_EQ(current(), file);
}

TEST_F(LocalFilesTest, EachContentMethodWritesWhatTheCodePageCannotHoldInItsOwnWay)
{
    // The title and the text both hold U+4E2D, which the code page lacks, and the text also holds
    // an é, which it has.
    load("<p title='\xe4\xb8\xad'>caf\xc3\xa9 \xe4\xb8\xad</p>");
    struct Case {
        int method;
        const char* bytes;
    };
    // Method 0 writes HTML with numeric references: 4E2D in hexadecimal is 20013, and even é
    // becomes &#233;. Method 1 writes only the text, with é as its single byte and a question mark
    // for the other character, so that one cannot be read back.
    const Case cases[] = {
        {0, "\r\n<p title=\"&#20013;\">caf&#233; &#20013;</p>\r\n"},
        {1, "caf\xe9 ?"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        store().setNumber(Property::SaveContentMethod, k.method);
        const std::string file = path(k.method == 0 ? "html.htm" : "text.txt");
        c().saveToLocalFile(file);
        EXPECT_EQ(readBytes(file), k.bytes);
    }
}

TEST_F(LocalFilesTest, AFailedSaveIsReportedAndLeavesTheCurrentFileAndTheListAlone)
{
    const std::string kept = path("kept.htm");
    load("<p>text</p>");
    c().saveToLocalFile(kept);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::string nowhere = path("missing/folder.htm");

    std::string prompt;
    expectMessage("Scriven Save Local File Error", prompt);
    c().saveToLocalFile(nowhere);
    user.finish();
    EXPECT_EQ(prompt, "There was an error saving the file " + nowhere + ".");
    // The current file and the list are changed only by a save that succeeded, so a later plain
    // save still goes to the earlier file.
    EXPECT_EQ(current(), kept);
    EXPECT_EQ(recent(1), kept);
    EXPECT_EQ(recent(2), "");
    EXPECT_NE(logged().find("Error in saveToLocalFile\r\n"), std::string::npos);
}

TEST_F(LocalFilesTest, AReplacementThatFailsAtAnyStepLeavesTheOldFileAsItWas)
{
    const std::string kept = path("kept.htm");
    const std::string other = path("other.htm");
    load("<p>old</p>");
    c().saveToLocalFile(other);
    c().saveToLocalFile(kept);
    const std::string old = readBytes(kept);
    load("<p>new</p>");
    for (ReplaceStep step : {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        failReplaceStep(step, ENOSPC);
        std::string prompt;
        expectMessage("Scriven Save Local File Error", prompt);
        c().saveToLocalFile(other);
        user.finish();
        failReplaceStep(step, 0);
        EXPECT_EQ(prompt, "There was an error saving the file " + other + ".");
        EXPECT_EQ(readBytes(other), old);
        EXPECT_EQ(current(), kept);
        EXPECT_EQ(recent(1), kept);
    }
    // No temporary file is left beside kept.htm, other.htm and the state and settings folders.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 4);
}

TEST_F(LocalFilesTest, NothingToSaveLeavesTheFileAlone)
{
    const std::string kept = path("kept.htm");
    load("<p>old</p>");
    c().saveToLocalFile(kept);
    store().setNumber(Property::SaveContentMethod, 2);
    std::string prompt;
    expectMessage("Scriven Save Local File Error", prompt);
    c().saveToLocalFile(kept);
    user.finish();
    EXPECT_EQ(readBytes(kept), "\r\n<p>old</p>\r\n");
    EXPECT_NE(logged().find("Error in saveToLocalFile\r\n 5\r\nThere is no document to save.\r\n"), std::string::npos);
}

} // namespace
} // namespace scriven

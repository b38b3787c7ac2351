// Every exchange with the server, of the editor and of its dialogs, against every way the wire can fail.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExchangeFixture.h"
#include "dialogs/FrmImage.h"
#include "dialogs/frmLink.h"
#include "platform/system/RawFile.h"
#include "platform/ui/MessageBox.h"
#include "support/RefusedPort.h"

namespace scriven {
namespace {

using loopback::HttpReply;

// The outcome events one request control has raised, by name. Shared with its handlers, which may outlive a
// test's view of them when a dialog's controls go.
struct Outcomes {
    // Kept in the order raised. A second outcome for one request shows up as a second entry
    // instead of overwriting the first.
    std::vector<std::string> seen;
    int count() const { return static_cast<int>(seen.size()); }
    // Gives "none" before the first event, so a wait that ran out can still print a useful
    // message.
    std::string last() const { return seen.empty() ? "none" : seen.back(); }
};

// Connects to all four outcomes and leaves them connected. Watching the same control again is
// harmless to the count, because each call makes its own Outcomes and earlier handlers go on
// filling theirs.
std::shared_ptr<Outcomes> watch(ctlHttpRequest& request)
{
    // Every handler holds a copy of the shared pointer, so the record lives as long as the longest
    // of them or the caller.
    auto outcomes = std::make_shared<Outcomes>();
    request.complete.connect([outcomes](std::string) { outcomes->seen.push_back("complete"); });
    request.error.connect([outcomes](std::int16_t, std::string) { outcomes->seen.push_back("error"); });
    request.parseError.connect(
        [outcomes](std::int16_t, std::string, std::string) { outcomes->seen.push_back("parseError"); });
    request.timeout.connect([outcomes] { outcomes->seen.push_back("timeout"); });
    return outcomes;
}

// The exchange's proper reply, with the connection dropped inside its first header line.
HttpReply cutInItsHeaders(const std::string& body)
{
    // Keeps the status line with its line break and then 8 bytes of the first header: the 2 steps
    // over the break and the 8 cuts inside the header's text.
    std::string bytes = HttpReply::ok(body).wireBytes();
    return HttpReply::rawBytes(bytes.substr(0, bytes.find("\r\n") + 2 + 8));
}

// The exchange's proper reply as one chunk, with the connection dropped halfway through the chunk.
HttpReply cutInItsChunk(const std::string& body)
{
    HttpReply whole = HttpReply::ok(body);
    // One chunk of the body's full size, so the size line promises more bytes than will arrive.
    whole.chunkSizes = {body.size()};
    std::string bytes = whole.wireBytes();
    // The inner search finds the empty line that ends the headers, and adding 4 gives the start of
    // the size line. The outer search finds that line's end, and adding 2 gives the first byte of
    // the chunk's data.
    std::size_t data = bytes.find("\r\n", bytes.find("\r\n\r\n") + 4) + 2;
    // For the seven bytes of "deleted" the half is 7 / 2 = 3, so "del" arrives and the connection
    // drops.
    return HttpReply::rawBytes(bytes.substr(0, data + body.size() / 2));
}

// The exchange's proper reply with its length, the connection dropped halfway through the body.
HttpReply cutBeforeItsLength(const std::string& body)
{
    return HttpReply::rawBytes("HTTP/1.1 200 OK\r\nContent-length: " + std::to_string(body.size()) + "\r\n\r\n" +
                               body.substr(0, body.size() / 2));
}

HttpReply byteByByte(const std::string& body)
{
    HttpReply reply = HttpReply::ok(body);
    // The reply is correct but comes in pieces of one byte, 1 ms apart, so line breaks and tags
    // are split between reads. The reader has to put them together again.
    reply.pieceSize = 1;
    reply.pieceDelayMs = 1;
    return reply;
}

HttpReply continueWithoutItsEmptyLine(const std::string& body)
{
    HttpReply reply = HttpReply::ok(body);
    reply.continueBlocks = 1;
    // The interim block runs straight into the real status line, so the two cannot be told apart
    // and the reply must end as a parse error.
    reply.continueEmptyLine = false;
    return reply;
}

// Tens of megabytes: the proper reply followed by blank lines, which every reader of a reply skips.
HttpReply huge(const std::string& body)
{
    // Adds 32 times 1048576 line feeds, 33554432 bytes, behind the proper body.
    return HttpReply::ok(body + std::string(32u << 20, '\n'));
}

HttpReply late(const std::string& body)
{
    HttpReply reply = HttpReply::ok(body);
    // The server keeps the reply back until releaseHeld is called, so run() can let it go after
    // the request has already timed out.
    reply.held = true;
    return reply;
}

struct WireFault {
    enum class Where { Server, ClosedPort, UnknownHost };
    const char* name;
    Where where;
    // Empty for the two faults that reach no server; run() tests for that before it calls it.
    std::function<HttpReply(const std::string& body)> reply; // made from the exchange's proper reply
    // The one event the fault must raise. run() also chooses the time-out and the checks after the
    // request by this text.
    std::string outcome;
};

const WireFault kFaults[] = {
    {"refused connection", WireFault::Where::ClosedPort, nullptr, "error"},
    {"unknown host", WireFault::Where::UnknownHost, nullptr, "error"},
    {"close without a reply", WireFault::Where::Server,
     [](const std::string&) { return HttpReply::closeWithoutReply(); }, "parseError"},
    {"close in the headers", WireFault::Where::Server, cutInItsHeaders, "parseError"},
    {"close in a chunk", WireFault::Where::Server, cutInItsChunk, "parseError"},
    {"close before the length", WireFault::Where::Server, cutBeforeItsLength, "parseError"},
    {"never answering", WireFault::Where::Server, [](const std::string&) { return HttpReply::never(); },
     "timeout"},
    {"byte by byte", WireFault::Where::Server, byteByByte, "complete"},
    {"100 block without its empty line", WireFault::Where::Server, continueWithoutItsEmptyLine, "parseError"},
    {"huge reply", WireFault::Where::Server, huge, "complete"},
    {"reply after the time-out", WireFault::Where::Server, late, "timeout"},
};

// One exchange: how it starts, when it is busy, what its proper reply does.
struct Exchange {
    std::string name;
    std::string path; // on the server
    std::string body; // its proper reply
    // A function and not a reference, because the lists for the dialogs are built before the
    // dialog and its request controls exist.
    std::function<ctlHttpRequest&()> request;
    std::function<void()> start;
    // Covers more than the request itself, such as a dialog's follow-up reads, so waiting for it
    // to turn false means that the whole exchange is over.
    std::function<bool()> busy;
    // Without this a result left by an earlier success would satisfy expectUsed after a request
    // that did nothing.
    std::function<void()> forget;     // takes away what a proper reply leaves, before a request
    std::function<void()> expectUsed; // the proper reply has been used
    // Marks the exchange whose success replaces the document; for the others the document must be
    // the same even after a proper reply.
    bool changesDocument = false;
    bool readOnce = false; // a list read whole is not asked for again by the same dialog
};

const std::string kKept = "<p>kept</p>";
const std::string kImageList = "<?xml version=\"1.0\"?>\n<svImageList><svImage><svImageName>A</svImageName>"
                               "<svImagePath>images/a.gif</svImagePath></svImage></svImageList>\n";
const std::string kLinkList =
    "<?xml version=\"1.0\"?>\n<list><entry><c0>Home</c0><c1>/index.htm</c1></entry></list>\n";
const std::string kEmailList =
    "<?xml version=\"1.0\"?>\n<list><entry><c0>Sales</c0><c1>sales@example.com</c1></entry></list>\n";

std::string onePixelGif()
{
    // The length is given because the data contains zero bytes, and a string made from the pointer
    // alone would end at the first of them.
    return std::string(
        "GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xFF\xFF\xFF\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35);
}

void clickTab(TabStrip& strip, const std::string& caption)
{
    // Clicks whichever tab bears the caption. A caption that is not there clicks nothing, which
    // shows later as a request that was never started.
    for (const auto& tab : strip.tabs()) {
        if (tab->caption() == caption)
            tab->click();
    }
}

class WireFaultTest : public ExchangeTest {
protected:
    WireFaultTest()
    {
        // The link dialog's 1-ms timer moves the virtual clock on after each real wait.
        ui.loop().setVirtualIdleWait(1);
        for (const Exchange& x : editorExchanges())
            server.replyFor(x.path, HttpReply::ok(x.body));
        startUp(editor, {{"documentRoot", "/site/"},
                         {"pathToContent", "content.htm"},
                         {"PathToStyleSheet", "style.css"},
                         {"PathToSaveToServer", "save"},
                         {"PathToKeepAlive", "alive"},
                         {"KeepAliveTimeout", "0"},
                         {"PathToImageList", "images/list"},
                         {"PathToImageUpload", "images/upload"},
                         {"PathToImageDelete", "images/delete"},
                         {"PathToLinkList", "links"},
                         {"PathToEmailLinkList", "emails"}});
        // The keep-alive goes out when a case sends it, not on every tick of a case's wait.
        editor.control.tmrKeepAlive.setEnabled(false);
        // Both start-up loads have been used, so neither can land on a case's document later.
        EXPECT_TRUE(waitUntil([&] {
            return server.requestCount() >= 2 && !state().httpBusy && cssClasses().has_value() &&
                   store().text(Property::content).find("fresh") != std::string::npos;
        }));
        keepDocument();
        writeFileBytes(temp / "upload.gif", onePixelGif());
        std::filesystem::create_directories(temp / "tmp"); // where previews go
    }

    void keepDocument()
    {
        // Brings property and surface to the same known text, so a case can tell fresh content
        // from kept content.
        store().setText(Property::content, kKept);
        editor.control.displayContent();
    }
    std::string document() { return editor.control.DHTMLSafe1.documentHTML(); }

    std::vector<Exchange> editorExchanges()
    {
        ctlScriven2& c = editor.control;
        // The editor has one flag for its exchanges, so the content, the style sheet and the save
        // share this test.
        auto busy = [this] { return state().httpBusy; };
        return {
            {"content", "/site/content.htm", "<p>fresh</p>",
             [&c]() -> ctlHttpRequest& { return c.ctlHttpContent; }, [&c] { c.loadContent(); }, busy,
             [this] { keepDocument(); },
             [this] { EXPECT_EQ(store().text(Property::content).substr(0, 12), "<p>fresh</p>"); }, true},
            {"style sheet", "/site/style.css", ".fresh { color: red }",
             [&c]() -> ctlHttpRequest& { return c.ctlHttpCSS; }, [&c] { c.loadStylesheet(); }, busy,
             [this] { cssClasses().reset(); },
             [this] {
                 // The assertion leaves only this function, but it does so before the line below
                 // dereferences an empty optional.
                 ASSERT_TRUE(cssClasses().has_value());
                 EXPECT_EQ(*cssClasses(), std::vector<std::string>{".fresh"});
             }},
            {"save", "/site/save", "<svContentID>42</svContentID>",
             [&c]() -> ctlHttpRequest& { return c.ctlHttpSaveToServer; }, [&c] { c.saveToServer(); }, busy,
             [this] { store().setText(Property::ContentID, ""); },
             [this] { EXPECT_EQ(store().text(Property::ContentID), "42"); }},
            // Its reply is only reported; the keep-alive never marks the editor busy.
            {"keep-alive", "/site/alive", "alive", [&c]() -> ctlHttpRequest& { return c.ctlHttpKeepAlive; },
             [&c] { c.tmrKeepAlive_Timer(); }, busy, [] {}, [] {}},
        };
    }

    // Takes the pointer by reference and captures it the same way: it is still null when the list
    // is built and is set once the dialog opens. The functions may be called only between then and
    // the dialog's end.
    std::vector<Exchange> imageExchanges(frmImage*& form)
    {
        auto c = [&form]() -> frmImageControls& { return form->controls(); };
        // Every request of the dialog has ended and its pages are usable again.
        auto busy = [&form, c] {
            // The placeholder text and the disabled tab strip count as busy too, because the
            // dialog may have ended its request while its pages are not usable yet.
            return form->loadingList || form->loadingPreview || form->uploading || form->deleting ||
                   c().cmbPictureInsert.text() == "Loading...." || !c().TabStripImage.enabled();
        };
        auto listed = [c] {
            ASSERT_EQ(c().cmbPictureInsert.listCount(), 1);
            EXPECT_EQ(c().cmbPictureInsert.list(0), "A");
        };
        // Upload and delete read the list again when they succeed.
        auto watchListReads = [this, c] { listReads = watch(c().ctlHttpList); };
        // Upload and delete are finished only when the list has been read once more, so both the
        // number of reads and the list's content are checked. The count starts at zero for each
        // request, since forget installs a new watcher.
        auto relisted = [this, listed] {
            EXPECT_EQ(listReads->count(), 1);
            EXPECT_EQ(listReads->last(), "complete");
            listed();
        };
        // The image list must stay first: the dialog test waits on entry 0 before it starts.
        return {
            {"image list", "/site/images/list", kImageList,
             [c]() -> ctlHttpRequest& { return c().ctlHttpList; }, [&form] { form->loadImageList(); }, busy,
             [] {}, listed},
            {"image preview", "/site/images/a.gif", onePixelGif(),
             [c]() -> ctlHttpRequest& { return c().ctlHttpPreview; },
             [&form] { form->loadPreview("images/a.gif"); }, busy, [&form] { form->clearPreview(); },
             [c] { EXPECT_TRUE(c().imgPreview.picture().has_value()); }},
            {"image delete", "/site/images/delete", "deleted",
             [c]() -> ctlHttpRequest& { return c().ctlHttpDelete; },
             [this, c] {
                 // The tab is opened first, and the answer to the confirmation is queued before
                 // the click, because the message box is modal and the click does not return while
                 // it is open.
                 clickTab(c().TabStripImage, "Delete");
                 user.answerMessageBox(vbOK, "Delete Image");
                 c().cmdDelete.click();
             },
             busy, watchListReads, relisted},
            {"image upload", "/site/images/upload", "uploaded",
             [c]() -> ctlHttpRequest& { return c().ctlHttpUpload; },
             [this, c] {
                 // The page's fields are filled in for every request, so a retry does not depend
                 // on what the failed upload left in them.
                 clickTab(c().TabStripImage, "Upload");
                 c().txtSelectedFile.setText(temp / "upload.gif");
                 c().txtImageName.setText("Dot");
                 c().cmdUploadImage.click();
             },
             busy, watchListReads, relisted},
        };
    }

    // Both lists of the dialog work alike and differ only in their controls. These are passed as
    // member pointers, since the dialog they belong to does not exist yet; the pointer is captured
    // by reference as for the image dialog.
    std::vector<Exchange> linkExchanges(frmLink*& dialog)
    {
        using Member = ctlHttpRequest frmLinkControls::*;
        using Bar = ProgressBar frmLinkControls::*;
        using Combo = ComboBox frmLinkControls::*;
        // A list goes out when its page is shown while it has not been read; the first entry is its name.
        auto list = [&dialog](std::string name, std::string path, std::string body, Member request,
                              std::string otherTab, std::string ownTab, Bar bar, Combo combo, std::string entry) {
            auto c = [&dialog]() -> frmLinkControls& { return dialog->controls(); };
            return Exchange{std::move(name),
                            std::move(path),
                            std::move(body),
                            [c, request]() -> ctlHttpRequest& { return c().*request; },
                            [c, otherTab, ownTab] {
                                // Clicking the other tab first makes the second click a real
                                // change of page, which is what sends the request.
                                clickTab(c().TabStrip1, otherTab);
                                clickTab(c().TabStrip1, ownTab);
                            },
                            [c, bar] { return (c().*bar).visible(); },
                            [] {},
                            [c, combo, entry] {
                                ASSERT_EQ((c().*combo).listCount(), 1);
                                EXPECT_EQ((c().*combo).list(0), entry);
                            },
                            false,
                            true};
        };
        return {
            list("link list", "/site/links", kLinkList, &frmLinkControls::ctlHttpLinks, "Email Links",
                 "Hyperlinks", &frmLinkControls::pbListLinks, &frmLinkControls::cmbLinksEditable, "Home"),
            list("e-mail link list", "/site/emails", kEmailList, &frmLinkControls::ctlHttpEmailLinks,
                 "Hyperlinks", "Email Links", &frmLinkControls::pbEmailList, &frmLinkControls::cmbMailtoEditable,
                 "Sales"),
        };
    }

    // The fault on one request of the exchange, then a proper request on the same exchange.
    void run(const Exchange& x, const WireFault& fault)
    {
        SCOPED_TRACE(x.name + ", " + fault.name);
        bool timesOut = fault.outcome == "timeout";
        store().setText(Property::HttpTimeout, timesOut ? "2" : "600");
        store().setText(Property::domain,
                        fault.where == WireFault::Where::UnknownHost ? "host.invalid" : "127.0.0.1");
        store().setText(
            Property::port,
            std::to_string(fault.where == WireFault::Where::ClosedPort ? refusedPort() : server.port()));
        HttpReply reply = fault.reply ? fault.reply(x.body) : HttpReply();
        if (fault.reply)
            server.replyFor(x.path, reply);
        x.forget();
        std::string before = document();
        std::shared_ptr<Outcomes> outcomes = watch(x.request());
        x.start();
        ASSERT_TRUE(waitUntil([&] { return outcomes->count() >= 1 && !x.busy(); })) << outcomes->last();
        if (reply.held) {
            server.releaseHeld();
            ASSERT_TRUE(server.waitForReleasedSent(++released));
        }
        // Time for whatever might still come: late bytes, a second time-out, a close after an error.
        ui.loop().runModalFor([] { return false; }, 1500);
        EXPECT_EQ(outcomes->count(), 1);
        EXPECT_EQ(outcomes->last(), fault.outcome);
        EXPECT_FALSE(x.busy());
        EXPECT_FALSE(state().httpBusy);
        if (fault.outcome == "complete")
            x.expectUsed();
        if (fault.outcome != "complete" || !x.changesDocument) {
            EXPECT_EQ(document(), before);
        }

        store().setText(Property::HttpTimeout, "600");
        store().setText(Property::domain, "127.0.0.1");
        store().setText(Property::port, std::to_string(server.port()));
        server.replyFor(x.path, HttpReply::ok(x.body));
        if (fault.outcome == "complete" && x.readOnce)
            return;
        x.forget();
        x.start();
        ASSERT_TRUE(waitUntil([&] { return outcomes->count() >= 2 && !x.busy(); })) << outcomes->last();
        EXPECT_EQ(outcomes->count(), 2);
        EXPECT_EQ(outcomes->last(), "complete");
        x.expectUsed();
    }

    HostedEditor editor{ui};
    std::size_t released = 0;
    // Replaced before each upload or delete request, so it counts only the list reads that follow
    // that request.
    std::shared_ptr<Outcomes> listReads;
};

TEST_F(WireFaultTest, EachExchangeOfTheEditorEndsEachFaultOnceAndWorksAfterwards)
{
    // One editor goes through all combinations, four exchanges with ten faults each, so damage
    // left by one fault shows up in the cases after it.
    for (const Exchange& x : editorExchanges()) {
        for (const WireFault& fault : kFaults)
            run(x, fault);
    }
    user.finish();
}

TEST_F(WireFaultTest, EachExchangeOfTheImageDialogEndsEachFaultOnceAndWorksAfterwards)
{
    server.replyFor("/site/images/list", HttpReply::ok(kImageList, "text/xml"));
    server.replyFor("/site/images/a.gif", HttpReply::ok(onePixelGif(), "image/gif"));
    frmImage* form = nullptr;
    // The form is still null, which is fine because building the list only stores functions and
    // calls none that use the form.
    std::vector<Exchange> exchanges = imageExchanges(form);
    for (const Exchange& x : exchanges)
        server.replyFor(x.path, HttpReply::ok(x.body));
    std::string before = document();
    // The script is prepared first, because addImage opens the dialog modally and all the steps
    // run inside that call. It waits until the opening's own list and preview are done, so they
    // cannot be mistaken for a case's request.
    user.form("frmImage")
        .then("the dialog", [&](ModalThing& thing) { form = &dynamic_cast<frmImage&>(thing); })
        .waitUntil("the list and its preview",
                   [&] { return !exchanges[0].busy() && form->controls().cmdDelete.enabled(); })
        .then("every fault on every request",
              [&](ModalThing&) {
                  for (const Exchange& x : exchanges) {
                      for (const WireFault& fault : kFaults)
                          run(x, fault);
                  }
              })
        .click("CancelButton");
    editor.control.addImage();
    user.finish();
    // The dialog is cancelled, so none of its requests may have left a trace in the editor's
    // document.
    EXPECT_EQ(document(), before);
}

TEST_F(WireFaultTest, EachListOfTheLinkDialogEndsEachFaultOnceAndWorksAfterwards)
{
    frmLink* dialog = nullptr;
    std::vector<Exchange> exchanges = linkExchanges(dialog);
    // In the same order as linkExchanges, because both are read with the same index.
    const Property paths[] = {Property::PathToLinkList, Property::PathToEmailLinkList};
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        // Every fault gets a new dialog, since a dialog that has read a list whole does not ask
        // for it again.
        for (const WireFault& fault : kFaults) {
            for (const Exchange& x : exchanges)
                server.replyFor(x.path, HttpReply::ok(x.body));
            // Opened without the list's path, so that the list goes out when the case asks for it.
            std::string path = store().text(paths[i]);
            store().setText(paths[i], "");
            std::string before = document();
            user.form("frmLink")
                .then("the dialog",
                      [&](ModalThing& thing) {
                          dialog = &dynamic_cast<frmLink&>(thing);
                          // The path comes back while the dialog is already open, so the next
                          // showing of the page sends the request, with the watcher connected.
                          store().setText(paths[i], path);
                          run(exchanges[i], fault);
                      })
                .click("CancelBtn");
            editor.control.addLink();
            user.finish();
            // Needed even though the script has restored it: if the dialog step did not run, the
            // next round would read an empty path and keep it.
            store().setText(paths[i], path);
            EXPECT_EQ(document(), before);
        }
    }
}

} // namespace
} // namespace scriven

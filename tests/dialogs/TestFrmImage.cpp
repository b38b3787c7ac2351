/*
 * Drives the image dialog end to end: a loopback HTTP server supplies the image list and the
 * pictures, a scripted user works the controls, and the tests read the form's fields, the
 * requests, the message windows and the log. Settings, replies and the script are prepared before
 * show(vbModal), which blocks until the dialog is dismissed. The list costs one request and a
 * fetched preview another, so settled(2) marks the end of the list and the first preview. Request
 * counts run on across reopen(), so later waits use higher numbers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrmImageFixture.h"
#include "control/diagnostics/LogFiles.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"
#include "support/RefusedPort.h"

using namespace scriven;
using loopback::HttpReply;

namespace {

// The second name holds a line break, a tab and a double space, which the list must show as single
// spaces. The first image alone has size elements; the other two have just a name and a path.
const std::string kThreeImages =
    "<?xml version=\"1.0\"?>\n<svImageList>\n"
    "  <svImage><svImageName>Logo</svImageName><svImageSize>1536</svImageSize>"
    "<svImageWidth>64</svImageWidth><svImageHeight>32</svImageHeight>"
    "<svImagePath>images/logo.gif</svImagePath></svImage>\n"
    "  <svImage><svImageName>Photo of\r\n\tthe  team</svImageName>"
    "<svImagePath>images/team.jpg</svImagePath></svImage>\n"
    "  <svImage><svImageName>Map</svImageName><svImagePath>images/map.gif</svImagePath>"
    "</svImage>\n</svImageList>\n";

} // namespace

// No pick is scripted: the first image must choose itself once the list is in, which is why two
// requests are expected, the list and logo.gif.
TEST_F(FrmImageTest, ThreeImagesAreListedTheFirstIsChosenAndOkHandsBackTheFields)
{
    serveList(kThreeImages);
    put("logo.gif", gif(64, 32));
    user.form("frmImage")
        .waitUntil("the list and the first preview", [&] { return settled(2) && !form->tempFiles.empty(); })
        .then("see the list and the first image",
              [&](ModalThing&) {
                  EXPECT_EQ(form->caption(), "Images");
                  EXPECT_EQ(entries(c().cmbPictureInsert),
                            (std::vector<std::string>{"Logo", "Photo of the team", "Map"}));
                  EXPECT_EQ(entries(c().cmbPictureDelete), entries(c().cmbPictureInsert));
                  EXPECT_EQ(c().cmbPictureInsert.listIndex(), 0);
                  EXPECT_EQ(c().cmbPictureDelete.listIndex(), 0);
                  EXPECT_EQ(c().txtAlt.text(), "Logo");
                  EXPECT_EQ(c().txtFsWidth.text(), "64");
                  EXPECT_EQ(c().txtFsHeight.text(), "32");
                  EXPECT_EQ(form->selectedImagePath, "images/logo.gif");
                  EXPECT_TRUE(c().OKbutton.enabled());
                  EXPECT_TRUE(c().txtFsWidth.enabled());
                  EXPECT_TRUE(c().cmdDelete.enabled());
                  ASSERT_TRUE(c().imgPreview.picture().has_value());
                  // The box is measured in units of 15 to the pixel: 64 x 15 = 960 and 32 x 15 =
                  // 480. The picture fits, so it is not scaled.
                  EXPECT_EQ(c().imgPreview.width(), 960);
                  EXPECT_EQ(c().imgPreview.height(), 480);
                  EXPECT_EQ(c().TabStripImage.tabs().count(), 1) << "no upload or delete path";
              })
        .pick("cmbAlign", "Left")
        .type("txtFsWidth", "12.7")
        .type("txtFsHeight", "abc")
        .type("txtvSpace", " 4 ")
        .type("txtBorder", "1")
        .click("OKbutton");
    form->show(vbModal);
    user.finish();

    // The typed "12.7" comes back as 12, "abc" counts as 0, the spaces around " 4 " are ignored,
    // and the untouched horizontal space gives 0.
    EXPECT_EQ(form->imgPath, "images/logo.gif");
    EXPECT_EQ(form->imgAltText, "Logo");
    EXPECT_EQ(form->imgAlignment, "Left");
    EXPECT_EQ(form->imgWidth, 12);
    EXPECT_EQ(form->imgHeight, 0);
    EXPECT_EQ(form->imgVspace, 4);
    EXPECT_EQ(form->imgHspace, 0);
    EXPECT_EQ(form->imgBorder, 1);
    EXPECT_TRUE(window.shown.empty()) << "no message window outside debug mode";

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The preview must carry the same svContentID and cookie as the list request, although its
    // path comes out of the list's XML.
    EXPECT_EQ(requests[0].target, "/images/list?svContentID=7");
    EXPECT_EQ(requests[1].target, "/images/logo.gif?svContentID=7");
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("Cookie"), "session=s1");
    }
}

// An image's child elements are applied one after another, and an element that is absent leaves
// its box as the previous image left it. A number that cannot be read ends the walk, so the
// elements after it have no effect. In these picks a preview is requested just when a path element
// was reached.
TEST_F(FrmImageTest, ChoosingAnImageAppliesItsElementsInOrderUpToOneThatIsNoNumber)
{
    // The previews fail (no such files), so the sizes from the list stay in view.
    store.setText(Property::PathToImageDelete, "images/delete");
    serveList(
        "<svImageList>"
        "<svImage><svImageName>Alpha</svImageName><svImageSize>1536</svImageSize>"
        "<svImageWidth>0</svImageWidth><svImageHeight>0.0</svImageHeight>"
        "<svImagePath>images/a.gif</svImagePath></svImage>"
        "<svImage><svImagePath>images/b.gif</svImagePath><svImageName>Beta</svImageName>"
        "<svImageWidth> 640 </svImageWidth><svImageHeight></svImageHeight><svImageSize>128</svImageSize>"
        "</svImage>"
        "<svImage><svImageName>Gamma</svImageName><svImageHeight>abc</svImageHeight>"
        "<svImagePath>images/c.gif</svImagePath><svImageSize>2048</svImageSize></svImage>"
        "<svImage></svImage>"
        "<svImage><svImageName>Delta</svImageName><svImageSize>500</svImageSize>"
        "<svImageHeight>48</svImageHeight></svImage>"
        "</svImageList>");

    struct State {
        const char* alt;
        const char* width;
        const char* height;
        const char* size;
        const char* selected;
        std::size_t requests;
    };
    auto expectState = [&](const State& s, const std::string& when) {
        EXPECT_EQ(c().txtAlt.text(), s.alt) << when;
        EXPECT_EQ(c().txtFsWidth.text(), s.width) << when;
        EXPECT_EQ(c().txtFsHeight.text(), s.height) << when;
        EXPECT_EQ(c().lblFileSize.caption(), s.size) << when;
        EXPECT_EQ(form->selectedImagePath, s.selected) << when;
        EXPECT_EQ(server.requestCount(), s.requests) << when;
        // Both lists must stand on the same index, whichever of them was used to choose.
        EXPECT_EQ(c().cmbPictureDelete.listIndex(), c().cmbPictureInsert.listIndex()) << when;
    };
    auto& step = user.form("frmImage").waitUntil("the list", [&] { return settled(2); });
    step.then("the first image", [&](ModalThing&) {
        // The entry text comes from the first child element: the second image has its path first
        // and is listed as images/b.gif, although its alt text becomes Beta. The image without
        // children gives an empty entry but keeps its place, so the indexes still match the XML.
        EXPECT_EQ(entries(c().cmbPictureInsert),
                  (std::vector<std::string>{"Alpha", "images/b.gif", "Gamma", "", "Delta"}));
        // The sizes "0" and "0.0" show as empty boxes, and 1536 / 1024 gives 1.5 KB.
        expectState({"Alpha", "", "", " 1.5 KB", "images/a.gif", 2}, "first");
    });
    // Of Gamma only the name is applied, since its path and size come after the unreadable height.
    // Delta has a size and a height but no width or path, so 640 and images/b.gif remain from Beta
    // and the request count stays at 3.
    const State picks[] = {
        {"Beta", "640", "", " .12 KB", "images/b.gif", 3},
        {"Gamma", "640", "", " .12 KB", "images/b.gif", 3}, // stops at "abc": no preview, path kept
        {"Gamma", "640", "", " .12 KB", "images/b.gif", 3}, // no elements at all
        {"Delta", "640", "48", " .49 KB", "images/b.gif", 3},
    };
    // The steps run later, inside form->show, when the loop variable is gone, so i is captured by
    // value; picks lives to the end of the test and can be captured by reference.
    for (int i = 0; i < 4; ++i) {
        step.pick("cmbPictureInsert", i + 1)
            .waitUntil("the preview's end", [&, i] { return settled(picks[i].requests); })
            .then("image " + std::to_string(i + 1),
                  [&, i](ModalThing&) { expectState(picks[i], "image " + std::to_string(i + 1)); });
    }
    // Index 0 is now chosen through the other list. This fetches images/a.gif again as request 4,
    // and Alpha's zero sizes must clear the 640 and 48 still in the boxes.
    step.clickTab("TabStripImage", "Delete")
        .pick("cmbPictureDelete", 0)
        .waitUntil("the preview's end", [&] { return settled(4); })
        .then("the delete list chose the first image",
              [&](ModalThing&) {
                  expectState({"Alpha", "", "", " 1.5 KB", "images/a.gif", 4}, "delete list");
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
    EXPECT_EQ(form->imgPath, "") << "Cancel leaves the results as loaded";
}

TEST_F(FrmImageTest, PreviewsAreScaledIntoTheirBoxAndTheirFilesGoAtUnload)
{
    // A picture larger than the 2295 square is shrunk with its proportions kept: 459 x 15 = 6885
    // is three times 2295, so the height of 100 x 15 = 1500 becomes 500. The 66 x 40 picture fits
    // and stays at 990 by 600. The broken one leaves the full square without a picture; its 15
    // bytes / 1024 = .0146 show as .01 KB.
    struct Preview {
        const char* name;
        std::string bytes;
        int width, height;
        bool picture;
        // Null where the expected text is worked out from the byte count with sizeText instead.
        const char* size;
    } previews[] = {
        {"a-wide.gif", gif(459, 100, 2048), 2295, 500, true, " 2 KB"},
        {"b-small.jpg", jpeg(66, 40), 990, 600, true, nullptr},
        {"c-tall.gif", gif(100, 459), 500, 2295, true, nullptr},
        {"d-broken.gif", "not a picture\x80\xff", 2295, 2295, false, " .01 KB"},
    };
    for (const Preview& p : previews)
        put(p.name, p.bytes);
    // Files of every name the old naming could draw, planted beforehand: none of them may be touched.
    for (int n = 1; n <= 999; ++n)
        writeFileBytes(host / ("temp/sv" + std::to_string(n)), "planted");
    // Debug mode makes the dialog report its requests in message windows, which the last checks
    // read.
    store.setNumber(Property::DebugMode, 1);

    auto& step = user.form("frmImage");
    for (int i = 0; i < 4; ++i) {
        const Preview& p = previews[i];
        if (i > 0)
            step.pick("cmbPictureInsert", i);
        step.waitUntil(std::string("the preview of ") + p.name,
                       [&, i] {
                           // One request for the list and one for each preview so far, hence i +
                           // 2. The broken picture leaves a file of its own too, so the file count
                           // grows with every pick.
                           return settled(static_cast<std::size_t>(i) + 2) &&
                                  form->tempFiles.size() == size_t(i) + 1;
                       })
            .then(std::string("see ") + p.name, [&, i](ModalThing&) {
                // Looked up again by index, because the outer p ends with its loop pass while this
                // step runs during show.
                const Preview& p = previews[i];
                const ImageBox& box = c().imgPreview;
                EXPECT_EQ(box.picture().has_value(), p.picture) << p.name;
                EXPECT_EQ(box.left(), 120) << p.name;
                EXPECT_EQ(box.top(), 600) << p.name;
                EXPECT_EQ(box.width(), p.width) << p.name;
                EXPECT_EQ(box.height(), p.height) << p.name;
                EXPECT_TRUE(box.stretch() && box.visible()) << p.name;
                EXPECT_TRUE(c().lblFileSizeText.enabled()) << p.name;
                EXPECT_EQ(c().lblFileSize.caption(), p.size ? std::string(p.size) : sizeText(p.bytes.size()))
                    << p.name;
                EXPECT_EQ(readFileBytes(form->tempFiles.back()), p.bytes) << "byte for byte: " << p.name;
                EXPECT_EQ(std::filesystem::path(form->tempFiles.back()).parent_path(), host / "temp");
                // The counter runs one behind the number of files: it is 0 after the first
                // preview, and so equals the index of the newest entry in tempFiles.
                EXPECT_EQ(form->tempFileCount, i);
            });
    }
    step.click("CancelButton");
    form->show(vbModal);
    user.finish();

    // Copied before closeForm, so that the check does not rest on what unloading does to the
    // form's own list.
    std::vector<std::string> previewFiles = form->tempFiles;
    ASSERT_EQ(previewFiles.size(), 4u);
    closeForm();
    for (const std::string& file : previewFiles)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    // Unloading may delete just the files the form wrote itself; the planted ones must survive
    // with their contents.
    for (int n = 1; n <= 999; ++n)
        ASSERT_EQ(readFileBytes(host / ("temp/sv" + std::to_string(n))), "planted") << n;
    EXPECT_NE(bytesOfAll(host / "state").find("unloading image form\r\n"), std::string::npos);

    // In debug mode each preview was reported with the image's path.
    ASSERT_FALSE(window.shown.empty());
    // The last window belongs to the last preview. A broken picture still counts as an HTTP
    // success, since the transfer itself worked.
    EXPECT_EQ(window.shown.back().windowcaption, "HTTP Success (images/d-broken.gif)");
    EXPECT_EQ(window.shown.back().labelCaption, "Successfully retrieved image preview.");
    EXPECT_EQ(window.shown.back().messageToShow, "<i>Image data not displayed.</i>");
}

TEST_F(FrmImageTest, TheThumbnailBelongsToTheImageChosenLast)
{
    put("a.gif", gif(10, 10));
    put("b.gif", gif(20, 30));
    // The first reply is held back for 300 ms, so that the second image can be chosen while it is
    // still on its way.
    HttpReply slow = HttpReply::ok(gif(10, 10), "image/gif");
    slow.delayMs = 300;
    server.replyFor("/images/a.gif", slow);
    // The first wait uses requestCount and not settled: the request must have reached the server
    // while its reply is still outstanding.
    user.form("frmImage")
        .waitUntil("the first preview under way", [&] { return server.requestCount() == 2; })
        .pick("cmbPictureInsert", 1)
        .waitUntil("the second preview", [&] { return settled(3) && !form->tempFiles.empty(); })
        .then("only the second arrived",
              [&](ModalThing&) {
                  // Long enough on the loop's clock for the first reply to have come, had it not been
                  // dropped.
                  ui.loop().runModalFor([] { return false; }, 3000);
                  // The late reply must not add a file either, besides leaving the thumbnail
                  // alone.
                  EXPECT_EQ(form->tempFiles.size(), 1u);
                  // 20 x 15 = 300 and 30 x 15 = 450; the first image would have given 150 by 150.
                  EXPECT_EQ(c().imgPreview.width(), 300);
                  EXPECT_EQ(c().imgPreview.height(), 450);
                  EXPECT_EQ(form->selectedImagePath, "images/b.gif");
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
}

TEST_F(FrmImageTest, APreviewThatCannotBeWrittenEndsItsHandlerAndFreesThePages)
{
    put("a.gif", gif(10, 10));
    // The folder does not exist, so the picture is fetched correctly and the failure comes only
    // when it is written to disk.
    ui.state<HostFolders>().temp = host / "no such folder";
    store.setNumber(Property::DebugMode, 1);
    user.form("frmImage")
        .waitUntil("the preview's end", [&] { return settled(2); })
        .then("no thumbnail, pages usable",
              [&](ModalThing&) {
                  EXPECT_TRUE(form->tempFiles.empty());
                  EXPECT_FALSE(c().imgPreview.picture().has_value());
                  // The alt text comes from the list, so a failed preview does not take it away.
                  EXPECT_EQ(c().txtAlt.text(), "a");
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
    // The handler logs its own name and the error number, and the dialog stays open until Cancel.
    EXPECT_NE(bytesOfAll(host / "state").find("Error in ctlHttpPreview_complete\r\n 76\r\n"),
              std::string::npos)
        << bytesOfAll(host / "state");
}

TEST_F(FrmImageTest, APreviewFileThatWillNotGoDoesNotHoldUpTheUnload)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may delete from any folder";
    put("a.gif", gif(10, 10));
    user.form("frmImage")
        .waitUntil("the preview", [&] { return settled(2) && !form->tempFiles.empty(); })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
    std::string file = form->tempFiles.at(0);
    // Deleting a file needs write permission on its folder, not on the file, so taking it away
    // from temp is what makes the delete at unload fail.
    std::filesystem::permissions(host / "temp",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    closeForm();
    EXPECT_FALSE(form->loaded());
    EXPECT_TRUE(std::filesystem::exists(file));
    // Write permission is given back so that the folder can be emptied afterwards.
    std::filesystem::permissions(host / "temp", std::filesystem::perms::owner_all);
}

TEST_F(FrmImageTest, WithoutImagesBothListsSayNoneAndOnlyTheUploadPageStaysUsable)
{
    // The line break, the tab and the extra spaces must come out of the error page as single
    // spaces, with none at the end: "Service unavailable, try later".
    const std::string notXml = "Service unavailable,\r\n\ttry   later ";
    // Of the four cases, just the reply that is not XML brings up the error page, with debug mode
    // on or off. The failed requests open no window unless debug mode is on.
    struct Case {
        const char* name;
        HttpReply reply;
        bool errorPage;
    } cases[] = {
        {"a root without children", HttpReply::ok("<svImageList>\n</svImageList>", "text/xml"), false},
        {"a reply that is not XML", HttpReply::ok(notXml), true},
        {"HTTP 500", HttpReply::withStatus(500, "Internal Server Error", "<svImageList/>"), false},
        {"a connection closed without a reply", HttpReply::closeWithoutReply(), false},
    };
    for (int debugMode : {0, 1}) {
        for (const Case& k : cases) {
            std::string when = std::string(k.name) + (debugMode ? " in debug mode" : "");
            reopen();
            window.shown.clear();
            store.setNumber(Property::DebugMode, debugMode);
            server.replyFor("/images/list", k.reply);
            // The server counts over all the cases, so each one waits for a single request more
            // than it started with.
            std::size_t before = server.requestCount();
            user.form("frmImage")
                .waitUntil("the list", [&] { return settled(before + 1); })
                .then("see no images",
                      [&](ModalThing&) {
                          for (const ComboBox* list : {&c().cmbPictureInsert, &c().cmbPictureDelete}) {
                              EXPECT_EQ(entries(*list), std::vector<std::string>{"No Images Available"})
                                  << when;
                              EXPECT_EQ(list->listIndex(), 0) << when;
                              EXPECT_FALSE(list->enabled()) << when;
                          }
                          EXPECT_FALSE(c().OKbutton.enabled()) << when;
                          EXPECT_FALSE(c().cmdDelete.enabled()) << when;
                          EXPECT_FALSE(c().txtAlt.enabled()) << when;
                          // Uploading does not depend on images being there already, so its
                          // controls stay enabled.
                          EXPECT_TRUE(c().cmdBrowse.enabled() && c().txtSelectedFile.enabled()) << when;
                          EXPECT_FALSE(c().imgPreview.picture().has_value()) << when;
                          EXPECT_FALSE(c().lblFileSizeText.enabled()) << when;
                          EXPECT_EQ(server.requestCount(), before + 1) << "no preview: " << when;
                      })
                .click("CancelButton");
            form->show(vbModal);
            user.finish();

            // The error page is told apart from a debug report by its caption without a path and
            // its empty label. The test for empty comes first, because back() on an empty vector
            // is undefined.
            bool pageShown = !window.shown.empty() && window.shown.back().windowcaption == "HTTP Error" &&
                             window.shown.back().labelCaption.empty();
            EXPECT_EQ(pageShown, k.errorPage) << when;
            if (k.errorPage) {
                EXPECT_EQ(window.shown.back(),
                          (FakeMessageWindow::Shown{replyFormatErrorPage(XmlReply::ImageList, "images/list",
                                                                         "Service unavailable, try later"),
                                                    "HTTP Error", "", 6000, 4000, false}))
                    << when;
            }
            // The error page, where there is one, is taken off the count, and what remains are the
            // debug reports. The page has to be the last window, since it is back() that is
            // compared above.
            std::size_t reports = window.shown.size() - (k.errorPage ? 1 : 0);
            EXPECT_EQ(reports, debugMode ? 1u : 0u) << "one outcome report in debug mode: " << when;
        }
    }
}

TEST_F(FrmImageTest, FailedListRequestsAreReportedInDebugMode)
{
    store.setNumber(Property::DebugMode, 1);
    store.setText(Property::HttpTimeout, "2");
    // The server takes the request and never answers, so it is the limit of 2 seconds that ends
    // it.
    server.replyFor("/images/list", HttpReply::never());
    user.form("frmImage").waitUntil("the list", [&] { return settled(1); }).click("CancelButton");
    form->show(vbModal);
    user.finish();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0],
              (FakeMessageWindow::Shown{"<p>The HTTP request exceeded the maximum time of  2 seconds.</p>",
                                        "HTTP Timeout (images/list)",
                                        "A timeout occurred during an HTTP request.", 8000, 6000, true}));

    // Clearing the windows along with reopening the form makes the size check below count this
    // failure alone.
    reopen();
    window.shown.clear();
    server.replyFor("/images/list", HttpReply::withStatus(404, "Not Found", "<p>gone</p>"));
    // This is request 2, because the one that timed out was counted by the server as well.
    user.form("frmImage").waitUntil("the list", [&] { return settled(2); }).click("CancelButton");
    form->show(vbModal);
    user.finish();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].windowcaption, "HTTP Error (images/list)");
    EXPECT_EQ(window.shown[0].labelCaption, "HTTP Error: /images/list was not found.");
    EXPECT_EQ(window.shown[0].messageToShow, "<p>gone</p>");

    // Nobody listens on the port.
    reopen();
    window.shown.clear();
    store.setText(Property::port, std::to_string(refusedPort()));
    // A refused connection does not reach the server, so the request count cannot show that the
    // attempt is over; the message window does. The windows had to be cleared above, or this wait
    // would end at once.
    user.form("frmImage")
        .waitUntil("the failure", [&] { return !window.shown.empty() && settled(0); })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].windowcaption, "HTTP Error (images/list)");
    // Searching backwards from position 0 tests for a prefix; the error number and text that
    // follow are left open.
    EXPECT_EQ(window.shown[0].labelCaption.rfind("Error Number: ", 0), 0u) << window.shown[0].labelCaption;
    EXPECT_EQ(entries(c().cmbPictureInsert), std::vector<std::string>{"No Images Available"});
}

TEST_F(FrmImageTest, TheUploadAndDeleteTabsFollowTheirPathsAndSwitches)
{
    // A tab needs a path that is not empty and a switch equal to 0. The rows with 1, -1 and 2 show
    // that other values turn it off, while the Insert tab is there in every row.
    struct Case {
        const char* upload;
        int disableUpload;
        const char* remove;
        int disableDelete;
        std::vector<std::string> tabs;
    } cases[] = {
        {"", 0, "", 0, {"Insert"}},
        {"images/upload", 0, "", 0, {"Insert", "Upload"}},
        {"", 0, "images/delete", 0, {"Insert", "Delete"}},
        {"images/upload", 0, "images/delete", 0, {"Insert", "Upload", "Delete"}},
        {"images/upload", 1, "images/delete", 0, {"Insert", "Delete"}},
        {"images/upload", -1, "images/delete", 2, {"Insert"}},
        {"", 1, "images/delete", 1, {"Insert"}},
    };
    for (const Case& k : cases) {
        reopen();
        store.setText(Property::PathToImageUpload, k.upload);
        store.setNumber(Property::DisableUploadImage, k.disableUpload);
        store.setText(Property::PathToImageDelete, k.remove);
        store.setNumber(Property::DisableDeleteImage, k.disableDelete);
        // The tabs are set up while the form loads, so it need not be shown.
        form->load();
        std::vector<std::string> captions;
        for (const auto& tab : c().TabStripImage.tabs()) {
            captions.push_back(tab->caption());
            EXPECT_EQ(tab->key(), tab->caption());
            EXPECT_EQ(tab->tag(), tab->caption());
        }
        EXPECT_EQ(captions, k.tabs) << k.upload << " " << k.disableUpload << " " << k.remove << " "
                                    << k.disableDelete;
        EXPECT_EQ(form->currentTab, "Insert");
        EXPECT_EQ(c().TabStripImage.selectedItem()->key(), "Insert");
    }
}

// The request count shows when a page change applies the chosen image again: 2 at the start, 3 on
// return from Upload to Insert, 4 after the pick, still 4 on going from Insert to Delete, 5 from
// Upload to Delete, and still 5 from Delete to Insert.
TEST_F(FrmImageTest, PagesSwitchWithTheirOwnSteps)
{
    store.setText(Property::PathToImageUpload, "images/upload");
    store.setText(Property::PathToImageDelete, "images/delete");
    put("a.gif", gif(10, 10));
    put("b.gif", gif(20, 20));
    // Joins the names of the visible pages, so two pages shown at once fail the comparison just as
    // a wrong one does.
    auto shownPage = [&] {
        std::string shown;
        for (const Frame* page : {&c().frmSelectImage, &c().frmUploadImage, &c().frmDeleteImage})
            shown += page->visible() ? page->name() : "";
        return shown;
    };
    user.form("frmImage")
        .waitUntil("the list and preview", [&] { return settled(2) && !form->tempFiles.empty(); })
        .clickTab("TabStripImage", "Upload")
        .then("the upload page",
              [&](ModalThing&) {
                  EXPECT_EQ(shownPage(), "frmUploadImage");
                  EXPECT_TRUE(c().frmThumbnail.visible());
                  // The thumbnail frame stays visible on the upload page, so the picture and size
                  // of the image chosen before must be cleared from it.
                  EXPECT_FALSE(c().imgPreview.picture().has_value());
                  EXPECT_EQ(c().lblFileSize.caption(), "");
                  EXPECT_FALSE(c().cmdUploadImage.enabled());
                  EXPECT_FALSE(c().OKbutton.enabled());
                  EXPECT_EQ(form->currentTab, "Upload");
              })
        .clickTab("TabStripImage", "Insert")
        .waitUntil("the insert image again", [&] { return settled(3) && form->tempFiles.size() == 2; })
        .then("the insert page",
              [&](ModalThing&) {
                  EXPECT_EQ(shownPage(), "frmSelectImage");
                  EXPECT_TRUE(c().OKbutton.enabled());
                  EXPECT_TRUE(c().imgPreview.picture().has_value());
              })
        .pick("cmbPictureInsert", 1)
        .waitUntil("the second preview", [&] { return settled(4); })
        .clickTab("TabStripImage", "Delete")
        .then("from Insert the delete page chooses nothing",
              [&](ModalThing&) {
                  EXPECT_EQ(shownPage(), "frmDeleteImage");
                  EXPECT_FALSE(c().OKbutton.enabled());
                  // Insert and Delete share their choice, so the preview in view is already the
                  // right one and nothing is fetched.
                  EXPECT_EQ(server.requestCount(), 4u);
              })
        .clickTab("TabStripImage", "Upload")
        .clickTab("TabStripImage", "Delete")
        .waitUntil("the delete image again", [&] { return settled(5); })
        .then("from Upload the delete page applies its image",
              [&](ModalThing&) {
                  EXPECT_EQ(server.requests().back().path, "/images/b.gif");
                  EXPECT_EQ(c().cmbPictureInsert.listIndex(), 1);
                  // OK is for inserting: it is disabled on the Upload and Delete pages and comes
                  // back on Insert.
                  EXPECT_FALSE(c().OKbutton.enabled());
              })
        .clickTab("TabStripImage", "Insert")
        .then("from Delete the insert page chooses nothing",
              [&](ModalThing&) {
                  EXPECT_EQ(server.requestCount(), 5u);
                  EXPECT_TRUE(c().OKbutton.enabled());
              })
        .click("OKbutton");
    form->show(vbModal);
    user.finish();
    // The image picked before the page changes must still be the chosen one when OK is clicked.
    EXPECT_EQ(form->imgPath, "images/b.gif");
}

TEST_F(FrmImageTest, TheTabStripWaitsAndTheBarsStepWhileTheListLoads)
{
    store.setText(Property::PathToImageDelete, "images/delete");
    put("a.gif", gif(10, 10));
    // The list is taken from the server after put, so that it names a.gif, and is then sent as a
    // reply held back for 300 ms, which leaves time to see the busy state.
    HttpReply slow = HttpReply::ok(server.imageListXml(), "text/xml");
    slow.delayMs = 300;
    server.replyFor("/images/list", slow);
    // A value of 2 or more shows that the bar has stepped and not merely appeared.
    user.form("frmImage")
        .waitUntil("the bars running", [&] { return c().pbInsert.visible() && c().pbInsert.value() >= 2; })
        .then("busy",
              [&](ModalThing&) {
                  // With the strip disabled, the page cannot be changed before the lists are
                  // filled.
                  EXPECT_FALSE(c().TabStripImage.enabled());
                  EXPECT_TRUE(c().pbDelete.visible());
                  EXPECT_EQ(entries(c().cmbPictureInsert), std::vector<std::string>{"Loading...."});
                  EXPECT_FALSE(c().cmdDelete.enabled());
              })
        .waitUntil("all done",
                   [&] { return settled(2) && !c().pbInsert.visible() && !c().pbPreview.visible(); })
        .then("idle",
              [&](ModalThing&) {
                  EXPECT_EQ(c().pbInsert.value(), 0);
                  EXPECT_EQ(c().pbDelete.value(), 0);
                  EXPECT_FALSE(c().pbDelete.visible());
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
}

TEST_F(FrmImageTest, OkTakesTheWholeNumbersOfTheBoxesAndCancelOrTheCloseBoxNothing)
{
    put("a.gif", gif(10, 10));
    // Fractions go down to the next lower whole number and not towards zero: "12.7" gives 12 but
    // "-2.5" gives -3. "1e3" is read as 1000 and "&H10" as hexadecimal, 16. Values stop at the
    // limits of 16 bits, so 40000 gives 32767 and -40000 gives -32768. The alignment "Not Set"
    // comes back as empty text.
    struct Case {
        std::vector<std::string> boxes; // width, height, v space, h space, border
        const char* align;
        std::vector<int> results;
        const char* alignment;
    } cases[] = {
        {{"12.7", "abc", "", " 7 ", "40000"}, "Not Set", {12, 0, 0, 7, 32767}, ""},
        {{"-2.5", "1e3", "&H10", "0", "-40000"}, "Absmiddle", {-3, 1000, 16, 0, -32768}, "Absmiddle"},
    };
    // The order must match Case::boxes and Case::results, which are paired with these names by
    // index.
    const char* boxes[] = {"txtFsWidth", "txtFsHeight", "txtvSpace", "txthSpace", "txtBorder"};
    bool first = true;
    for (const Case& k : cases) {
        auto& step = user.form("frmImage");
        // OK hides the form without unloading it, so the second show uses the list already loaded
        // and there is nothing to wait for.
        if (first)
            step.waitUntil("the list", [&] { return settled(2); });
        first = false;
        for (int i = 0; i < 5; ++i)
            step.type(boxes[i], k.boxes[i]);
        step.pick("cmbAlign", k.align).type("txtAlt", "A picture").click("OKbutton");
        form->show(vbModal);
        EXPECT_EQ((std::vector<int>{form->imgWidth, form->imgHeight, form->imgVspace, form->imgHspace,
                                    form->imgBorder}),
                  k.results);
        EXPECT_EQ(form->imgAlignment, k.alignment);
        EXPECT_EQ(form->imgAltText, "A picture");
        EXPECT_EQ(form->imgPath, "images/a.gif");
    }
    user.finish();

    // A reopened form asks for the list and the first preview again, so the waits go from 2 to 4
    // and then to 6.
    reopen();
    user.form("frmImage")
        .waitUntil("the list", [&] { return settled(4); })
        .type("txtFsWidth", "5")
        .click("CancelButton");
    form->show(vbModal);
    EXPECT_EQ(form->imgPath, "");
    // The 5 typed into the width box must not reach the result field.
    EXPECT_EQ(form->imgWidth, 0);
    EXPECT_TRUE(form->loaded()) << "Cancel only hides the form";

    reopen();
    user.form("frmImage").waitUntil("the list", [&] { return settled(6); }).closeBox();
    form->show(vbModal);
    user.finish();
    // The close box unloads the form, unlike Cancel, and still leaves the result empty.
    EXPECT_FALSE(form->loaded());
    EXPECT_EQ(form->imgPath, "");
}

TEST_F(FrmImageTest, TheSizeBoxesStayDisabledWhileTheSwitchIsSet)
{
    put("a.gif", gif(10, 10));
    // The alt text box is enabled once the image is applied; the two size boxes must not be
    // enabled along with it.
    store.setNumber(Property::DisableEditImageWidthHeight, -1);
    user.form("frmImage")
        .waitUntil("the list", [&] { return settled(2); })
        .then("the size boxes",
              [&](ModalThing&) {
                  EXPECT_TRUE(c().txtAlt.enabled());
                  EXPECT_FALSE(c().txtFsWidth.enabled());
                  EXPECT_FALSE(c().txtFsHeight.enabled());
                  EXPECT_EQ(c().txtFsWidth.text(), "10") << "filled all the same";
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
}

TEST_F(FrmImageTest, APortThatIsNoNumberEndsTheLoadWithOneLogLine)
{
    // The text cannot be turned into a port number, so the load stops before a request is sent and
    // the list keeps its "Loading...." entry. The dialog opens all the same and can be cancelled.
    store.setText(Property::port, "eighty");
    store.setNumber(Property::DebugMode, 1);
    // No wait is scripted, because there is no request whose end could be awaited.
    user.form("frmImage")
        .then("the dialog opened",
              [&](ModalThing&) {
                  EXPECT_EQ(entries(c().cmbPictureInsert), std::vector<std::string>{"Loading...."});
                  EXPECT_EQ(form->currentTab, "Insert");
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_NE(bytesOfAll(host / "state").find("Type mismatch\r\n"), std::string::npos);
}

TEST(SizeText, KilobytesWithTwoDecimalsAndTheHostLanguagesNumberText)
{
    // The bytes are divided by 1024, rounded to two decimals and written with a leading space and
    // no zero before the point: 500 / 1024 = .488 gives .49, 128 / 1024 = .125 gives .12, and 5 /
    // 1024 = .0049 rounds away to 0. Trailing zeros are dropped, so 1536.9 bytes show as 1.5 and
    // not 1.50.
    struct Case {
        double bytes;
        const char* text;
    } cases[] = {{2048, " 2 KB"},     {1536, " 1.5 KB"}, {500, " .49 KB"},      {128, " .12 KB"},
                 {1536.9, " 1.5 KB"}, {0, " 0 KB"},      {1048576, " 1024 KB"}, {5, " 0 KB"}};
    for (const Case& k : cases)
        EXPECT_EQ(sizeText(k.bytes), k.text) << k.bytes;
}

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "FrmImageFixture.h"
#include "control/diagnostics/LogFiles.h"
#include "support/alloc/FailingAllocation.h"

using namespace scriven;
using loopback::HttpReply;

namespace {

const std::string kNoImage = "Please select an image to upload.";
const std::string kNoName = "Please provide a name for the selected image.";
const std::string kNotAPicture = "The selected file is not a GIF or JPEG picture.";
// Prompts are compared as whole strings, so the doubled spaces belong to the expected text. The
// 1000 is the limit set by the size cases below, and it appears without a fraction even where the
// limit is " 1000.9 ".
const std::string kTooLarge =
    "The selected file exceeds the maximum upload size.  Uploaded files must be smaller than 1000  bytes.";
const std::string kConfirm = "Are you sure you wish to delete this image?";

// Takes everything behind "boundary=" to the end of the header, 9 being the length of that text:
// "multipart/form-data; boundary=XY" gives "XY". The boundary must therefore be the last parameter
// and unquoted. Without one the result is an empty string.
std::string boundaryOf(const loopback::HttpRequest& request)
{
    std::string type = request.header("Content-Type");
    std::size_t at = type.find("boundary=");
    return at == std::string::npos ? std::string() : type.substr(at + 9);
}

} // namespace

TEST_F(FrmImageTest, AnUploadSendsNameSizeAndPixelSizeBeforeTheFileAndLoadsTheListAgain)
{
    store.setText(Property::PathToImageUpload, "images/upload");
    put("a.gif", gif(10, 10));
    const std::string local = host / "logo.jpg";
    const std::string bytes = jpegOfSize(640, 480, 24576);
    writeFileBytes(local, bytes);
    std::vector<std::string> prompts;

    user.form("frmImage")
        .waitUntil("the list", [&] { return settled(2); })
        .clickTab("TabStripImage", "Upload")
        .click("cmdBrowse")
        .then("the local picture as the thumbnail",
              [&](ModalThing&) {
                  EXPECT_EQ(c().txtSelectedFile.text(), local);
                  ASSERT_TRUE(c().imgPreview.picture().has_value());
                  EXPECT_EQ(c().imgPreview.width(), 2295);
                  EXPECT_EQ(c().imgPreview.height(), 1721);
                  EXPECT_EQ(c().lblFileSize.caption(), " 24 KB");
                  EXPECT_FALSE(c().cmdUploadImage.enabled()) << "no name yet";
              })
        .click("cmdBrowse")
        .then("a cancelled choice changes nothing",
              [&](ModalThing&) {
                  EXPECT_EQ(c().txtSelectedFile.text(), local);
                  EXPECT_TRUE(c().imgPreview.picture().has_value());
              })
        .type("txtImageName", "Logo")
        .then("ready", [&](ModalThing&) { EXPECT_TRUE(c().cmdUploadImage.enabled()); })
        .click("cmdUploadImage")
        .then("the boxes empty at once",
              [&](ModalThing&) {
                  EXPECT_EQ(c().txtSelectedFile.text(), "");
                  EXPECT_EQ(c().txtImageName.text(), "");
              })
        .waitUntil("the upload and the new list", [&] { return settled(4); })
        .then("the new list",
              [&](ModalThing&) {
                  EXPECT_EQ(entries(c().cmbPictureInsert), (std::vector<std::string>{"Logo", "a"}));
                  EXPECT_FALSE(c().imgPreview.picture().has_value());
                  EXPECT_EQ(server.requestCount(), 4u) << "the Upload page keeps its thumbnail: no preview";
                  EXPECT_TRUE(c().cmdUploadImage.enabled()) << "enabled although both boxes are empty";
              })
        .click("cmdUploadImage")
        .click("CancelButton");
    user.chooseFile(local, "Choose File");
    user.cancelFileDialog("Choose File");
    answerMessageBox(prompts, vbOK);
    form->show(vbModal);
    user.finish();
    EXPECT_EQ(prompts, std::vector<std::string>{kNoImage});
    EXPECT_EQ(c().CommonDialog1.filter(), "Image Files (*.jpg;*.gif)|*.jpg;*.jpeg;*.gif;");
    EXPECT_EQ(c().CommonDialog1.flags(), 4);

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    const auto& upload = requests[2];
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.target, "/images/upload?svContentID=7");
    EXPECT_EQ(upload.header("Cookie"), "session=s1");
    auto parts = loopback::parseMultipart(upload.body, boundaryOf(upload));
    ASSERT_EQ(parts.size(), 5u);
    std::vector<std::string> names, values;
    for (std::size_t i = 0; i < 4; ++i) {
        names.push_back(parts[i].name);
        values.push_back(parts[i].bytes);
        EXPECT_EQ(parts[i].fileName, "");
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"svImageName", "svImageSize", "svImageWidth", "svImageHeight"}));
    EXPECT_EQ(values, (std::vector<std::string>{"Logo", " 24576", " 640", " 480"}));
    EXPECT_EQ(parts[4].name, "svImageFile");
    EXPECT_EQ(parts[4].fileName, local);
    EXPECT_EQ(parts[4].contentType, "image/jpg");
    EXPECT_EQ(parts[4].bytes, bytes);
    EXPECT_EQ(requests[3].path, "/images/list");

    // The same pieces as bytes, in this order on the wire.
    std::size_t at = 0;
    for (const std::string& piece : {std::string("name=\"svImageName\"\r\n\r\nLogo\r\n"),
                                     std::string("name=\"svImageSize\"\r\n\r\n 24576\r\n"),
                                     std::string("name=\"svImageWidth\"\r\n\r\n 640\r\n"),
                                     std::string("name=\"svImageHeight\"\r\n\r\n 480\r\n"),
                                     "Content-Disposition: form-data; name=\"svImageFile\"; filename=\"" +
                                         local + "\"\r\nContent-Type: image/jpg\r\n\r\n" + bytes + "\r\n"}) {
        std::size_t found = upload.body.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece.substr(0, 40);
        at = found + piece.size();
    }
}

TEST_F(FrmImageTest, AnUploadIsRefusedWithTheFirstMessageThatAppliesAndBothBoxesEmptyAfterEachTry)
{
    store.setText(Property::PathToImageUpload, "images/upload");
    store.setNumber(Property::DebugMode, 1);
    const std::string thousand = host / "thousand.gif";
    const std::string over = host / "over.gif";
    const std::string empty = host / "empty.gif";
    const std::string notes = host / "notes.gif";
    writeFileBytes(thousand, gif(10, 10, 1000));
    writeFileBytes(over, gif(10, 10, 1001));
    writeFileBytes(empty, "");
    writeFileBytes(notes, std::string(300, 'n'));
    const std::string big = host / "big.gif";
    writeFileBytes(big, gif(10, 10, 2 << 20));
    std::filesystem::create_directories(host / "folder");

    struct Case {
        std::string path;
        std::string name;
        std::string limit;
        std::string refusal; // "" when sent
        bool noMemory = false; // no room to read the picture
    } cases[] = {
        {"", "Logo", "", kNoImage},
        {host / "missing.gif", "Logo", "", kNoImage},
        {host / "folder", "Logo", "", kNoImage},
        {empty, "Logo", "", kNoImage},
        {"  " + thousand + " ", "   ", "", kNoName},
        {thousand, "Thousand", "1000", ""},
        {over, "Over", "1000", kTooLarge},
        {over, "Over", " 1000.9 ", kTooLarge},
        {over, "Over", "1000 bytes", ""}, // a limit that is no number sets none
        {over, "Over", "", ""},
        {notes, "Notes", "", kNotAPicture},
        {big, "Big", "", kNotAPicture, true},
    };
    std::vector<std::string> prompts;
    std::vector<std::string> expectedPrompts;
    std::size_t requests = 1;
    auto& step = user.form("frmImage").waitUntil("the list", [&] { return settled(1); });
    step.clickTab("TabStripImage", "Upload");
    for (const Case& k : cases) {
        if (!k.refusal.empty()) {
            answerMessageBox(prompts, vbOK);
            expectedPrompts.push_back(k.refusal);
        }
        step.then("upload " + k.path + " as " + k.name, [&, k, expected = expectedPrompts](ModalThing&) {
            std::size_t sent = server.uploads().size();
            store.setText(Property::MaxUploadSize, k.limit);
            c().txtSelectedFile.setText(k.path);
            c().txtImageName.setText(k.name);
            if (k.noMemory) {
                auto failing = FailingAllocation::ofAtLeast(1 << 20);
                c().cmdUploadImage.Click();
                EXPECT_TRUE(FailingAllocation::failed());
            } else {
                c().cmdUploadImage.Click();
            }
            EXPECT_EQ(prompts, expected) << k.path;
            EXPECT_EQ(c().txtSelectedFile.text(), "") << k.path;
            EXPECT_EQ(c().txtImageName.text(), "") << k.path;
            EXPECT_FALSE(c().cmdUploadImage.enabled()) << k.path;
            if (k.refusal.empty())
                return;
            EXPECT_EQ(server.uploads().size(), sent) << "nothing sent for " << k.path;
        });
        if (k.refusal.empty()) {
            requests += 2; // the upload and the new list
            step.waitUntil("the upload of " + k.path, [&, requests] { return settled(requests); });
        }
    }
    // A port that is no number ends the upload, not the dialog.
    step.then("upload with a bad port", [&](ModalThing&) {
        store.setText(Property::port, "eighty");
        c().txtSelectedFile.setText(thousand);
        c().txtImageName.setText("Thousand");
        c().cmdUploadImage.Click();
        EXPECT_FALSE(form->uploading);
        EXPECT_EQ(c().txtSelectedFile.text(), "");
    });
    step.click("CancelButton");
    form->show(vbModal);
    user.finish();

    EXPECT_EQ(server.requestCount(), requests);
    ASSERT_EQ(server.uploads().size(), 3u);
    auto sizeOf = [](const loopback::UploadedImage& u) { return u.parts.at(1).bytes; };
    EXPECT_EQ(sizeOf(server.uploads()[0]), " 1000");
    EXPECT_EQ(sizeOf(server.uploads()[1]), " 1001");
    EXPECT_NE(bytesOfAll(host / "state").find("Error in cmdUploadImage_Click\r\n 13\r\nType mismatch\r\n"),
              std::string::npos);
}

// A status of 500 shows the server's reply in the message window, leaves the list as it was and
// enables the controls again. No new list is requested, so the count stays at 5: list, preview,
// upload, preview on the Delete page, delete.
TEST_F(FrmImageTest, AFailedUploadOrDeleteIsOnlyReported)
{
    store.setText(Property::PathToImageUpload, "images/upload");
    store.setText(Property::PathToImageDelete, "images/delete");
    store.setNumber(Property::DebugMode, 1);
    put("a.gif", gif(10, 10));
    const std::string local = host / "logo.gif";
    writeFileBytes(local, gif(32, 16));
    // Slow answers, so that the busy pages can be seen.
    HttpReply full = HttpReply::withStatus(500, "Internal Server Error", "<p>full</p>");
    full.delayMs = 300;
    server.replyFor("/images/upload", full);
    HttpReply locked = HttpReply::withStatus(500, "Internal Server Error", "<p>locked</p>");
    locked.delayMs = 300;
    server.replyFor("/images/delete", locked);
    std::vector<std::string> prompts;

    user.form("frmImage")
        .waitUntil("the list", [&] { return settled(2); })
        .clickTab("TabStripImage", "Upload")
        .type("txtSelectedFile", local)
        .type("txtImageName", "Logo")
        .click("cmdUploadImage")
        .waitUntil("the upload running", [&] { return c().pbUpload.visible(); })
        .then("uploading",
              [&](ModalThing&) {
                  EXPECT_TRUE(form->uploading);
                  EXPECT_FALSE(c().TabStripImage.enabled());
                  // The list type is written out because pointers to different control classes
                  // would give the compiler no common type to deduce.
                  for (const Control* control : std::initializer_list<const Control*>{
                           &c().txtSelectedFile, &c().cmdBrowse, &c().txtImageName, &c().cmdUploadImage})
                      EXPECT_FALSE(control->enabled()) << control->name();
              })
        .waitUntil("the failed upload", [&] { return settled(3); })
        .then("the list stays",
              [&](ModalThing&) {
                  EXPECT_EQ(entries(c().cmbPictureInsert), std::vector<std::string>{"a"});
                  EXPECT_TRUE(c().cmdBrowse.enabled() && c().txtImageName.enabled());
                  // The title carries the path as the property holds it, without the query; the
                  // caption is the status line and the message the reply's body.
                  EXPECT_EQ(window.shown.back().windowcaption, "HTTP Error (images/upload)");
                  EXPECT_EQ(window.shown.back().labelCaption,
                            "HTTP Error: HTTP/1.1 500 Internal Server Error");
                  EXPECT_EQ(window.shown.back().messageToShow, "<p>full</p>");
              })
        .clickTab("TabStripImage", "Delete")
        .waitUntil("the preview", [&] { return settled(4); })
        .click("cmdDelete")
        .waitUntil("the delete running", [&] { return c().pbDelete.visible(); })
        .then("deleting",
              [&](ModalThing&) {
                  EXPECT_TRUE(form->deleting);
                  EXPECT_FALSE(c().TabStripImage.enabled());
              })
        .waitUntil("the failed delete", [&] { return settled(5) && !c().pbDelete.visible(); })
        .then("the list stays",
              [&](ModalThing&) {
                  EXPECT_EQ(server.requestCount(), 5u);
                  EXPECT_EQ(window.shown.back().windowcaption, "HTTP Error (images/delete)");
                  EXPECT_EQ(window.shown.back().messageToShow, "<p>locked</p>");
                  EXPECT_TRUE(c().cmdDelete.enabled());
              })
        .click("CancelButton");
    answerMessageBox(prompts, vbOK, "Delete Image");
    form->show(vbModal);
    user.finish();
    // The canned replies take the place of the server's own upload and delete handling, so no
    // upload is recorded and a.gif is still on disk.
    EXPECT_TRUE(server.uploads().empty());
    EXPECT_TRUE(std::filesystem::exists(root / "images/a.gif"));
}

// Clicks Delete three times: the first is cancelled at the prompt, the second is carried out, the
// third fails on a bad port.
TEST_F(FrmImageTest, DeleteSendsEveryElementOfTheImageAfterTheConfirmation)
{
    store.setText(Property::PathToImageDelete, "images/delete");
    put("logo.gif", gif(8, 8));
    // The delete must send back all six child elements of the first image, by name and in this
    // order. The values come from this list, so 99 returns as svImageSize=99.
    serveList("<svImageList><svImage><svImageName>Logo</svImageName><svImageID>17</svImageID>"
              "<svImageSize>99</svImageSize><svImageWidth>8</svImageWidth><svImageHeight>8</svImageHeight>"
              "<svImagePath>images/logo.gif</svImagePath></svImage>"
              "<svImage><svImageName>Other</svImageName><svImagePath>images/other.gif</svImagePath></svImage>"
              "</svImageList>");
    std::vector<std::string> prompts;
    user.form("frmImage")
        .waitUntil("the list", [&] { return settled(2); })
        .clickTab("TabStripImage", "Delete")
        .click("cmdDelete")
        .then("Cancel sends nothing", [&](ModalThing&) { EXPECT_EQ(server.requestCount(), 2u); })
        .click("cmdDelete")
        .waitUntil("the delete, the new list and its preview", [&] { return settled(5); })
        .then("the list was loaded again",
              [&](ModalThing&) {
                  // Index 3 is the new list, after the first list, its preview and the delete; the
                  // new preview is the fifth request.
                  EXPECT_EQ(server.requests()[3].path, "/images/list");
                  EXPECT_TRUE(c().cmdDelete.enabled());
                  // Changing the port while the dialog is open takes effect because the next
                  // request reads the property again.
                  store.setText(Property::port, "eighty");
              })
        .click("cmdDelete")
        .then("a port that is no number ends the delete, not the dialog",
              [&](ModalThing&) { EXPECT_EQ(server.requestCount(), 5u); })
        .click("CancelButton");
    // One answer per click, in click order. The third prompt still appears, as the confirmation
    // comes before the bad port stops the delete.
    answerMessageBox(prompts, vbCancel, "Delete Image");
    answerMessageBox(prompts, vbOK, "Delete Image");
    answerMessageBox(prompts, vbOK, "Delete Image");
    form->show(vbModal);
    user.finish();

    EXPECT_EQ(prompts, (std::vector<std::string>{kConfirm, kConfirm, kConfirm}));
    auto remove = server.requests().at(2);
    EXPECT_EQ(remove.method, "POST");
    EXPECT_EQ(remove.target, "/images/delete?svContentID=7");
    EXPECT_EQ(remove.header("Cookie"), "session=s1");
    // Values are URL-encoded, so the slash in images/logo.gif travels as %2F.
    EXPECT_EQ(remove.body, "svImageName=Logo&svImageID=17&svImageSize=99&svImageWidth=8&svImageHeight=8"
                           "&svImagePath=images%2Flogo.gif");
    EXPECT_EQ(server.deletedImages(), std::vector<std::string>{"logo.gif"});
}

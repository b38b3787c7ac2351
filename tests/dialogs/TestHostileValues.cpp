/*
 * Gives the image dialog names and paths that hold quotes, control characters and text shaped like
 * headers, then checks the bytes that a loopback server received. One test uploads a file, the
 * other previews an image from a served list. Each queues its script, shows the form modally and
 * reads server.requests() afterwards; the counts passed to settled() match the number of requests
 * expected by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FrmImageFixture.h"
#include "support/ControlCharacters.h"

using namespace scriven;
using loopback::HttpReply;
using loopback::HttpRequest;

namespace {

// The header lines of each part as they arrived (between its boundary line and its empty line): each holds
// no control character, and they are the headers named.
void expectCleanPartHeads(const HttpRequest &upload, const std::vector<std::vector<std::string>> &headerNames)
{
    std::string type = upload.header("Content-Type");
    // The 9 is the length of "boundary=". In the body each boundary is preceded by two more
    // dashes.
    std::string delimiter = "--" + type.substr(type.find("boundary=") + 9);
    std::vector<std::vector<std::string>> found;
    // Requiring a line end after the delimiter leaves out the closing one, which is followed by
    // two dashes, so only real parts are visited.
    for (std::size_t at = upload.body.find(delimiter + "\r\n"); at != std::string::npos;
         at = upload.body.find(delimiter + "\r\n", at + 1)) {
        std::size_t start = at + delimiter.size() + 2;
        std::size_t end = upload.body.find("\r\n\r\n", start);
        ASSERT_NE(end, std::string::npos);
        std::vector<std::string> names;
        // end is where the last header line stops, so that line is still read and the next
        // position, end + 2, ends the loop. With one 10-character header at 50, end and lineEnd
        // are both 60 and line becomes 62.
        for (std::size_t line = start; line < end + 2;) {
            std::size_t lineEnd = upload.body.find("\r\n", line);
            std::string_view text = std::string_view(upload.body).substr(line, lineEnd - line);
            EXPECT_FALSE(holdsControlCharacter(text)) << text;
            // A line without a colon is kept whole, since find() then gives npos, so a stray line
            // shows up in the comparison below.
            names.emplace_back(text.substr(0, text.find(':')));
            line = lineEnd + 2;
        }
        found.push_back(names);
    }
    // The nested lists must match exactly, so one part or header too many fails as surely as a
    // missing one.
    EXPECT_EQ(found, headerNames);
}

} // namespace

TEST_F(FrmImageTest, AnUploadsFileAndImageNamesCannotBreakTheRequest)
{
    store.setText(Property::PathToImageUpload, "images/upload");
    put("a.gif", gif(10, 10));
    // A name a downloaded file can have on this system.
    const std::string local = host / "say \"hi\"\r\nContent-Type: html\r\n\r\n\t\x1b\x7f.gif";
    const std::string bytes = gif(20, 10, 300);
    writeFileBytes(local, bytes);
    // The image name contains a complete part head and an empty line. If it were written among the
    // headers, the body would show an additional svImageFile part.
    const std::string name = "Logo\r\nContent-Disposition: form-data; name=\"svImageFile\"\r\n\r\nx";

    user.form("frmImage")
        .waitUntil("the list", [&] { return settled(2); })
        .clickTab("TabStripImage", "Upload")
        .click("cmdBrowse")
        .then("the name", [&](ModalThing &) { c().txtImageName.setText(name); })
        .click("cmdUploadImage")
        .waitUntil("the upload and the new list", [&] { return settled(4); })
        .click("CancelButton");
    // The answer to the file chooser must be ready before the form is shown, because the Browse
    // click opens the chooser during show().
    user.chooseFile(local, "Choose File");
    form->show(vbModal);
    user.finish();

    std::vector<HttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // Two requests come before the upload and the reloaded list comes after it, so the POST is the
    // third of four.
    const HttpRequest &upload = requests[2];
    ASSERT_EQ(upload.method, "POST");
    expectCleanPartHeads(upload, {{"Content-Disposition"},
                                  {"Content-Disposition"},
                                  {"Content-Disposition"},
                                  {"Content-Disposition"},
                                  {"Content-Disposition", "Content-Type"}});
    std::string type = upload.header("Content-Type");
    auto parts = loopback::parseMultipart(upload.body, type.substr(type.find("boundary=") + 9));
    ASSERT_EQ(parts.size(), 5u);
    // A text field's value is the content of its part: it arrives whole.
    EXPECT_EQ(parts[0].name, "svImageName");
    EXPECT_EQ(parts[0].bytes, name);
    EXPECT_EQ(parts[4].name, "svImageFile");
    // In a header the quote and the control characters are percent-encoded: " becomes %22, CR %0D,
    // LF %0A, tab %09. Blanks and colons stay, and the full path is sent.
    EXPECT_EQ(parts[4].fileName, (host / "say %22hi%22%0D%0AContent-Type: html%0D%0A%0D%0A%09%1B%7F.gif"));
    EXPECT_EQ(parts[4].contentType, "image/gif");
    EXPECT_EQ(parts[4].bytes, bytes);
}

TEST_F(FrmImageTest, ImagePathsFromTheServerStayOnTheRequestLineAndPreviewsNeverFollowAPlantedLink)
{
    // The list reader makes line breaks blanks; the other control characters come through as they are.
    serveList(
        "<?xml version=\"1.0\"?>\n<svImageList><svImage><svImageName>Odd</svImageName>"
        "<svImagePath>images/a\r\nX-Injected: 1\x01\x1b\x7f.gif</svImagePath></svImage></svImageList>\n");
    const std::string picture = gif(30, 15);
    // The line break in the path has become one blank, sent as %20; the bytes 01, 1B and 7F are
    // percent-encoded and the colon is left alone.
    server.replyFor("/images/a%20X-Injected:%201%01%1B%7F.gif", HttpReply::ok(picture, "image/gif"));
    // Links at every name the old naming could draw, and at the folder's own name.
    const std::string victim = host / "victim";
    writeFileBytes(victim, "kept");
    for (int n = 1; n <= 999; ++n)
        std::filesystem::create_symlink(victim, host / ("temp/sv" + std::to_string(n)));

    std::string previewFile;
    user.form("frmImage")
        .waitUntil("the preview", [&] { return settled(2) && form->tempFiles.size() == 1; })
        .then("see it",
              [&](ModalThing &) {
                  // The name is copied now because the file is looked for again after the form has
                  // closed.
                  previewFile = form->tempFiles.back();
                  EXPECT_TRUE(c().imgPreview.picture().has_value());
                  EXPECT_FALSE(std::filesystem::is_symlink(previewFile));
                  EXPECT_EQ(readFileBytes(previewFile), picture);
              })
        .click("CancelButton");
    form->show(vbModal);
    user.finish();
    closeForm();

    std::vector<HttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/images/a%20X-Injected:%201%01%1B%7F.gif");
    // The header-like text has stayed inside the path, so the server saw no such header.
    EXPECT_EQ(requests[1].header("X-Injected"), "");
    EXPECT_FALSE(holdsControlCharacter(requests[1].raw.substr(0, requests[1].raw.find("\r\n"))));

    // Had the preview been written through one of the links, this file would now hold the picture.
    EXPECT_EQ(readFileBytes(victim), "kept");
    EXPECT_FALSE(std::filesystem::exists(previewFile));
    std::size_t left = 0;
    for (const auto &entry : std::filesystem::directory_iterator(host / "temp")) {
        // symlink_status() describes the link itself; status() would follow it and report the
        // regular file behind it.
        EXPECT_TRUE(std::filesystem::is_symlink(entry.symlink_status())) << entry.path();
        ++left;
    }
    EXPECT_EQ(left, 999u) << "the unload deleted only its own file";
}

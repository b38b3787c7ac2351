/*
 * Checks the page that reports a badly formatted server reply, first as a string for four reply
 * kinds, then as handed to a message window. The second test takes its expected page from
 * replyFormatErrorPage, so the wording itself is pinned by the first test alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/diagnostics/FakeMessageWindow.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"

namespace scriven {
namespace {

TEST(ReplyFormatErrorPage, EachReplyNamesWhatWasReadAndShowsTheReplyAsText)
{
    const std::string reply = " <error>1 &amp; <b>2</b></error> ";
    // The outer blanks are gone and the angle brackets are escaped, yet "&amp;" stays as it is:
    // escaping it again would give "&amp;amp;".
    const std::string shown = "&lt;error&gt;1 &amp; &lt;b&gt;2&lt;/b&gt;&lt;/error&gt;";
    struct Case {
        XmlReply reply;
        const char* path;
        std::string page;
    };
    // The comparison is exact, so the double blank in "The  save to server" is part of the
    // expected text.
    const Case cases[] = {
        {XmlReply::SaveToServer, "/save.asp",
         "<p>There was an error parsing the save to server results from /save.asp:</p><p>Error: The save to "
         "server results were not properly formatted. The  save to server results are output below:</p><hr>" +
             shown},
        {XmlReply::ImageList, "/images.xml",
         "<p>There was an error parsing the image list from /images.xml:</p><p>Error: The image list was not "
         "properly formatted. The image list is output below:</p><hr>" +
             shown},
        {XmlReply::LinkList, "/links.xml",
         "<p>There was an error parsing the link list from /links.xml:</p><p>Error: The link list was not "
         "properly formatted. The link list is output below:</p><hr>" +
             shown},
        {XmlReply::EmailLinkList, "/mail.xml",
         "<p>There was an error parsing the email link list from /mail.xml:</p><p>Error: The email link list "
         "was not properly formatted. The email link list is output below:</p><hr>" +
             shown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replyFormatErrorPage(c.reply, c.path, reply), c.page) << c.path;
}

TEST(ReplyFormatErrorPage, IsShownPlainWithoutLabel)
{
    // The window is built on this thread object, so it must be declared first and is destroyed
    // last.
    UiThread ui(ClockKind::Virtual);
    FakeMessageWindow window(ui);
    showReplyFormatError(window, XmlReply::ImageList, "/images.xml", "<x/>");
    ASSERT_EQ(window.shown.size(), 1u);
    std::string page = replyFormatErrorPage(XmlReply::ImageList, "/images.xml", "<x/>");
    EXPECT_EQ(window.shown[0], (FakeMessageWindow::Shown{page, "HTTP Error", "", 6000, 4000, false}));
}

} // namespace
} // namespace scriven

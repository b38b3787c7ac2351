#include "control/diagnostics/ReplyFormatErrorPage.h"

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

struct PageTexts {
    std::string_view opening;
    std::string_view closing;
};

PageTexts textsFor(XmlReply reply)
{
    switch (reply) {
    case XmlReply::SaveToServer:
        return {"<p>There was an error parsing the save to server results from ",
                ":</p><p>Error: The save to server results were not properly formatted. The  save to server "
                "results are output below:</p><hr>"};
    case XmlReply::ImageList:
        return {"<p>There was an error parsing the image list from ",
                ":</p><p>Error: The image list was not properly formatted. The image list is output "
                "below:</p><hr>"};
    case XmlReply::LinkList:
        return {"<p>There was an error parsing the link list from ",
                ":</p><p>Error: The link list was not properly formatted. The link list is output "
                "below:</p><hr>"};
    case XmlReply::EmailLinkList:
        break;
    }
    return {"<p>There was an error parsing the email link list from ",
            ":</p><p>Error: The email link list was not properly formatted. The email link list is output "
            "below:</p><hr>"};
}

} // namespace

std::string replyFormatErrorPage(XmlReply reply, std::string_view path, std::string_view cleanedReply)
{
    PageTexts texts = textsFor(reply);
    std::string shown = replaceAll(replaceAll(cleanedReply, "<", "&lt;"), ">", "&gt;");
    std::string page(texts.opening);
    page += path;
    page += texts.closing;
    page += trim(shown);
    return page;
}

void showReplyFormatError(MessageWindow& window, XmlReply reply, std::string_view path,
                          std::string_view cleanedReply)
{
    window.showMessage(replyFormatErrorPage(reply, path, cleanedReply), "HTTP Error", "", 6000, 4000, false);
}

} // namespace scriven

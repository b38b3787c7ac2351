#pragma once

#include <string>
#include <string_view>

#include "control/diagnostics/MessageWindow.h"

namespace scriven {

// The replies that must be XML.
enum class XmlReply { SaveToServer, ImageList, LinkList, EmailLinkList };

// The page shown when such a reply cannot be read: what was being read and from which path, a rule, and the
// reply as the XML reader was given it (after `cleanWhitespace`) with its angle brackets written as
// character entities, trimmed.
std::string replyFormatErrorPage(XmlReply reply, std::string_view path, std::string_view cleanedReply);

// Shows that page in the message window, whatever the debug mode.
void showReplyFormatError(MessageWindow& window, XmlReply reply, std::string_view path,
                          std::string_view cleanedReply);

} // namespace scriven

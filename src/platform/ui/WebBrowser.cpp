#include "platform/ui/WebBrowser.h"

namespace scriven {

namespace {
struct DocumentMakerSlot {
    WebBrowser::DocumentMaker maker;
};
} // namespace

void WebBrowser::setDocumentMaker(UiThread& thread, DocumentMaker maker)
{
    thread.state<DocumentMakerSlot>().maker = std::move(maker);
}

WebBrowser::WebBrowser(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
}

void WebBrowser::navigate(std::string url)
{
    const auto& maker = thread().state<DocumentMakerSlot>().maker;
    document_ = maker ? maker(url) : std::any{};
    history_.push_back(url);
    location_ = std::move(url);
}

} // namespace scriven

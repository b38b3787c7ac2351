#include "Container.h"

#include "platform/runtime/Text.h"
#include "platform/system/HostFolders.h"
#include "platform/ui/Screen.h"

namespace scriven {

namespace {

// The extent the control takes when the page gives none, as a browser gives an OBJECT element.
constexpr int defaultWidthPixels = 300;
constexpr int defaultHeightPixels = 150;
// The screen a share of the page's size is taken of.
constexpr int screenWidthPixels = 1024;
constexpr int screenHeightPixels = 768;

} // namespace

int pageLengthInTwips(std::string_view written, int screenTwips, int twipsPerPixel)
{
    std::string text(trim(written));
    bool share = !text.empty() && text.back() == '%';
    if (share)
        text.pop_back();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
        return 0;
    long number = std::stol(text);
    if (share)
        return static_cast<int>(static_cast<long long>(screenTwips) * number / 100);
    return static_cast<int>(number * twipsPerPixel);
}

Container::Folders::Folders(UiThread& ui, const std::optional<std::string>& home)
{
    if (!home)
        return;
    HostFolders folders(*home + "/state", *home + "/config", *home + "/tmp");
    makeFolders(folders.state);
    makeFolders(folders.config);
    makeFolders(folders.temp);
    ui.state<HostFolders>() = folders;
}

Container::Container(const std::optional<std::string>& home)
    : folders_(ui_, home), control_(ui_), site_(control_)
{
}

void Container::open(const ObjectElement& page)
{
    int width = pageLengthInTwips(page.width, screenWidthPixels * Screen::twipsPerPixelX(), Screen::twipsPerPixelX());
    int height =
        pageLengthInTwips(page.height, screenHeightPixels * Screen::twipsPerPixelY(), Screen::twipsPerPixelY());
    site_.setWidth(width > 0 ? width : defaultWidthPixels * Screen::twipsPerPixelX());
    site_.setHeight(height > 0 ? height : defaultHeightPixels * Screen::twipsPerPixelY());
    site_.create();
    PropertyBag bag = page.propertyBag();
    site_.readProperties(bag);
    site_.show();
}

void Container::close()
{
    if (site_.shown())
        site_.hide();
}

} // namespace scriven

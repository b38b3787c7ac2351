// The image dialog's and the link dialog's handling of the lists the server sends, on any reply, as it
// arrives at a loaded dialog. A reply the XML reader cannot read shows the error page and lists nothing
// (the image lists say "No Images Available"); a readable one lists the text of each entry's first child in
// order, in both image lists, the first one chosen, or "No Images Available" when it has none. Choosing an
// image selects the same entry in the other list and applies its elements in order up to the first whose
// number does not convert. The link list selects an entry whose address ends the dialog's address, or
// else shows that address as typed. Nothing is left loading.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "control/diagnostics/MessageWindow.h"
#include "control/html/CleanWhitespace.h"
#include "dialogs/FrmImage.h"
#include "dialogs/frmLink.h"
#include "net/SimpleDOMParser.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/UiThread.h"
#include "platform/system/HostFolders.h"
#include "properties/PropertyStore.h"

namespace {

using namespace scriven;
using scriven::fuzz::check;

// A window that records the captions it is asked to show and closes at once.
class RecordingWindow : public MessageWindow {
public:
    bool isShowing() const override { return false; }
    void showMessage(const std::string&, const std::string& windowcaption, const std::string&, std::int16_t,
                     std::int16_t, bool) override
    {
        captions.push_back(windowcaption);
    }
    std::vector<std::string> captions;
};

// A loopback port bound and never listened on: every request the dialogs make is refused at once.
int refusedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    check(fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    socklen_t length = sizeof address;
    check(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    return ntohs(address.sin_port);
}

struct Dialogs {
    fuzz::ScratchFolder scratch;
    UiThread ui{ClockKind::Virtual};
    RecordingWindow window;

    Dialogs()
    {
        ui.state<HostFolders>() =
            HostFolders(scratch.path() / "state", scratch.path() / "config", scratch.path() / "tmp");
        PropertyStore& store = ui.state<PropertyStore>();
        store.setText(Property::domain, "127.0.0.1");
        store.setText(Property::port, std::to_string(refusedPort()));
        store.setText(Property::documentRoot, "/");
        store.setText(Property::PathToImageList, "images/list");
        store.setText(Property::PathToLinkList, "links/list");
        store.setText(Property::PathToEmailLinkList, "links/email");
    }
};

// What the dialogs read: the reply with its white space cleaned, through the XML reader.
SimpleElementRef parsed(std::string_view reply)
{
    std::string given(reply);
    return SimpleDOMParser([](std::string_view) {}).Parse(cleanWhitespace(given));
}

std::string childText(const SimpleElement& entry, int index)
{
    SimpleElementRef child = entry.ChildElements().Item(static_cast<std::int16_t>(index));
    return child ? child->Text.str() : std::string();
}

std::vector<std::string> entries(const ComboBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.listCount(); ++i)
        out.push_back(list.list(i));
    return out;
}

std::vector<std::string> firstChildTexts(const SimpleElementRef& root)
{
    std::vector<std::string> out;
    for (int i = 0; root && i < std::min(root->ChildElements().Count(), 32767); ++i)
        out.push_back(childText(*root->ChildElements().Item(static_cast<std::int16_t>(i)), 0));
    return out;
}

// The alt text an image's elements leave: the last name before the first size or height that is no number.
std::optional<std::string> appliedAlt(const SimpleElement& image)
{
    std::optional<std::string> alt;
    for (int i = 0; i < image.ChildElements().Count(); ++i) {
        SimpleElementRef element = image.ChildElements().Item(static_cast<std::int16_t>(i));
        const std::string text = element->Text.str();
        if (element->name == "svImageName")
            alt = text;
        else if ((element->name == "svImageSize" || (element->name == "svImageHeight" && !text.empty())) &&
                 !parseNumber(text))
            break;
    }
    return alt;
}

void checkImageDialog(Dialogs& d, std::string_view reply, std::uint8_t choices)
{
    auto form = std::make_unique<frmImage>(d.ui, d.window);
    form->load();
    d.ui.loop().doEvents();
    frmImageControls& c = form->controls();
    d.window.captions.clear();
    c.ctlHttpList.complete(std::string(reply));

    SimpleElementRef root = parsed(reply);
    std::vector<std::string> names = firstChildTexts(root);
    check(root || d.window.captions == std::vector<std::string>{"HTTP Error"});
    if (names.empty()) {
        check(entries(c.cmbPictureInsert) == std::vector<std::string>{"No Images Available"});
        check(entries(c.cmbPictureDelete) == std::vector<std::string>{"No Images Available"});
    } else {
        check(entries(c.cmbPictureInsert) == names && entries(c.cmbPictureDelete) == names);
        check(c.cmbPictureInsert.listIndex() == 0 && c.cmbPictureDelete.listIndex() == 0);
        // Images chosen where the input says, in either list.
        for (int n = 0; n < 3; ++n, choices >>= 2) {
            int index = static_cast<int>((choices & 3) % names.size());
            ComboBox& picked = n % 2 ? c.cmbPictureDelete : c.cmbPictureInsert;
            ComboBox& other = n % 2 ? c.cmbPictureInsert : c.cmbPictureDelete;
            bool changes = picked.listIndex() != index;
            c.txtAlt.setText("\x01");
            picked.setListIndex(index);
            check(other.listIndex() == index);
            if (changes) {
                std::optional<std::string> alt =
                    appliedAlt(*root->ChildElements().Item(static_cast<std::int16_t>(index)));
                check(c.txtAlt.text() == alt.value_or("\x01"));
            }
            d.ui.loop().doEvents();
        }
    }
    check(!form->loadingList);
    form->unload();
    d.ui.loop().doEvents();
}

void checkLinkDialog(Dialogs& d, std::string_view reply, std::string_view address)
{
    frmLink dialog(d.ui, d.window);
    dialog.linkAddress = "http://h/" + std::string(address);
    dialog.load();
    d.ui.loop().doEvents();
    frmLinkControls& c = dialog.controls();
    d.window.captions.clear();
    c.ctlHttpLinks.complete(std::string(reply));

    SimpleElementRef root = parsed(reply);
    std::vector<std::string> names = firstChildTexts(root);
    check(root || d.window.captions == std::vector<std::string>{"HTTP Error"});
    check(entries(c.cmbLinksEditable) == names);

    std::string wanted = "http://h/" + std::string(address);
    if (wanted.back() == '/')
        wanted.pop_back();
    int index = c.cmbLinksEditable.listIndex();
    if (index < 0) {
        check(c.cmbLinksEditable.text() == wanted);
    } else {
        std::string entryAddress =
            childText(*root->ChildElements().Item(static_cast<std::int16_t>(index)), 1);
        if (!entryAddress.empty() && entryAddress.back() == '/')
            entryAddress.pop_back();
        check(entryAddress.empty() || scriven::right(wanted, charLength(entryAddress)) == entryAddress);
    }
    dialog.unload();
    d.ui.loop().doEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Dialogs dialogs;
    // The first byte: bit 0 picks the dialog, the rest the images chosen; then the link's address and the
    // reply.
    if (size == 0)
        return 0;
    std::vector<std::string_view> f =
        fuzz::fields(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 2);
    if (data[0] & 1)
        checkLinkDialog(dialogs, f[1], f[0]);
    else
        checkImageDialog(dialogs, f[1], data[0] >> 1);
    return 0;
}

#pragma once

#include <optional>
#include <string>

#include "control/ctlScriven2.h"
#include "platform/host/ControlSite.h"
#include "platform/host/PageReader.h"
#include "platform/runtime/UiThread.h"

namespace scriven {

// The page's side of the editor: the thread with its loop on the real clock, the folders the program
// keeps its files in, the control, and the site that creates it, reads the OBJECT element's PARAMs into
// it and shows it.
class Container {
public:
    // With a home, the state, configuration and temporary folders are DIR/state, DIR/config and DIR/tmp.
    explicit Container(const std::optional<std::string>& home);

    // Creation, the bag read and the showing, with the page's size (pixels or a share of the screen).
    void open(const ObjectElement& page);
    void close();

    UiThread& ui() { return ui_; }
    ctlScriven2& control() { return control_; }
    ControlSite& site() { return site_; }

private:
    struct Folders {
        Folders(UiThread& ui, const std::optional<std::string>& home);
    };

    UiThread ui_{ClockKind::Steady};
    Folders folders_;
    ctlScriven2 control_;
    ControlSite site_;
};

// "600" pixels or "80%" of the screen's extent, in twips; 0 for a size that is neither.
int pageLengthInTwips(std::string_view written, int screenTwips, int twipsPerPixel);

} // namespace scriven

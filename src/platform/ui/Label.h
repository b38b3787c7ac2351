#pragma once

#include "platform/ui/Control.h"

namespace scriven {

// A caption without a window of its own. With AutoSize it takes the size of its caption at once, so a
// caller reads the new width right after writing the caption.
class Label : public Control {
public:
    Label(Control& parent, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

private:
    void fit();
    std::string caption_;
    bool autoSize_ = false;
};

} // namespace scriven

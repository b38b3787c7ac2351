#pragma once

#include <cstdint>
#include <string>

namespace scriven {

// The modal message window as the reports see it; `frmMessageWindow` implements it.
class MessageWindow {
public:
    virtual ~MessageWindow() = default;

    // While it shows, a further showMessage is dropped, so a report waits for it to close first.
    virtual bool isShowing() const = 0;

    // Shows the HTML text (in the tabbed layout also as source) and returns when the user has closed the
    // window. A caption of "" keeps the design caption; "" as label shows none; 0 as width or height stands
    // for the design size (twips).
    virtual void showMessage(const std::string& messageToShow, const std::string& windowcaption,
                             const std::string& labelCaption, std::int16_t windowWidth,
                             std::int16_t windowHeight, bool enableHTMLSource) = 0;
};

} // namespace scriven

#pragma once

#include <string>

#include "platform/runtime/UiThread.h"

namespace scriven {

// The clipboard of the thread: a text, and beside it an HTML flavour that a rich editor puts there with the
// same content as markup. Every write replaces everything that was on it.
class Clipboard {
public:
    static Clipboard& of(UiThread& thread);

    void clear();
    void setText(std::string text);
    // "" when it holds no text.
    const std::string& getText() const { return text_; }

    // The text and its HTML together, as a copy from the editing surface leaves them.
    void setTextAndHtml(std::string text, std::string html);
    bool hasHtml() const { return hasHtml_; }
    // "" when it holds no HTML.
    const std::string& getHtml() const { return html_; }

private:
    std::string text_;
    std::string html_;
    bool hasHtml_ = false;
};

} // namespace scriven

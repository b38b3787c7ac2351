/*
 * Holds one text and an optional HTML version per thread, each write replacing both.
 */
#include "platform/ui/Clipboard.h"

namespace scriven {

Clipboard& Clipboard::of(UiThread& thread) { return thread.state<Clipboard>(); }

void Clipboard::clear()
{
    text_.clear();
    html_.clear();
    hasHtml_ = false;
}

void Clipboard::setText(std::string text)
{
    // Drops any HTML left from an earlier copy, which would no longer match the text.
    clear();
    text_ = std::move(text);
}

void Clipboard::setTextAndHtml(std::string text, std::string html)
{
    text_ = std::move(text);
    html_ = std::move(html);
    hasHtml_ = true;
}

} // namespace scriven

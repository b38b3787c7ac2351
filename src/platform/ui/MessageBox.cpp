#include "platform/ui/MessageBox.h"

#include <algorithm>

#include "platform/system/App.h"

namespace scriven {

namespace {

std::vector<int> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

} // namespace

MessageBox::MessageBox(std::string prompt, int style, std::string title)
    : prompt_(std::move(prompt)), title_(std::move(title)), buttons_(buttonsOf(style))
{
}

void MessageBox::press(int result)
{
    if (std::find(buttons_.begin(), buttons_.end(), result) == buttons_.end())
        throw UserDriverError(describe() + " has no button that returns " + std::to_string(result));
    result_ = result;
}

int msgBox(UiThread& thread, std::string_view prompt, int style, std::string_view title)
{
    MessageBox box(std::string(prompt), style, std::string(title.empty() ? App::title : title));
    runModalThing(thread, box);
    return box.result();
}

} // namespace scriven

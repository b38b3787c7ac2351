#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/dom/BodyText.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace scriven {

struct FindDialogControls {
    explicit FindDialogControls(Form& form);
    Label lblFind;
    TextBox txtFind;
    CheckBox chkMatchCase;
    CommandButton cmdFindNext;
    CommandButton cmdCancel;
    Label lblMessage;
};

// The surface's own find dialog ("frmFind"): a person types what to find and presses Find Next as often as
// wanted; each finds the next occurrence after the selection (from the top again after the end) and
// selects it. Cancel closes it.
class FindDialog : public DesignedForm<FindDialogControls> {
public:
    explicit FindDialog(UiThread& thread);

    // Selects the next occurrence; false when there is none.
    std::function<bool(const std::string& what, bool matchCase)> findNext;

private:
    void createControls() override;
};

// The next occurrence of `what` in the text at or after `from`, else the first one before it: its start
// and end positions.
std::optional<std::pair<std::size_t, std::size_t>> findInBodyText(const BodyText& text, std::string_view what,
                                                                 bool matchCase, std::size_t from);

} // namespace scriven

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

namespace scriven {

// The characters the dialog offers: U+00A2 to U+00FF without the soft hyphen, each with its name.
extern const std::array<std::string_view, 93> specialCharacterEntries;

struct frmSpecialCharsControls {
    explicit frmSpecialCharsControls(Form& form);

    Frame Frame1;
    ListBox lstSpecChar;
    CommandButton OKbutton;
    CommandButton CancelBtn;
};

// The special-character dialog, one shared instance per thread. OK and Cancel only hide it, so the command
// reads `strSelChar` (the whole text of the chosen entry, empty for none) and then unloads it.
class frmSpecialChars : public DesignedForm<frmSpecialCharsControls> {
public:
    explicit frmSpecialChars(UiThread& ui);

    std::string strSelChar;

private:
    void Form_Load();
    void OKbutton_Click();
    void CancelBtn_Click();
};

} // namespace scriven

#pragma once

#include <string_view>

#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Pictures.h"

namespace scriven {

// Where the about box sends a person who clicks its address.
inline constexpr std::string_view productWebAddress = "https://scriven2.example/";

struct frmAboutControls {
    explicit frmAboutControls(Form& form);

    PictureBox picIcon;
    Label lblTitle;
    Label lblVersion;
    Line Line1;
    Label Label7;
    Label Label5;
    Label Label6;
    Line Line2;
    CommandButton cmdOK;
};

// The about box: the product's title and version. The About command shows it modally; OK unloads it.
class frmAbout : public DesignedForm<frmAboutControls> {
public:
    explicit frmAbout(UiThread& ui);

private:
    void Form_Load();
    void picIcon_Click();
    void Label6_Click();
    void cmdOK_Click();
};

} // namespace scriven

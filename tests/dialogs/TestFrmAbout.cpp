/*
 * Runs the About dialog under a scripted user and checks its labels, its thank-you message and the
 * web address it opens. The Shell is set to recording, so the address is read back from its record
 * after the modal show has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/frmAbout.h"
#include "platform/system/Shell.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUserDriver.h"

namespace scriven {
namespace {

struct FrmAboutTest : testing::Test {
    // The members below are built before this body runs, so ui can be used here although it is
    // declared later.
    FrmAboutTest() { ui.state<Shell>().setRecording(true); }
    UiThread ui{ClockKind::Virtual};
    ScriptedUserDriver user{ui};
    frmAbout& form = Form::defaultInstance<frmAbout>(ui);
};

TEST_F(FrmAboutTest, ShowsTitleAndVersionAndOKUnloadsIt)
{
    user.form("frmAbout")
        .then("read the labels",
              [this](ModalThing&) {
                  EXPECT_EQ(form.controls().lblTitle.caption(), "Scriven 2 HTML Editor");
                  EXPECT_EQ(form.controls().lblVersion.caption(), "Version: 2.1.273");
                  EXPECT_EQ(form.controls().Label5.caption(), "Visit us at:");
              })
        .click("cmdOK");
    form.show(vbModal);
    user.finish();
    EXPECT_EQ(form.caption(), "About Dorvan Scriven 2 HTML Editor");
    EXPECT_FALSE(form.loaded());
}

TEST_F(FrmAboutTest, TheIconThanksAndTheAddressOpens)
{
    user.form("frmAbout").click("picIcon").click("Label6").click("cmdOK");
    // The box opens while the form is still modal, so its answer has to be scripted before show.
    user.expect(modal::MessageBox, "Scriven2")
        .then("one OK button",
              [](ModalThing& box) {
                  auto& message = dynamic_cast<MessageBox&>(box);
                  EXPECT_EQ(message.prompt(), "Thank you for using Scriven 2!");
                  EXPECT_EQ(message.buttons(), std::vector<int>{vbOK});
              })
        .press(vbOK);
    form.show(vbModal);
    user.finish();
    EXPECT_EQ(ui.state<Shell>().recorded(), std::vector<std::string>{std::string(productWebAddress)});
}

} // namespace
} // namespace scriven

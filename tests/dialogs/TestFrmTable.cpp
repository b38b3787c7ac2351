/*
 * Runs the table dialog modally under a scripted user and checks what it leaves for its caller:
 * addTable, the texts of its controls and getWidth(). Steps are queued before show(vbModal), which
 * returns once the form is hidden or closed. OK and Cancel leave the form loaded with its values,
 * so a test that needs the design values again must call unloadFrm() between runs.
 */
#include <gtest/gtest.h>

#include "dialogs/frmTable.h"
#include "platform/ui/ScriptedUserDriver.h"

namespace scriven {
namespace {

struct FrmTableTest : testing::Test {
    UiThread ui{ClockKind::Virtual};
    ScriptedUserDriver user{ui};
    frmTable& form = Form::defaultInstance<frmTable>(ui);

    frmTableControls& c() { return form.controls(); }
    // Adds a check to the chain, so the button is examined when the script gets to that point and
    // not when the test queues it.
    ScriptedUserDriver::Step& expectOK(ScriptedUserDriver::Step& step, bool enabled)
    {
        return step.then(enabled ? "OK enabled" : "OK disabled",
                         [this, enabled](ModalThing&) { EXPECT_EQ(c().btnOK.enabled(), enabled); });
    }
};

TEST_F(FrmTableTest, ConfirmedAtOnceGivesTheLoadValues)
{
    user.form("frmTable").click("btnOK");
    form.show(vbModal);
    user.finish();
    EXPECT_TRUE(form.addTable);
    EXPECT_EQ(form.caption(), "Tables");
    EXPECT_EQ(c().txtRows.text(), "3");
    EXPECT_EQ(c().txtCols.text(), "3");
    EXPECT_EQ(c().txtBorder.text(), "1");
    EXPECT_EQ(c().txtPadding.text(), "3");
    EXPECT_EQ(c().txtSpacing.text(), "");
    EXPECT_EQ(c().txtWidth.text(), "");
    EXPECT_EQ(c().cmbScale.text(), "Percent");
    // getWidth() appends the sign to whatever the box holds, so an empty width with Percent gives
    // a bare "%".
    EXPECT_EQ(form.getWidth(), "%");
}

TEST_F(FrmTableTest, TheWidthCarriesPercentOnlyWithPercent)
{
    struct Case {
        const char* scale;
        const char* width;
    } cases[] = {{"Pixels", "80"}, {"Percent", "80%"}};
    for (const Case& k : cases) {
        user.form("frmTable").type("txtWidth", "80").pick("cmbScale", k.scale).click("btnOK");
        form.show(vbModal);
        EXPECT_EQ(form.getWidth(), k.width) << k.scale;
        // Unloading makes the next case start from the design values instead of the width and
        // scale left by this one.
        form.unloadFrm();
    }
    user.finish();
}

TEST_F(FrmTableTest, TheOKRuleRunsWhenRowsOrColumnsLoseTheFocus)
{
    // Only leaving the box applies the rule. Blanks in txtRows disable OK once txtCols gets the
    // focus, and typing 4 enables it only after the move to txtBorder. The rule asks for text that
    // is not blank, not for a number, so "abc" passes.
    auto& step = user.form("frmTable").type("txtRows", "  ");
    expectOK(step, true); // still typing: no check yet
    step.click("txtCols");
    expectOK(step, false);
    step.type("txtRows", "4");
    expectOK(step, false);
    step.click("txtBorder");
    expectOK(step, true);
    step.then("empty the columns", [this](ModalThing&) {
            c().txtCols.selectAll();
            c().txtCols.setSelText(""); // the Delete key
        })
        .click("txtRows");
    expectOK(step, false);
    step.type("txtCols", "abc").click("txtRows");
    expectOK(step, true).click("btnOK");
    form.show(vbModal);
    user.finish();
    EXPECT_TRUE(form.addTable);
    EXPECT_EQ(c().txtCols.text(), "abc") << "the dialog takes any text";
}

TEST_F(FrmTableTest, CancelAndTheCloseBoxAreNoTable)
{
    user.form("frmTable").type("txtRows", "7").click("btnCancel");
    form.show(vbModal);
    EXPECT_FALSE(form.addTable);
    EXPECT_TRUE(form.loaded()) << "Cancel only hides; the command unloads";
    form.unloadFrm();

    user.form("frmTable").closeBox();
    form.show(vbModal);
    user.finish();
    // The close box unloads the form, whereas Cancel above left it loaded.
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(form.addTable);
}

TEST_F(FrmTableTest, ALoadedFormOpensWithItsLastValuesAndAnUnloadedOneAfresh)
{
    // Three scripts are queued, one for each show below, and they are used in the order in which
    // they were queued.
    user.form("frmTable").type("txtRows", "9").click("btnOK");
    user.form("frmTable").then("last values", [this](ModalThing&) { EXPECT_EQ(c().txtRows.text(), "9"); })
        .click("btnCancel");
    user.form("frmTable").then("design values", [this](ModalThing&) { EXPECT_EQ(c().txtRows.text(), "3"); })
        .click("btnCancel");
    form.show(vbModal); // the command failed before unloading it
    form.show(vbModal);
    form.unloadFrm();
    ui.loop().doEvents();
    form.show(vbModal);
    user.finish();
}

} // namespace
} // namespace scriven

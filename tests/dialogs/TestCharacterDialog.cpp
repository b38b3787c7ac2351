/*
 * Checks the special character dialog: the contents and order of its list, and the text left in
 * strSelChar after OK, Cancel and the close box. The form and the scripted user share one UiThread
 * on a virtual clock. A script has to be queued before show(vbModal), since that call returns only
 * once the dialog has been dismissed.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/CharacterDialog.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ScriptedUserDriver.h"

namespace scriven {
namespace {

struct FrmSpecialCharsTest : testing::Test {
    UiThread ui{ClockKind::Virtual};
    ScriptedUserDriver user{ui};
    frmSpecialChars& form = Form::defaultInstance<frmSpecialChars>(ui);
    ListBox& list() { return form.controls().lstSpecChar; }
};

TEST_F(FrmSpecialCharsTest, TheListHoldsTheNinetyThreeEntriesInOrder)
{
    // U+00A2 to U+00FF is 94 code points, less the soft hyphen U+00AD: 93 entries. Up to ¬ the
    // index is the code minus 0xA2, from ® on it is the code minus 0xA3, so ± (0xB1) sits at 14.
    ASSERT_EQ(list().listCount(), 93);
    EXPECT_EQ(list().listIndex(), -1);
    EXPECT_EQ(list().font().name, "Courier");
    EXPECT_EQ(list().list(0), "¢ - Cent Sign");
    EXPECT_EQ(list().list(92), "ÿ - Latin Small Letter y With Diaeresis");
    struct Case {
        int index;
        const char* entry;
    } cases[] = {
        {1, "£ - Pound Sign"},
        {9, "« - Left-Pointing Double Angle Quotation Mark"},
        {10, "¬ - Not Sign"},
        {11, "® - Registered Sign"}, // the soft hyphen is left out
        {14, "± - Plus-Minus Sign"},
        {24, "» - Right-Pointing Double Angle Quotation Mark"},
        {29, "À - Latin Capital Letter a With Grave"},
        {35, "Æ - Latin Capital Letter ae"},
        {45, "Ð - Latin Capital Letter eth"},
        {59, "Þ - Latin Capital Letter Thorn"},
        {60, "ß - Latin Small Letter Sharp s"},
        {67, "æ - Latin Small Letter ae"},
        {70, "é - Latin Small Letter e With Acute"},
        {91, "þ - Latin Small Letter Thorn"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(list().list(k.index), k.entry) << k.index;

    std::size_t longest = 0;
    for (int i = 0; i < list().listCount(); ++i) {
        std::string entry = list().list(i);
        std::size_t position = 0;
        char32_t c = nextChar(entry, position);
        EXPECT_GT(c, U'\u00A1') << entry;
        EXPECT_NE(c, U'\u00AD') << entry;
        if (i > 0) {
            std::string before = list().list(i - 1);
            std::size_t p = 0;
            // Strictly greater, so a duplicate fails as well as a swapped pair.
            EXPECT_GT(c, nextChar(before, p)) << entry;
        }
        longest = std::max(longest, charLength(entry));
    }
    EXPECT_EQ(longest, 46u);
}

TEST_F(FrmSpecialCharsTest, OKGivesTheWholeEntryOrNothing)
{
    user.form("frmSpecialChars").pick("lstSpecChar", "£ - Pound Sign").click("OKbutton");
    form.show(vbModal);
    EXPECT_EQ(form.strSelChar, "£ - Pound Sign");
    form.unload();

    // Nothing is picked in this run, so the pound sign from the first run must not show up again.
    user.form("frmSpecialChars").click("OKbutton");
    form.show(vbModal);
    EXPECT_EQ(form.strSelChar, "");
    form.unload();
    user.finish();
}

TEST_F(FrmSpecialCharsTest, CancelAndTheCloseBoxGiveNothing)
{
    user.form("frmSpecialChars").pick("lstSpecChar", 5).click("CancelBtn");
    form.show(vbModal);
    EXPECT_EQ(form.strSelChar, "");
    // Cancel leaves the form loaded, so it is unloaded by hand here; the close box below does that
    // itself.
    EXPECT_TRUE(form.loaded());
    form.unload();

    user.form("frmSpecialChars").pick("lstSpecChar", 5).closeBox();
    form.show(vbModal);
    user.finish();
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.strSelChar, "");
}

} // namespace
} // namespace scriven

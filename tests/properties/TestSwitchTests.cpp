#include <gtest/gtest.h>

#include "properties/SwitchTests.h"

namespace scriven {
namespace {

// A value of -1 or 2 tells the two readings apart: the listed reader answers true while isYes()
// answers false. At 1 and 0 both agree.
TEST(SwitchTests, MinusOneAndTwoCountOnlyWhereAnyNonZeroValueDoes)
{
    struct Case {
        // Only printed when an expectation fails, to name the row.
        const char* reader;
        Property property;
        bool (*test)(const PropertyStore&);
    };
    const Case nonZero[] = {
        {"menuBarHidden", Property::DisableMenuBar, menuBarHidden},
        {"viewTabsRemoved", Property::DisableHtmlView, viewTabsRemoved},
        {"recentFilesNotKept", Property::DisableRecentFiles, recentFilesNotKept},
        {"styleSheetUnused", Property::DisableCssStyles, styleSheetUnused},
        {"blockFormatNotTracked", Property::DisableBlockformat, blockFormatNotTracked},
        {"fontNotTracked", Property::DisableFont, fontNotTracked},
        {"fontSizeNotTracked", Property::DisableFontSize, fontSizeNotTracked},
        {"contentsItemHidden", Property::DisableContents, contentsItemHidden},
        {"imageSizeFieldsKeptDisabled", Property::DisableEditImageWidthHeight, imageSizeFieldsKeptDisabled},
        {"uploadTabRemoved", Property::DisableUploadImage, uploadTabRemoved},
        {"deleteTabRemoved", Property::DisableDeleteImage, deleteTabRemoved},
        {"linksTabRemoved", Property::DisableLinks, linksTabRemoved},
        {"emailLinksTabRemoved", Property::DisableEmailLinks, emailLinksTabRemoved},
        {"pendingLinkLeftOut", Property::DisableCustomLinks, pendingLinkLeftOut},
        {"pendingEmailLinkLeftOut", Property::DisableCustomEmailLinks, pendingEmailLinkLeftOut},
    };
    for (const Case& c : nonZero) {
        PropertyStore store;
        // The values share one store, so the closing 0 also shows that a switch can be turned off
        // again.
        for (std::int32_t value : {1, -1, 2, 0}) {
            store.setNumber(c.property, value);
            EXPECT_EQ(c.test(store), value != 0) << c.reader << " " << value;
            // Every other reader of the same switch asks for exactly 1.
            EXPECT_EQ(store.isYes(c.property), value == 1) << c.reader << " " << value;
        }
    }

    // DebugMode has no row above; here -1 and 2 must simply not count as yes.
    PropertyStore store;
    for (std::int32_t value : {-1, 2}) {
        store.setNumber(Property::DebugMode, value);
        EXPECT_FALSE(store.isYes(Property::DebugMode));
    }
}

TEST(SwitchTests, AStyleSheetIsInUseWhenNamedAndItsSwitchHoldsZero)
{
    PropertyStore store;
    EXPECT_FALSE(styleSheetInUse(store));
    store.setText(Property::PathToStyleSheet, "/style.css");
    EXPECT_TRUE(styleSheetInUse(store));
    store.setNumber(Property::DisableCssStyles, -1);
    EXPECT_FALSE(styleSheetInUse(store));
}

TEST(SwitchTests, LinkCommandsGoOnlyWhenBothLinkSwitchesHoldOne)
{
    struct Case {
        std::int32_t links, emailLinks;
        bool hidden;
    };
    // The row {-1, -1} would remove both link tabs in the test above, yet the link commands stay.
    const Case cases[] = {
        {1, 1, true}, {1, 0, false}, {0, 1, false}, {1, -1, false}, {-1, -1, false}, {2, 1, false},
    };
    for (const Case& c : cases) {
        PropertyStore store;
        store.setNumber(Property::DisableLinks, c.links);
        store.setNumber(Property::DisableEmailLinks, c.emailLinks);
        EXPECT_EQ(linkCommandsHidden(store), c.hidden) << c.links << " " << c.emailLinks;
    }
}

} // namespace
} // namespace scriven

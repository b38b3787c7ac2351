/*
 * Runs the horizontal rule panel through the same cycle of load, select, setProperties() and edit.
 * Filling the panel also changes the document, since sizes move from the style into attributes and
 * a rule without a width receives one. Refused input is handled per field: the width box ignores
 * it silently, while the colour field writes a line to the debug log.
 */
#include "PanelFixture.h"
#include "panels/RulePanel.h"

namespace scriven {
namespace {

using RulePanelTest = PanelTest<ctlHrProperties>;

TEST_F(RulePanelTest, ShowingARuleFillsTheFieldsAndGivesARuleWithoutWidthAFullWidth)
{
    // The width is expected both as the attribute and in the box. For the bare rule that means
    // setProperties() itself writes width="100%" into the document. The last case shows that
    // percentages move out of the style too, and that "6px" keeps its unit.
    struct Case {
        const char* rule;
        const char* width;
        const char* size;
        const char* color;
        int shaded;
    } cases[] = {
        {R"(<hr id="r">)", "100%", "", "", 1},
        {R"(<hr id="r" width="300" size="4" color="navy" noshade>)", "300", "4", "NAVY", 0},
        {R"(<hr id="r" style="width: 50%; height: 6px" color="#aabbcc">)", "50%", "6px", "#AABBCC", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        load(std::string("<p>a</p>") + c.rule);
        selectControl("r");
        panel.setProperties();
        Element& rule = *byId("r");
        EXPECT_EQ(rule.getAttribute("width"), c.width);
        EXPECT_EQ(rule.style().width(), "");
        EXPECT_EQ(rule.style().height(), "");
        EXPECT_EQ(panel.txtWidth.text(), c.width);
        EXPECT_EQ(panel.txtHeight.text(), c.size);
        EXPECT_EQ(panel.ctlSelColor1.Color(), c.color);
        EXPECT_EQ(panel.cbShaded.value(), c.shaded);
    }
    // The colour is shown upper-cased, and the rule keeps it as it was.
    EXPECT_EQ(byId("r")->getAttribute("color"), "#aabbcc");
}

TEST_F(RulePanelTest, WidthAndSizeBoxesRemoveOnlyWhenEmptyAndIgnoreARefusal)
{
    load(R"(<hr id="r" width="300" size="4">)");
    selectControl("r");
    panel.setProperties();
    Element& rule = *byId("r");

    enter(panel.txtWidth, "75%");
    EXPECT_EQ(rule.getAttribute("width"), "75%");
    // A refused width leaves the typed text in the box and the previous 75% on the rule, so the
    // two differ until the next accepted entry.
    enter(panel.txtWidth, "wide");
    EXPECT_EQ(panel.txtWidth.text(), "wide");
    EXPECT_EQ(rule.getAttribute("width"), "75%");
    enter(panel.txtWidth, "");
    EXPECT_FALSE(rule.getAttribute("width"));
    enter(panel.txtWidth, " ");
    EXPECT_EQ(panel.txtWidth.text(), " ");

    enter(panel.txtHeight, "9");
    EXPECT_EQ(rule.getAttribute("size"), "9");
    enter(panel.txtHeight, "");
    EXPECT_FALSE(rule.getAttribute("size"));
    EXPECT_EQ(debugLog(), "");
}

TEST_F(RulePanelTest, TheColourIsNeitherTrimmedNorEmptiedAndARefusalIsLogged)
{
    load(R"(<hr id="r" color="red">)");
    selectControl("r");
    panel.setProperties();
    Element& rule = *byId("r");

    enter(panel.ctlSelColor1.txtColor, "#00ff00");
    EXPECT_EQ(rule.getAttribute("color"), "#00ff00");
    // The refused name stays visible in the field while the rule keeps the last accepted colour.
    enter(panel.ctlSelColor1.txtColor, "pinkish");
    EXPECT_EQ(panel.ctlSelColor1.Color(), "pinkish");
    EXPECT_EQ(rule.getAttribute("color"), "#00ff00");
    EXPECT_EQ(debugLog(), "Invalid procedure call or argument\r\n");
    enter(panel.ctlSelColor1.txtColor, "  ");
    EXPECT_EQ(panel.ctlSelColor1.Color(), "  ");
    enter(panel.ctlSelColor1.txtColor, "");
    EXPECT_FALSE(rule.getAttribute("color"));
}

TEST_F(RulePanelTest, ShadedIsTheInverseOfNoShade)
{
    load(R"(<hr id="r">)");
    selectControl("r");
    panel.setProperties();
    // The box starts checked because the rule has no noshade. The first click therefore sets
    // noShade, and the second removes the attribute altogether.
    panel.cbShaded.click();
    EXPECT_TRUE(byId("r")->asRule().noShade());
    panel.cbShaded.click();
    EXPECT_FALSE(byId("r")->getAttribute("noShade"));
}

TEST_F(RulePanelTest, WithoutASelectedRuleEveryStepFailsAndTheFieldsStayAsTheyWere)
{
    load(R"(<p id="p">text</p>)");
    surface.placeCaretIn(*byId("p"));
    // No error leaves setProperties() here, unlike in the image panel. The boxes still hold "0",
    // and the edits that follow must not touch the paragraph.
    panel.setProperties();
    EXPECT_EQ(panel.txtWidth.text(), "0");
    EXPECT_EQ(panel.ctlSelColor1.Color(), "0");
    enter(panel.txtWidth, "10");
    panel.cbShaded.click();
    EXPECT_EQ(dom().body()->innerHTML(), "<P id=p>text</P>");
}

} // namespace
} // namespace scriven

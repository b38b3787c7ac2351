#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/ControlSite.h"
#include "platform/host/PropertyBag.h"
#include "platform/host/UserControl.h"
#include "platform/runtime/RuntimeError.h"

using namespace scriven;

namespace {

// Writes down every container event it receives, and what it saw of its container at the time.
class RecordingControl : public UserControl {
public:
    std::vector<std::string> seen;
    // A width the control holds to, as a strip that sizes itself does.
    int naturalWidth = 0;

    void UserControl_Initialize() override { seen.push_back("Initialize"); }
    void UserControl_ReadProperties(PropertyBag& bag) override
    {
        seen.push_back("ReadProperties " + bag.readProperty("caption", "").toText());
        site().propertyChanged("Caption");
    }
    void UserControl_Show() override { seen.push_back("Show"); }
    void UserControl_Paint() override { seen.push_back("Paint"); }
    void UserControl_Resize() override
    {
        seen.push_back("Resize " + std::to_string(site().width()) + "x" + std::to_string(site().height()));
        if (naturalWidth)
            site().setWidth(naturalWidth);
    }
    void UserControl_Hide() override { seen.push_back("Hide"); }
    void UserControl_WriteProperties(PropertyBag& bag) override
    {
        seen.push_back("WriteProperties");
        bag.writeProperty("Caption", "File", "MenuButton");
    }
};

using Seen = std::vector<std::string>;

} // namespace

TEST(ControlSite, LifecycleWithABagInTheContainersOrder)
{
    RecordingControl control;
    ControlSite site(control);
    site.setWidth(9000); // the extent given before creation raises nothing
    site.setHeight(6000);
    site.create();
    PropertyBag bag;
    bag.writeProperty("Caption", "Edit");
    site.readProperties(bag);
    site.show();
    site.paint();
    site.setWidth(9600);
    site.setWidth(9600); // unchanged: no event
    site.hide();
    PropertyBag saved;
    site.writeProperties(saved);

    EXPECT_EQ(control.seen, (Seen{"Initialize", "ReadProperties Edit", "Show", "Paint", "Paint", "Resize 9600x6000",
                                  "Hide", "WriteProperties"}));
    EXPECT_EQ(saved.readProperty("caption"), Variant("File"));
    EXPECT_EQ(site.changedProperties(), (Seen{"Caption"}));
}

TEST(ControlSite, WithoutABagAndShownAgainAfterHide)
{
    RecordingControl control;
    ControlSite site(control);
    site.create();
    site.show();
    site.show(); // already shown
    site.hide();
    site.paint(); // a hidden control is not painted
    site.hide();
    site.setVisible(true); // the extender's Visible shows it again
    EXPECT_TRUE(site.visible());
    site.setVisible(false);
    EXPECT_EQ(control.seen, (Seen{"Initialize", "Show", "Paint", "Hide", "Show", "Paint", "Hide"}));
    // The bag may no longer be read once the control was shown.
    PropertyBag bag;
    EXPECT_THROW(site.readProperties(bag), std::logic_error);
}

TEST(ControlSite, ResizeIsSynchronousAndTheControlMayResizeItself)
{
    RecordingControl control;
    control.naturalWidth = 2400;
    ControlSite site(control);
    site.create();
    site.setHeight(330);
    site.setWidth(1); // as layout does to learn the natural width
    EXPECT_EQ(site.width(), 2400);
    EXPECT_EQ(control.seen, (Seen{"Initialize", "Resize 0x330", "Resize 2400x330", "Resize 1x330", "Resize 2400x330"}));
}

TEST(ControlSite, ExtenderAmbientAndOrderFaults)
{
    RecordingControl control;
    ControlSite site(control, false);
    EXPECT_FALSE(site.userMode());
    site.setLeft(-600000);
    site.setTop(120);
    EXPECT_EQ(site.left(), -600000);
    EXPECT_EQ(site.top(), 120);
    EXPECT_FALSE(site.visible());
    EXPECT_THROW(site.show(), std::logic_error);
    site.create();
    EXPECT_THROW(site.create(), std::logic_error);
    PropertyBag bag;
    site.readProperties(bag);
    EXPECT_THROW(site.readProperties(bag), std::logic_error);
}

TEST(ControlSite, ControlAndContainerLetGoOfEachOther)
{
    auto control = std::make_unique<RecordingControl>();
    EXPECT_THROW(control->site(), RuntimeError);
    {
        ControlSite site(*control);
        EXPECT_TRUE(control->hosted());
        EXPECT_THROW(ControlSite second(*control), std::logic_error);
    }
    EXPECT_FALSE(control->hosted());
    ControlSite site(*control);
    site.create();
    control.reset();
    try {
        site.show();
        FAIL() << "showing a control that is gone";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::ObjectNotSet);
    }
}

namespace {

// A user control holding two children, as the editor holds its strips: the first shown from the start,
// the second made visible by the parent's own start-up.
class ParentControl : public RecordingControl {
public:
    std::vector<std::string>* journal;
    RecordingControl first, second;
    std::unique_ptr<ControlSite> firstSite, secondSite;

    explicit ParentControl(std::vector<std::string>& j) : journal(&j) {}

    void UserControl_Initialize() override
    {
        firstSite = std::make_unique<ControlSite>(first, site());
        secondSite = std::make_unique<ControlSite>(second, site());
        secondSite->setVisible(false);
        firstSite->create();
        secondSite->create();
    }
    void UserControl_Show() override
    {
        journal->push_back("parent Show");
        if (secondSite)
            secondSite->setVisible(true);
        journal->push_back("parent Show done");
    }
    void UserControl_Hide() override { journal->push_back("parent Hide"); }
};

} // namespace

TEST(ControlSite, ChildrenAreShownWithTheirParent)
{
    std::vector<std::string> journal;
    ParentControl parent(journal);
    ControlSite site(parent, false);
    site.create();
    EXPECT_FALSE(parent.firstSite->userMode()); // ambient from the parent's container
    parent.firstSite->setVisible(true);        // the parent is not shown: nothing yet
    EXPECT_EQ(parent.first.seen, (Seen{"Initialize"}));

    site.show();
    EXPECT_EQ(journal, (Seen{"parent Show", "parent Show done"}));
    EXPECT_EQ(parent.first.seen, (Seen{"Initialize", "Show", "Paint"}));
    EXPECT_EQ(parent.second.seen, (Seen{"Initialize", "Show", "Paint"}));
    EXPECT_TRUE(parent.secondSite->shown());

    parent.secondSite->setVisible(false);
    site.hide();
    EXPECT_EQ(parent.first.seen, (Seen{"Initialize", "Show", "Paint", "Hide"}));
    EXPECT_EQ(parent.second.seen, (Seen{"Initialize", "Show", "Paint", "Hide"}));
    // The extender keeps the child's Visible while its parent is hidden.
    EXPECT_TRUE(parent.firstSite->visible());
    EXPECT_FALSE(parent.firstSite->shown());

    // A child going before its parent lets go of it.
    parent.secondSite.reset();
    site.show();
    EXPECT_EQ(parent.first.seen.back(), "Paint");
}

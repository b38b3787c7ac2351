#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/UserDriver.h"

using namespace scriven;

namespace {

struct Events : UiTest {
    ListBox list{surface, "lstSuggestionsList"};
    ComboBox pickOnly{surface, "cmbAlign", ComboBox::vbComboDropdownList};
    ComboBox editable{surface, "cmbLinksEditable"};
    CheckBox check{surface, "cbNowrap"};
    TabStrip strip{surface, "TabStrip1"};
    TextBox text{surface, "txtWidth"};
    RichTextBox rich{surface, "rtHTML"};
    std::vector<std::string> seen;

    Events()
    {
        for (auto* l : std::initializer_list<ListControl*>{&list, &pickOnly, &editable}) {
            for (const char* entry : {"left", "center", "right"})
                l->addItem(entry);
        }
        strip.tabs().add(0, "wysiwyg", "WYSIWYG");
        strip.tabs().add(0, "html", "HTML");
        record(list.Click, "list Click");
        record(pickOnly.Click, "pickOnly Click");
        record(editable.Click, "editable Click");
        record(editable.Change, "editable Change");
        record(check.Click, "check Click");
        record(strip.Click, "strip Click");
        record(text.Change, "text Change");
        record(rich.Change, "rich Change");
    }
    void record(Event<>& event, std::string what)
    {
        event.connect([this, what] { seen.push_back(what); });
    }
};

} // namespace

TEST_F(Events, WritesByCodeRaiseTheirEventBeforeTheWriteReturns)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        std::vector<std::string> expected;
    } cases[] = {
        {"ListIndex of a list box", [&] { list.setListIndex(1); }, {"list Click"}},
        {"the same ListIndex again", [&] { list.setListIndex(1); }, {}},
        {"ListIndex of a list-only combo", [&] { pickOnly.setListIndex(2); }, {"pickOnly Click"}},
        {"ListIndex of an editable combo", [&] { editable.setListIndex(0); }, {"editable Click"}},
        {"ListIndex -1", [&] { list.setListIndex(-1); }, {"list Click"}},
        {"a check box's Value", [&] { check.setValue(CheckBox::vbChecked); }, {"check Click"}},
        {"the same Value", [&] { check.setValue(CheckBox::vbChecked); }, {}},
        {"a tab's Selected", [&] { strip.tabs().item(2).setSelected(true); }, {"strip Click"}},
        {"the selected tab's Selected", [&] { strip.tabs().item("html").setSelected(true); }, {}},
        {"a text box's Text", [&] { text.setText("100"); }, {"text Change"}},
        {"the same Text", [&] { text.setText("100"); }, {}},
        {"the rich text box's Text", [&] { rich.setText("<p>x</p>"); }, {"rich Change"}},
        {"the rich text box's SelText", [&] { rich.setSelStart(3); rich.setSelLength(1); rich.setSelText("y"); },
         {"rich Change"}},
    };
    for (auto& c : cases) {
        seen.clear();
        c.write();
        EXPECT_EQ(seen, c.expected) << c.what;
    }
    EXPECT_EQ(list.text(), "");
    EXPECT_EQ(pickOnly.text(), "right");
    EXPECT_EQ(editable.text(), "left");
    EXPECT_EQ(strip.selectedItem()->key(), "html");
    EXPECT_EQ(rich.text(), "<p>y</p>");
    EXPECT_EQ(rich.selStart(), 4u);
}

TEST_F(Events, AHandlerSeesTheNewValue)
{
    std::string viewInClick;
    strip.Click.connect([&] { viewInClick = strip.selectedItem()->key(); });
    strip.tabs().item(2).setSelected(true);
    EXPECT_EQ(viewInClick, "html");
    int indexInClick = -2;
    list.Click.connect([&] { indexInClick = list.listIndex(); });
    list.setListIndex(2);
    EXPECT_EQ(indexInClick, 2);
}

TEST_F(Events, RefusedValuesRaiseErrorsAndNoEvent)
{
    auto number = [](auto&& write) {
        try {
            write();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { list.setListIndex(3); }), 380);
    EXPECT_EQ(number([&] { list.setListIndex(-2); }), 380);
    EXPECT_EQ(number([&] { check.setValue(3); }), 380);
    EXPECT_EQ(number([&] { pickOnly.setText("justify"); }), 383);
    EXPECT_EQ(number([&] { list.setList(7, "x"); }), 381);
    EXPECT_EQ(number([&] { list.removeItem(3); }), 5);
    EXPECT_EQ(number([&] { strip.tabs().item(3); }), 35600);
    EXPECT_EQ(number([&] { strip.tabs().item("nope"); }), 35601);
    EXPECT_EQ(number([&] { strip.tabs().add(0, "HTML", "again"); }), 35602);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(list.list(9), "");
}

TEST_F(Events, ListsKeepTheSelectionThroughInsertsAndRemovals)
{
    list.setListIndex(1); // "center"
    list.addItem("justify", 0);
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_EQ(list.text(), "center");
    list.removeItem(0);
    EXPECT_EQ(list.listIndex(), 1);
    seen.clear();
    list.removeItem(1);
    EXPECT_EQ(list.listIndex(), -1);
    list.clear();
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_TRUE(seen.empty()) << "removing entries raises no Click";
}

TEST_F(Events, EditableComboText)
{
    editable.setText("CENTER");
    EXPECT_EQ(editable.listIndex(), 1) << "the entry that reads so is selected";
    EXPECT_EQ(editable.text(), "CENTER");
    EXPECT_EQ(seen, (std::vector<std::string>{"editable Change"}));
    editable.setText("http://");
    EXPECT_EQ(editable.listIndex(), -1);
    editable.type("x.org");
    EXPECT_EQ(editable.text(), "http://x.org");
    EXPECT_EQ(editable.listIndex(), -1);
    EXPECT_THROW(pickOnly.type("a"), UserDriverError);
}

TEST_F(Events, PeoplePickTypeAndTick)
{
    list.pick("Right");
    list.pick(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"list Click", "list Click"})) << "a person's pick always clicks";
    seen.clear();

    check.click();
    check.click();
    check.setValue(CheckBox::vbGrayed);
    check.click();
    EXPECT_EQ(check.value(), CheckBox::vbUnchecked);
    EXPECT_EQ(seen.size(), 4u);
    seen.clear();

    text.setText("old");
    seen.clear();
    text.selectAll();
    text.type("ab\r\n");
    EXPECT_EQ(text.text(), "ab") << "a single-line box takes no line break";
    EXPECT_EQ(seen, (std::vector<std::string>{"text Change", "text Change"})) << "one Change per character";
    seen.clear();
    rich.setText("");
    rich.type("\xC3\xA9x\n");
    EXPECT_EQ(rich.text(), "\xC3\xA9x\r\n");
    EXPECT_EQ(rich.selStart(), 4u);
    EXPECT_EQ(seen.size(), 3u);

    rich.setText("one two");
    rich.select(7, 4);
    EXPECT_EQ(rich.selText(), "two") << "dragged from right to left";
    rich.pressDelete();
    EXPECT_EQ(rich.text(), "one ");
    rich.select(0, 0);
    rich.pressDelete();
    EXPECT_EQ(rich.text(), "ne ") << "without a selection the character after the caret goes";
    rich.select(3, 3);
    rich.pressDelete();
    EXPECT_EQ(rich.text(), "ne ") << "nothing after the caret";
    text.retype("new");
    EXPECT_EQ(text.text(), "new");
    seen.clear();
    text.retype("");
    EXPECT_EQ(text.text(), "") << "retyping nothing empties the box";
    EXPECT_EQ(seen, (std::vector<std::string>{"text Change"}));

    text.setText("kept");
    text.setLocked(true);
    seen.clear();
    text.type("z");
    text.retype("");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(text.text(), "kept");

    strip.tabs().item(1).click();
    strip.tabs().item(1).click();
    EXPECT_EQ(seen, (std::vector<std::string>{"strip Click", "strip Click"}));
}

TEST_F(Events, APersonCannotUseWhatIsHiddenOrDisabled)
{
    text.setEnabled(false);
    EXPECT_THROW(text.type("x"), UserDriverError);
    surface.setEnabled(false);
    EXPECT_THROW(check.click(), UserDriverError) << "a disabled container disables what it holds";
    surface.setEnabled(true);
    check.setVisible(false);
    EXPECT_THROW(check.click(), UserDriverError);
    try {
        list.pick("justify");
        FAIL();
    } catch (const UserDriverError& e) {
        EXPECT_NE(std::string(e.what()).find("lstSuggestionsList"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(Events, FocusMovesWhenAPersonActsAndTheLoserGetsLostFocus)
{
    std::vector<std::string> focus;
    text.LostFocus.connect([&] { focus.push_back("text lost"); });
    check.GotFocus.connect([&] { focus.push_back("check got"); });
    check.LostFocus.connect([&] { focus.push_back("check lost"); });

    // A hosted control: its surface loses the focus when the focus leaves it.
    Window colourField(surface, "ctlSelColor1");
    TextBox colourText(colourField, "txtColor");
    colourField.LostFocus.connect([&] { focus.push_back("field lost"); });
    colourText.LostFocus.connect([&] { focus.push_back("colour text lost"); });

    text.type("1");
    check.click();
    colourText.type("#fff");
    list.pick(0);
    Label label(surface, "Label6");
    label.click();
    EXPECT_TRUE(list.hasFocus()) << "a label takes no focus";
    EXPECT_EQ(focus, (std::vector<std::string>{"text lost", "check got", "check lost", "colour text lost", "field lost"}));
    EXPECT_THROW(label.setFocus(), RuntimeError);
}

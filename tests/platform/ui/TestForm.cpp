/*
 * Takes forms through loading, modal and modeless showing, hiding, unloading and reuse. Most tests
 * queue their answers on a ScriptedUserDriver before calling show(vbModal), because that call
 * returns only once the form has closed or the driver has failed; the queued steps run while it
 * waits. The checks then tell a hidden form, which is still loaded and keeps its values, from an
 * unloaded one, which is rebuilt from its design on next use. A closing user.finish() throws if an
 * answer is left over or an earlier one failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WindowCalls.h"
#include "platform/ui/ScriptedUserDriver.h"

using namespace scriven;

namespace {

// The constructor body is the design state. A form that is loaded again shows "2" in txtRows,
// which is how tests tell a fresh load from typed text such as "5" or "9".
struct TableControls {
    TextBox txtRows;
    CheckBox cbBorder;
    CommandButton btnOK;
    CommandButton btnCancel;
    explicit TableControls(Form& form)
        : txtRows(form, "txtRows"), cbBorder(form, "cbBorder"), btnOK(form, "btnOK"), btnCancel(form, "btnCancel")
    {
        form.setCaption("Insert Table");
        form.move(3000, 2000, 4800, 3600);
        txtRows.setText("2");
    }
};

// A dialog as the system's dialogs are made: OK hides it (its fields stay readable), Cancel unloads it.
class frmTable : public DesignedForm<TableControls> {
public:
    explicit frmTable(UiThread& thread) : DesignedForm(thread, "frmTable") {}
    // Counts runs of createControls, so a reload caused merely by touching controls() shows up as
    // 2.
    int loads = 0;
    int unloads = 0;

protected:
    void createControls() override
    {
        // The base call comes first: the buttons connected below belong to the control set it
        // makes. A reload brings new buttons, which is why the connecting is done here and not in
        // the constructor.
        DesignedForm::createControls();
        ++loads;
        controls().btnOK.Click.connect([this] { hide(); });
        // This unloads the form from inside a click of one of its own controls, so the button must
        // outlive its handler; the old controls go later, when the loop runs.
        controls().btnCancel.Click.connect([this] { unload(); });
        Unload.connect([this](int&) { ++unloads; });
    }
};

// The thread belongs to the base fixture, so it exists before the driver is built and is still
// there when the driver is destroyed.
struct FormTest : UiTest {
    ScriptedUserDriver user{thread};
};

} // namespace

TEST_F(FormTest, ModalShowReturnsWhenHiddenAndKeepsTheFields)
{
    frmTable form(thread);
    // Constructing a form does not load it; show does that here.
    EXPECT_FALSE(form.loaded());
    user.form("frmTable").type("txtRows", "5").tick("cbBorder", true).click("btnOK");
    form.show(vbModal, &surface);
    user.finish();
    EXPECT_TRUE(form.loaded());
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(form.controls().txtRows.text(), "5");
    EXPECT_EQ(form.controls().cbBorder.value(), 1);
    EXPECT_EQ(form.caption(), "Insert Table");
    EXPECT_EQ(form.loads, 1);
}

TEST_F(FormTest, UnloadFromItsOwnButtonAndTheNextUseStartsFromTheDesign)
{
    frmTable form(thread);
    user.form("frmTable").type("txtRows", "9").click("btnCancel");
    form.show(vbModal);
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.unloads, 1);
    thread.loop().doEvents(); // the old controls go now
    // The form is unloaded at this point, so controls() loads it a second time and the typed "9"
    // is lost.
    EXPECT_EQ(form.controls().txtRows.text(), "2") << "reaching the controls loads the design state";
    EXPECT_EQ(form.loads, 2);
    // Four is one set of TableControls, so the set from the first load is no longer counted among
    // the children.
    EXPECT_EQ(form.children().size(), 4u);
    user.finish();
}

TEST_F(FormTest, AFormWhoseLoadUnloadsItIsNotShown)
{
    frmTable form(thread);
    form.Load.connect([&] { form.unload(); });
    form.show(vbModal); // no driver step: it never opens
    EXPECT_FALSE(form.loaded());
    // Load is still connected, so the load that controls() attempts is undone again and there are
    // no controls to hand out.
    EXPECT_THROW(form.controls(), RuntimeError);
    user.finish();
}

TEST_F(FormTest, TitleBarCloseIsTheFormsOwnCloseAndMayBeRefused)
{
    frmTable form(thread);
    std::vector<int> modes;
    bool refuse = true;
    form.load();
    form.QueryUnload.connect([&](int& cancel, int mode) {
        modes.push_back(mode);
        if (refuse)
            cancel = 1;
    });
    // The first close is refused through cancel = 1 and leaves the form up for the next step. That
    // step clears refuse, so the second close goes through; both are logged as vbFormControlMenu.
    user.form("frmTable").closeBox().then("allow closing", [&](ModalThing&) { refuse = false; }).closeBox();
    form.show(vbModal);
    EXPECT_EQ(modes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu}));
    EXPECT_FALSE(form.loaded());
    // Handlers connected to the form itself survive an unload: the same QueryUnload handler logs a
    // third entry, now vbFormCode because code asked for the close.
    form.load();
    form.unload();
    EXPECT_EQ(modes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu, vbFormCode}));
    user.finish();
}

TEST_F(FormTest, ModalFormsNestWithTimersTicking)
{
    Timer progress(thread.loop(), 50, true);
    int ticks = 0;
    progress.Tick.connect([&] { ++ticks; });

    frmTable outer(thread);
    frmTable inner(thread);
    std::vector<std::string> order;
    // The handler blocks in inner.show, so the click on the outer form's check box does not finish
    // until the inner form has closed. That fixes "inner returned" ahead of the outer script's
    // next step.
    outer.controls().cbBorder.Click.connect([&] {
        inner.show(vbModal, &outer);
        order.push_back("inner returned");
    });

    // Both forms are named "frmTable", so the order of the two scripts decides which gets which:
    // the first answers the outer form, which opens first, and the second the inner one.
    user.form("frmTable")
        .waitUntil("two ticks", [&] { return ticks >= 2; })
        .tick("cbBorder", true) // opens the inner form
        .then("see the inner form gone", [&](ModalThing&) { order.push_back("outer acts again"); })
        .click("btnOK");
    // Ten ticks at 50 ms can only be reached if the timer goes on running under two nested modal
    // forms.
    user.form("frmTable").waitUntil("ten ticks", [&] { return ticks >= 10; }).click("btnOK");
    outer.show(vbModal, &surface);
    order.push_back("outer returned");
    user.finish();

    EXPECT_GE(ticks, 10);
    EXPECT_EQ(order, (std::vector<std::string>{"inner returned", "outer acts again", "outer returned"}));
    EXPECT_EQ(user.answered().size(), 2u);
}

TEST_F(FormTest, WhileAModalFormIsUpItsOwnerCannotBeReached)
{
    CommandButton behind(surface, "cmdBehind");
    frmTable form(thread);
    form.load();
    // This runs inside the driver's click, before show has returned, so the owner is still shut
    // off. The same click succeeds after show.
    form.controls().btnOK.Click.connect([&] { EXPECT_THROW(behind.click(), UserDriverError); });
    user.form("frmTable").click("btnOK");
    form.show(vbModal, &surface);
    behind.click(); // reachable again
    user.finish();
}

TEST_F(FormTest, ShowingAShownFormModallyIsError400)
{
    frmTable form(thread);
    form.show();
    EXPECT_TRUE(form.visible());
    try {
        // The form is already up without being modal, so this call must throw instead of waiting;
        // no answer is scripted that could close it.
        form.show(vbModal);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 400);
    }
    form.setVisible(false);
    EXPECT_TRUE(form.loaded());
    user.finish();
}

namespace {
// Default instances are kept by type and by thread, so this class has one of its own, apart from
// the frmTable objects above.
class frmAbout : public DesignedForm<TableControls> {
public:
    explicit frmAbout(UiThread& thread) : DesignedForm(thread, "frmAbout") {}
};
} // namespace

TEST_F(FormTest, TheDefaultInstanceIsSharedOnItsThreadAndNewOnesAreNot)
{
    auto& shared = Form::defaultInstance<frmAbout>(thread);
    EXPECT_EQ(&shared, &Form::defaultInstance<frmAbout>(thread));
    shared.controls().txtRows.setText("kept");
    shared.hide();
    EXPECT_EQ(Form::defaultInstance<frmAbout>(thread).controls().txtRows.text(), "kept")
        << "a form left loaded but hidden keeps its last values";
    // An instance built directly has its own controls: it reads "2" while the shared one still
    // holds "kept".
    frmAbout fresh(thread);
    EXPECT_EQ(fresh.controls().txtRows.text(), "2");

    UiThread other(ClockKind::Virtual);
    EXPECT_NE(&Form::defaultInstance<frmAbout>(other), &shared);
    user.finish();
}

TEST_F(FormTest, AFormTheScriptLeavesOpenFailsWithoutHanging)
{
    Timer busy(thread.loop(), 1, true); // keeps the loop from ever running dry
    frmTable form(thread);
    // Nothing in this script closes the form, so the 5000 ms limit is what ends the wait. With the
    // timer always due again, a wait for an idle loop would not end.
    user.form("frmTable").type("txtRows", "3").closesWithin(5000);
    try {
        form.show(vbModal);
        FAIL();
    } catch (const UserDriverError& e) {
        EXPECT_STREQ(e.what(), "the form \"frmTable\" is still open 5000 ms after its scripted answer");
    }
    EXPECT_FALSE(form.visible()) << "a failed driver leaves no form up";
    EXPECT_FALSE(form.modal());
    // Catching the error from show does not settle it: the driver remembers the failure and
    // finish() throws again.
    EXPECT_THROW(user.finish(), UserDriverError);
}

TEST_F(FormTest, AFormThatClosesItselfLaterIsWaitedFor)
{
    frmTable form(thread);
    // Created disabled and switched on by Load, so the 2000 ms run from the loading of the form.
    Timer closer(thread.loop(), 2000, false);
    closer.Tick.connect([&] {
        // Switched off before the unload so that it fires once; an enabled timer keeps repeating.
        closer.setEnabled(false);
        form.unload();
    });
    form.Load.connect([&] { closer.setEnabled(true); });
    // A script without steps still accepts the form's opening, and then waits for the form to
    // close by itself.
    user.form("frmTable");
    form.show(vbModal);
    EXPECT_FALSE(form.loaded());
    EXPECT_GE(thread.loop().now(), 2000);
    user.finish();
}

namespace {
struct IconControls {
    PictureBox picIcon;
    explicit IconControls(Form& form) : picIcon(form, "picIcon") { picIcon.move(120, 120, 480, 480); }
};
class frmIcon : public DesignedForm<IconControls> {
public:
    explicit frmIcon(UiThread& thread) : DesignedForm(thread, "frmIcon") {}
};
} // namespace

TEST_F(FormTest, TheDriverPressesAndReleasesTheMouseOnAControl)
{
    frmIcon form(thread);
    std::vector<std::string> seen;
    auto& icon = form.controls().picIcon;
    icon.MouseDown.connect([&](int button, int, int, int) { seen.push_back("down " + std::to_string(button)); });
    icon.MouseUp.connect([&](int button, int, int, int) {
        seen.push_back("up " + std::to_string(button));
        // The form is hidden only in the modal half of the test. In the modeless half it has to
        // stay up, because a double click raises MouseUp twice.
        if (form.modal())
            form.hide();
    });
    icon.DblClick.connect([&] { seen.push_back("double"); });
    user.form("frmIcon").mouseDown("picIcon", vbRightButton).mouseUp("picIcon", vbRightButton);
    form.show(vbModal);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2", "up 2"}));
    EXPECT_TRUE(icon.hasFocus());
    user.finish();

    seen.clear();
    form.show();
    icon.doubleClick();
    // The order is down, up, double, up: the second press arrives as DblClick and brings no
    // MouseDown of its own.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1", "up 1", "double", "up 1"}));
}

namespace {
struct LinkControls {
    TabStrip TabStrip1;
    Toolbar Toolbar1;
    ComboBox cmbTarget;
    ComboBox cmbLinksEditable;
    CommandButton OKbutton;
    explicit LinkControls(Form& form)
        : TabStrip1(form, "TabStrip1"), Toolbar1(form, "Toolbar1"),
          cmbTarget(form, "cmbTarget", ComboBox::vbComboDropdownList), cmbLinksEditable(form, "cmbLinksEditable"),
          OKbutton(form, "OKbutton")
    {
        // The arguments after the index are key and caption. The driver finds the tab by caption,
        // ignoring case ("email links"), while the handler reports the key "emaillink".
        TabStrip1.tabs().add(0, "hyperlink", "Hyperlinks");
        TabStrip1.tabs().add(0, "emaillink", "Email Links");
        Toolbar1.buttons().add(0, "bold");
        for (const char* target : {"_self", "_blank"})
            cmbTarget.addItem(target);
        cmbLinksEditable.setText("http://");
        OKbutton.move(3000, 2400, 975, 375);
    }
};
class frmLink : public DesignedForm<LinkControls> {
public:
    explicit frmLink(UiThread& thread) : DesignedForm(thread, "frmLink") {}
};
} // namespace

TEST_F(FormTest, TheDriverUsesTabsButtonsListsAndTheCursorAsAPersonWould)
{
    frmLink form(thread);
    form.move(1500, 1500, 6000, 4500);
    auto& c = form.controls();
    std::vector<std::string> seen;
    c.TabStrip1.Click.connect([&] { seen.push_back("tab " + c.TabStrip1.selectedItem()->key()); });
    c.Toolbar1.ButtonClick.connect([&](ToolbarButton& b) { seen.push_back("button " + b.key()); });
    c.cmbTarget.Click.connect([&] { seen.push_back("target " + c.cmbTarget.text()); });
    Hwnd underCursor = 0;
    c.OKbutton.Click.connect([&] {
        // Read before hide(), because afterwards the same screen point belongs to the surface.
        underCursor = WindowFromPoint(thread, Desktop::of(thread).cursorPos());
        form.hide();
    });

    user.form("frmLink")
        .clickTab("TabStrip1", "email links")
        .clickButton("Toolbar1", "bold")
        .pick("cmbTarget", "_BLANK")
        .type("cmbLinksEditable", "example.org")
        .moveCursorOnto("OKbutton")
        .click("OKbutton");
    form.show(vbModal);
    user.finish();
    EXPECT_EQ(seen, (std::vector<std::string>{"tab emaillink", "button bold", "target _blank"}));
    EXPECT_EQ(c.cmbLinksEditable.text(), "http://example.org");
    EXPECT_EQ(underCursor, c.OKbutton.hWnd());
    EXPECT_EQ(WindowFromPoint(thread, Desktop::of(thread).cursorPos()), surface.hWnd()) << "the form is gone";

    // A driver built later on the same thread takes over the answering. Its error names the form
    // being answered first and the cause after it.
    ScriptedUserDriver wrong(thread);
    wrong.form("frmLink").click("NoSuchButton");
    try {
        form.show(vbModal);
        FAIL();
    } catch (const UserDriverError& e) {
        EXPECT_STREQ(e.what(), "answering the form \"frmLink\": the form \"frmLink\" has no control \"NoSuchButton\"");
    }
}

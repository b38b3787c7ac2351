/*
 * Fills the about box and answers its clicks. The controls get their fixed texts and places when
 * they are built; loading then connects their clicks and adds the title and the version number.
 * The address label is both what the user reads and what is opened, so its caption must stay a
 * complete address.
 */
#include "dialogs/frmAbout.h"

#include <string>

#include "platform/system/App.h"
#include "platform/system/Shell.h"
#include "platform/ui/MessageBox.h"

namespace scriven {

// The lines and the lower labels share one left and one right edge: a label at 240 that is 5100
// wide ends at 5340, where both lines end. A change to one width should be carried to the others.
frmAboutControls::frmAboutControls(Form& form)
    : picIcon(form, "picIcon"), lblTitle(form, "lblTitle"), lblVersion(form, "lblVersion"), Line1(form, "Line1"),
      Label7(form, "Label7"), Label5(form, "Label5"), Label6(form, "Label6"), Line2(form, "Line2"),
      cmdOK(form, "cmdOK")
{
    form.setCaption("About Dorvan Scriven 2 HTML Editor");
    form.move(3000, 2000, 5700, 3900);
    picIcon.move(240, 240, 480, 480);
    picIcon.setPicture(Picture{Picture::Kind::Gif, 32, 32});
    lblTitle.move(960, 240, 4440, 315);
    lblVersion.move(960, 600, 4440, 255);
    Line1.setX1(240);
    Line1.setY1(1020);
    Line1.setX2(5340);
    Line1.setY2(1020);
    Label7.setCaption("Spelling checked with Hunspell and its dictionaries.");
    Label7.move(240, 1200, 5100, 495);
    Label5.setCaption("Visit us at:");
    Label5.move(240, 1860, 5100, 255);
    // Label6_Click reads this caption back and hands it to the shell.
    Label6.setCaption(std::string(productWebAddress));
    Label6.move(240, 2160, 5100, 255);
    Line2.setX1(240);
    Line2.setY1(2580);
    Line2.setX2(5340);
    Line2.setY2(2580);
    cmdOK.setCaption("OK");
    cmdOK.move(4260, 2820, 1095, 375);
}

// Only Load is connected here; the clicks of the controls are connected once the form loads.
frmAbout::frmAbout(UiThread& ui) : DesignedForm(ui, "frmAbout")
{
    Load.connect([this] { Form_Load(); });
}

void frmAbout::Form_Load()
{
    frmAboutControls& c = controls();
    c.picIcon.Click.connect([this] { picIcon_Click(); });
    c.Label6.Click.connect([this] { Label6_Click(); });
    c.cmdOK.Click.connect([this] { cmdOK_Click(); });
    // The three numbers are joined by dots: 2, 1 and 7 show as "Version: 2.1.7".
    c.lblVersion.setCaption("Version: " + std::to_string(App::major) + "." + std::to_string(App::minor) + "." +
                            std::to_string(App::revision));
    c.lblTitle.setCaption("Scriven 2 HTML Editor");
}

void frmAbout::picIcon_Click() { msgBox(thread(), "Thank you for using Scriven 2!", vbOKOnly); }

// Whether a handler took the address is not the about box's concern.
void frmAbout::Label6_Click() { thread().state<Shell>().execute(controls().Label6.caption()); }

// Nothing is read from this box after it closes, so it unloads at once instead of hiding.
void frmAbout::cmdOK_Click() { unload(); }

} // namespace scriven

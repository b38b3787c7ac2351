/*
 * Lets the user pick one special character from a list and leaves the chosen row's text in
 * strSelChar. The controls' constructor lays out the form and fills the list from the table below;
 * the form's Load handler then connects the two buttons and empties strSelChar. OK stores the row,
 * Cancel empties the string, and both end by hiding the form, so the string is the only result and
 * an empty one means that no row was taken.
 */
#include "dialogs/CharacterDialog.h"

namespace scriven {

// The characters U+00A2 to U+00FF in code point order, without the soft hyphen U+00AD: 94 code
// points less one give the 93 entries. The gap shifts the later places: place 10 is U+00AC, place
// 11 is U+00AE. The size is written out, so a row removed without lowering it would leave an empty
// view at the end, and a row too many does not compile.
const std::array<std::string_view, 93> specialCharacterEntries = {
    "¢ - Cent Sign",
    "£ - Pound Sign",
    "¤ - Currency Sign",
    "¥ - Yen Sign",
    "¦ - Broken Bar",
    "§ - Section Sign",
    "¨ - Diaeresis",
    "© - Copyright Sign",
    "ª - Feminine Ordinal Indicator",
    "« - Left-Pointing Double Angle Quotation Mark",
    "¬ - Not Sign",
    "® - Registered Sign",
    "¯ - Macron",
    "° - Degree Sign",
    "± - Plus-Minus Sign",
    "² - Superscript Two",
    "³ - Superscript Three",
    "´ - Acute Accent",
    "µ - Micro Sign",
    "¶ - Pilcrow Sign",
    "· - Middle Dot",
    "¸ - Cedilla",
    "¹ - Superscript One",
    "º - Masculine Ordinal Indicator",
    "» - Right-Pointing Double Angle Quotation Mark",
    "¼ - Vulgar Fraction One Quarter",
    "½ - Vulgar Fraction One Half",
    "¾ - Vulgar Fraction Three Quarters",
    "¿ - Inverted Question Mark",
    "À - Latin Capital Letter a With Grave",
    "Á - Latin Capital Letter a With Acute",
    "Â - Latin Capital Letter a With Circumflex",
    "Ã - Latin Capital Letter a With Tilde",
    "Ä - Latin Capital Letter a With Diaeresis",
    "Å - Latin Capital Letter a With Ring Above",
    "Æ - Latin Capital Letter ae",
    "Ç - Latin Capital Letter c With Cedilla",
    "È - Latin Capital Letter e With Grave",
    "É - Latin Capital Letter e With Acute",
    "Ê - Latin Capital Letter e With Circumflex",
    "Ë - Latin Capital Letter e With Diaeresis",
    "Ì - Latin Capital Letter i With Grave",
    "Í - Latin Capital Letter i With Acute",
    "Î - Latin Capital Letter i With Circumflex",
    "Ï - Latin Capital Letter i With Diaeresis",
    "Ð - Latin Capital Letter eth",
    "Ñ - Latin Capital Letter n With Tilde",
    "Ò - Latin Capital Letter o With Grave",
    "Ó - Latin Capital Letter o With Acute",
    "Ô - Latin Capital Letter o With Circumflex",
    "Õ - Latin Capital Letter o With Tilde",
    "Ö - Latin Capital Letter o With Diaeresis",
    "× - Multiplication Sign",
    "Ø - Latin Capital Letter o With Stroke",
    "Ù - Latin Capital Letter u With Grave",
    "Ú - Latin Capital Letter u With Acute",
    "Û - Latin Capital Letter u With Circumflex",
    "Ü - Latin Capital Letter u With Diaeresis",
    "Ý - Latin Capital Letter y With Acute",
    "Þ - Latin Capital Letter Thorn",
    "ß - Latin Small Letter Sharp s",
    "à - Latin Small Letter a With Grave",
    "á - Latin Small Letter a With Acute",
    "â - Latin Small Letter a With Circumflex",
    "ã - Latin Small Letter a With Tilde",
    "ä - Latin Small Letter a With Diaeresis",
    "å - Latin Small Letter a With Ring Above",
    "æ - Latin Small Letter ae",
    "ç - Latin Small Letter c With Cedilla",
    "è - Latin Small Letter e With Grave",
    "é - Latin Small Letter e With Acute",
    "ê - Latin Small Letter e With Circumflex",
    "ë - Latin Small Letter e With Diaeresis",
    "ì - Latin Small Letter i With Grave",
    "í - Latin Small Letter i With Acute",
    "î - Latin Small Letter i With Circumflex",
    "ï - Latin Small Letter i With Diaeresis",
    "ð - Latin Small Letter eth",
    "ñ - Latin Small Letter n With Tilde",
    "ò - Latin Small Letter o With Grave",
    "ó - Latin Small Letter o With Acute",
    "ô - Latin Small Letter o With Circumflex",
    "õ - Latin Small Letter o With Tilde",
    "ö - Latin Small Letter o With Diaeresis",
    "÷ - Division Sign",
    "ø - Latin Small Letter o With Stroke",
    "ù - Latin Small Letter u With Grave",
    "ú - Latin Small Letter u With Acute",
    "û - Latin Small Letter u With Circumflex",
    "ü - Latin Small Letter u With Diaeresis",
    "ý - Latin Small Letter y With Acute",
    "þ - Latin Small Letter Thorn",
    "ÿ - Latin Small Letter y With Diaeresis",
};

// The list is built on Frame1, so the class must declare Frame1 before it: members are initialised
// in the order of their declaration, not in the order written here.
frmSpecialCharsControls::frmSpecialCharsControls(Form& form)
    : Frame1(form, "Frame1"), lstSpecChar(Frame1, "lstSpecChar"), OKbutton(form, "OKbutton"),
      CancelBtn(form, "CancelBtn")
{
    form.setCaption("Special Characters");
    form.move(3000, 2000, 6300, 4500);
    Frame1.setCaption("Select Character");
    Frame1.move(120, 120, 5940, 3300);
    // Fits the frame with 120 left over at the right (5940 - 120 - 5700) and at the bottom (3300 -
    // 240 - 2940); change both sizes together.
    lstSpecChar.move(120, 240, 5700, 2940);
    lstSpecChar.font().name = "Courier";
    for (std::string_view entry : specialCharacterEntries)
        lstSpecChar.addItem(std::string(entry));
    OKbutton.setCaption("OK");
    OKbutton.move(3660, 3600, 1095, 375);
    CancelBtn.setCaption("Cancel");
    CancelBtn.move(4920, 3600, 1095, 375);
}

// Connects Load alone; the buttons are left to Form_Load, which reaches them through controls().
frmSpecialChars::frmSpecialChars(UiThread& ui) : DesignedForm(ui, "frmSpecialChars")
{
    Load.connect([this] { Form_Load(); });
}

void frmSpecialChars::Form_Load()
{
    frmSpecialCharsControls& c = controls();
    c.OKbutton.Click.connect([this] { OKbutton_Click(); });
    c.CancelBtn.Click.connect([this] { CancelBtn_Click(); });
    // Drops an earlier choice, so that after loading the string stays empty until OK is clicked.
    strSelChar.clear();
}

void frmSpecialChars::OKbutton_Click()
{
    strSelChar = controls().lstSpecChar.text();
    hide();
}

void frmSpecialChars::CancelBtn_Click()
{
    // Also discards what an earlier OK stored, so a cancelled dialog can't pass on an old choice.
    strSelChar.clear();
    hide();
}

} // namespace scriven

#pragma once

#include <memory>
#include <string>

#include "platform/dom/TextRange.h"
#include "platform/runtime/Timer.h"
#include "platform/spell/WSpell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/ProgressBar.h"

namespace scriven {

struct frmSpellCheckControls {
    explicit frmSpellCheckControls(Form& form);

    Label problemLbl;
    TextBox txtProblemText;
    Label Label1;
    TextBox txtChangeToText;
    Label Label2;
    ListBox lstSuggestionsList;
    CommandButton ignoreBtn;
    CommandButton ignoreAllBtn;
    CommandButton btnChangeBtn;
    CommandButton addBtn;
    CommandButton CancelBtn;
    ProgressBar ProgressBar1;
    Timer Timer1;
    // Made when the form loads; a component that cannot be made ends the check there.
    std::unique_ptr<WSpell> WSpell1;
};

// The spelling dialog, one shared instance per thread: it walks the document of the shown editor's surface
// word by word, one word per tick of its timer so that the window stays responsive, and stops at each word
// the spelling checker does not accept until the user ignores, changes or adds it. An error of the checker
// or of the text range ends the check and closes the dialog; the editor goes on.
class frmSpellCheck : public DesignedForm<frmSpellCheckControls> {
public:
    explicit frmSpellCheck(UiThread& ui);

    // Runs the whole check; returns when the dialog has closed.
    void checkSpelling();

private:
    void Form_Load();
    void Form_Unload();
    void Timer1_Timer();
    void ignoreBtn_Click();
    void ignoreAllBtn_Click();
    void btnChangeBtn_Click();
    void addBtn_Click();
    void CancelBtn_Click();
    void lstSuggestionsList_Click();

    void reportUnreadableLexicons();
    void showProgress();
    void showProblem();
    void nextWord();
    void restartTimer();
    // The error handler of the steps and buttons: a failure ends the check.
    template <typename Body>
    void orEndCheck(const char* procedure, Body&& body);

    std::shared_ptr<TextRange> currentRange;
    std::string currentWord;
};

} // namespace scriven

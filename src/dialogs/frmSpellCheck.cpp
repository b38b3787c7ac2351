#include "dialogs/frmSpellCheck.h"

#include <algorithm>
#include <array>

#include "platform/editing/DHTMLSafe.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"
#include "properties/EditorState.h"

namespace scriven {

namespace {

constexpr const char* kWord = "word";

// What a person uses on a word that stopped the walk.
std::array<Control*, 6> wordControls(frmSpellCheckControls& c)
{
    return {&c.txtChangeToText, &c.lstSuggestionsList, &c.ignoreBtn, &c.ignoreAllBtn, &c.btnChangeBtn, &c.addBtn};
}

} // namespace

frmSpellCheckControls::frmSpellCheckControls(Form& form)
    : problemLbl(form, "problemLbl"), txtProblemText(form, "txtProblemText"), Label1(form, "Label1"),
      txtChangeToText(form, "txtChangeToText"), Label2(form, "Label2"),
      lstSuggestionsList(form, "lstSuggestionsList"), ignoreBtn(form, "ignoreBtn"),
      ignoreAllBtn(form, "ignoreAllBtn"), btnChangeBtn(form, "btnChangeBtn"), addBtn(form, "addBtn"),
      CancelBtn(form, "CancelBtn"), ProgressBar1(form, "ProgressBar1"), Timer1(form.thread().loop(), 1, false)
{
    form.setCaption("Spell Check");
    form.move(3000, 2000, 6000, 4200);
    problemLbl.setCaption("Not in dictionary:");
    problemLbl.move(120, 120, 3600, 255);
    txtProblemText.move(120, 400, 3600, 315);
    Label1.setCaption("Change To:");
    Label1.move(120, 840, 3600, 255);
    txtChangeToText.move(120, 1120, 3600, 315);
    Label2.setCaption("Suggestions:");
    Label2.move(120, 1560, 3600, 255);
    lstSuggestionsList.move(120, 1840, 3600, 1500);
    int top = 400;
    for (auto [button, caption] : {std::pair{&ignoreBtn, "&Ignore"}, std::pair{&ignoreAllBtn, "I&gnore All"},
                                   std::pair{&btnChangeBtn, "&Change"}, std::pair{&addBtn, "&Add"},
                                   std::pair{&CancelBtn, "Cancel"}}) {
        button->setCaption(caption);
        button->move(4080, top, 1575, 375);
        top += 500;
    }
    ProgressBar1.move(120, 3480, 5535, 240);
    // Until a word stops the walk only Cancel can be used.
    for (Control* control : wordControls(*this))
        control->setEnabled(false);
}

frmSpellCheck::frmSpellCheck(UiThread& ui) : DesignedForm(ui, "frmSpellCheck")
{
    Load.connect([this] { Form_Load(); });
    Unload.connect([this](int&) { Form_Unload(); });
}

void frmSpellCheck::checkSpelling()
{
    EditorState& editor = thread().state<EditorState>();
    if (!editor.dhtmlControl)
        throw RuntimeError(err::ObjectNotSet, "checkSpelling");
    std::shared_ptr<Element> body = editor.dhtmlControl->dom().body();
    if (!body)
        throw RuntimeError(err::ObjectNotSet, "checkSpelling");
    currentRange = body->createTextRange();
    currentRange->collapse(true);
    currentRange->moveEnd(kWord, 1);
    show(vbModal, editor.editorInstance);
}

template <typename Body>
void frmSpellCheck::orEndCheck(const char* procedure, Body&& body)
{
    if (!trap(thread().log(), procedure, std::forward<Body>(body)))
        unload();
}

void frmSpellCheck::Form_Load()
{
    frmSpellCheckControls& c = controls();
    c.Timer1.Tick.connect([this] { Timer1_Timer(); });
    c.ignoreBtn.Click.connect([this] { ignoreBtn_Click(); });
    c.ignoreAllBtn.Click.connect([this] { ignoreAllBtn_Click(); });
    c.btnChangeBtn.Click.connect([this] { btnChangeBtn_Click(); });
    c.addBtn.Click.connect([this] { addBtn_Click(); });
    c.CancelBtn.Click.connect([this] { CancelBtn_Click(); });
    c.lstSuggestionsList.Click.connect([this] { lstSuggestionsList_Click(); });
    orEndCheck("Form_Load", [&] {
        c.WSpell1 = std::make_unique<WSpell>(thread());
        reportUnreadableLexicons();
        c.Timer1.setEnabled(true);
    });
}

// Each failure goes to the log; the user is told once, before the first word.
void frmSpellCheck::reportUnreadableLexicons()
{
    const std::vector<RuntimeError>& failures = controls().WSpell1->unreadableLexicons();
    if (failures.empty())
        return;
    std::string files;
    for (const RuntimeError& e : failures) {
        logTrappedError(thread().log(), "Form_Load", e.number(), e.description() + ": " + e.source());
        files += (files.empty() ? "" : ", ") + e.source();
    }
    const bool one = failures.size() == 1;
    msgBox(thread(),
           (one ? "The user dictionary " : "The user dictionaries ") + files +
               " cannot be read. The check goes on without " + (one ? "its" : "their") + " words.",
           vbOKOnly);
}

// The controls go on the loop's next turn: no tick of theirs may reach the dialog after this.
void frmSpellCheck::Form_Unload() { controls().Timer1.setEnabled(false); }

void frmSpellCheck::Timer1_Timer()
{
    orEndCheck("Timer1_Timer", [&] {
        frmSpellCheckControls& c = controls();
        c.txtChangeToText.setText("");
        c.Timer1.setEnabled(false);
        currentWord = std::string(trim(currentRange->text()));
        if (c.WSpell1->checkWord(currentWord)) {
            showProgress();
            nextWord();
            restartTimer();
            return;
        }
        currentRange->scrollIntoView(false);
        currentRange->select();
        showProblem();
    });
}

void frmSpellCheck::showProgress()
{
    frmSpellCheckControls& c = controls();
    c.ProgressBar1.setValue(static_cast<int>(c.ProgressBar1.value() + 1) % 100);
    c.ProgressBar1.setVisible(true);
    for (Control* control : wordControls(c))
        control->setEnabled(false);
}

void frmSpellCheck::showProblem()
{
    frmSpellCheckControls& c = controls();
    c.ProgressBar1.setVisible(false);
    c.ProgressBar1.setValue(0);
    for (Control* control : wordControls(c))
        control->setEnabled(true);
    c.CancelBtn.setEnabled(true);
    c.txtProblemText.setText(currentWord);
    c.WSpell1->setCurrentWord(currentWord);
    c.lstSuggestionsList.clear();
    c.WSpell1->suggest();
    std::int16_t count = c.WSpell1->suggestionCount();
    for (std::int16_t i = 0; i < count; ++i)
        c.lstSuggestionsList.addItem(c.WSpell1->suggestion(i));
}

// Reaching the end of the body ends the check.
void frmSpellCheck::nextWord()
{
    currentRange->collapse(true);
    currentRange->move(kWord, 1);
    if (currentRange->moveEnd(kWord, 1) == 0)
        unload();
}

void frmSpellCheck::restartTimer()
{
    if (loaded())
        controls().Timer1.setEnabled(true);
}

void frmSpellCheck::ignoreBtn_Click()
{
    orEndCheck("ignoreBtn_Click", [&] {
        controls().WSpell1->ignoreOnce();
        nextWord();
        restartTimer();
    });
}

// The same word is checked again, and is now accepted.
void frmSpellCheck::ignoreAllBtn_Click()
{
    orEndCheck("ignoreAllBtn_Click", [&] {
        frmSpellCheckControls& c = controls();
        c.WSpell1->ignoreAll();
        c.WSpell1->ignoreOnce();
        c.Timer1.setEnabled(true);
    });
}

// The replacement is pasted as markup; the range is then put on its first word, which the next step checks.
void frmSpellCheck::btnChangeBtn_Click()
{
    orEndCheck("btnChangeBtn_Click", [&] {
        frmSpellCheckControls& c = controls();
        const std::string& replacement = c.txtChangeToText.text();
        std::string text = currentRange->text();
        if (!text.empty() && text.back() == ' ')
            currentRange->pasteHTML(replacement + " ");
        else
            currentRange->pasteHTML(replacement);
        int k = replacement.empty() ? -1 : static_cast<int>(std::count(replacement.begin(), replacement.end(), ' '));
        currentRange->moveStart(kWord, -(k + 1));
        if (k >= 1)
            currentRange->moveEnd(kWord, -k);
        // Nothing was pasted in place of the word: the range, empty now, takes the word that followed,
        // which the next step would otherwise pass over unchecked.
        if (k == -1)
            currentRange->moveEnd(kWord, 1);
        c.Timer1.setEnabled(true);
    });
}

void frmSpellCheck::addBtn_Click()
{
    orEndCheck("addBtn_Click", [&] {
        WSpell& spell = *controls().WSpell1;
        std::string lexicon = spell.userLexiconFileName(0);
        if (!lexicon.empty())
            spell.addWord(lexicon, spell.currentWord(), WSpell::actionAccept, "");
        nextWord();
        restartTimer();
    });
}

void frmSpellCheck::CancelBtn_Click() { unload(); }

void frmSpellCheck::lstSuggestionsList_Click()
{
    frmSpellCheckControls& c = controls();
    c.txtChangeToText.setText(c.lstSuggestionsList.text());
}

} // namespace scriven

#include "platform/editing/FindDialog.h"

#include "platform/runtime/Text.h"

namespace scriven {

namespace {

std::u32string toChars(std::string_view text, bool matchCase)
{
    std::u32string chars;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = nextChar(text, i);
        chars.push_back(matchCase ? c : lowerChar(c));
    }
    return chars;
}

} // namespace

FindDialogControls::FindDialogControls(Form& form)
    : lblFind(form, "lblFind"), txtFind(form, "txtFind"), chkMatchCase(form, "chkMatchCase"),
      cmdFindNext(form, "cmdFindNext"), cmdCancel(form, "cmdCancel"), lblMessage(form, "lblMessage")
{
    form.setCaption("Find");
    form.move(0, 0, 5400, 1800);
    lblFind.setCaption("Find what:");
    lblFind.move(120, 180, 1000, 255);
    txtFind.move(1200, 120, 2700, 315);
    chkMatchCase.setCaption("Match case");
    chkMatchCase.move(120, 600, 1800, 255);
    cmdFindNext.setCaption("Find Next");
    cmdFindNext.move(4050, 120, 1200, 375);
    cmdCancel.setCaption("Cancel");
    cmdCancel.move(4050, 600, 1200, 375);
    lblMessage.move(120, 1080, 3800, 255);
}

FindDialog::FindDialog(UiThread& thread) : DesignedForm<FindDialogControls>(thread, "frmFind") {}

void FindDialog::createControls()
{
    DesignedForm<FindDialogControls>::createControls();
    FindDialogControls& c = controls();
    c.cmdFindNext.Click.connect([this] {
        FindDialogControls& c = controls();
        c.lblMessage.setCaption("");
        const std::string& what = c.txtFind.text();
        if (what.empty() || !findNext)
            return;
        if (!findNext(what, c.chkMatchCase.value() == CheckBox::vbChecked))
            c.lblMessage.setCaption("The search text was not found.");
    });
    c.cmdCancel.Click.connect([this] { hide(); });
}

std::optional<std::pair<std::size_t, std::size_t>> findInBodyText(const BodyText& text, std::string_view what,
                                                                 bool matchCase, std::size_t from)
{
    std::u32string needle = toChars(what, matchCase);
    const std::u32string& chars = text.chars();
    if (needle.empty() || needle.size() > chars.size())
        return std::nullopt;
    auto matchesAt = [&](std::size_t at) {
        for (std::size_t i = 0; i < needle.size(); ++i) {
            char32_t c = matchCase ? chars[at + i] : lowerChar(chars[at + i]);
            if (c != needle[i])
                return false;
        }
        return true;
    };
    std::size_t last = chars.size() - needle.size();
    from = std::min(from, last + 1);
    for (std::size_t at = from; at <= last; ++at) {
        if (matchesAt(at))
            return std::pair{at, at + needle.size()};
    }
    for (std::size_t at = 0; at < from && at <= last; ++at) {
        if (matchesAt(at))
            return std::pair{at, at + needle.size()};
    }
    return std::nullopt;
}

} // namespace scriven

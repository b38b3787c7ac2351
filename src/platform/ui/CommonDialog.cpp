/*
 * Runs file and colour choosers as modal things that a user driver answers. Each show method goes
 * through run(), which marks the dialog as showing and blocks in runModalThing. Meanwhile
 * chooseFile, chooseColor or cancel stores the answer and sets answered_, which makes modalOpen()
 * false. The properties outlive the run, so the caller reads the result from them afterwards.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/runtime/RuntimeError.h"

namespace scriven {

CommonDialog::CommonDialog(UiThread& thread, std::string name) : thread_(&thread), name_(std::move(name)) {}

void CommonDialog::showOpen() { run(Showing::Open); }

void CommonDialog::showSave() { run(Showing::Save); }

void CommonDialog::showColor() { run(Showing::Color); }

void CommonDialog::run(Showing what)
{
    if (showing_ != Showing::Nothing)
        throw UserDriverError(describe() + " is shown already");
    showing_ = what;
    answered_ = false;
    cancelled_ = false;
    // Resets showing_ on every way out, an exception included; otherwise the next show would be
    // refused as shown already.
    struct Closing {
        CommonDialog& dialog;
        ~Closing() { dialog.showing_ = Showing::Nothing; }
    } closing{*this};
    runModalThing(*thread_, *this);
    if (cancelled_ && cancelError_)
        throw RuntimeError(err::CancelSelected, name_);
}

std::vector<std::pair<std::string, std::string>> CommonDialog::filters() const
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound is "<=" so that a final "|" still yields its empty last part: "A|" gives "A" and
    // "", one pair. An empty filter gives none.
    while (start <= filter_.size() && !filter_.empty()) {
        std::size_t bar = filter_.find('|', start);
        if (bar == std::string::npos)
            bar = filter_.size();
        parts.push_back(filter_.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // A last description without a pattern is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

void CommonDialog::requireShowing(Showing what, std::string_view action) const
{
    bool file = what == Showing::Open || what == Showing::Save;
    // Open and Save stand for each other here, so chooseFile can ask for Open and serve both.
    bool ok = file ? (showing_ == Showing::Open || showing_ == Showing::Save) : showing_ == what;
    if (!ok || answered_)
        throw UserDriverError("cannot " + std::string(action) + ": " +
                              (showing_ == Showing::Nothing ? "no dialog is open" : describe() + " is open"));
}

void CommonDialog::chooseFile(std::string path, int filterIndex)
{
    requireShowing(Showing::Open, "choose a file");
    if (path.empty())
        throw UserDriverError("cannot choose a file without a name in " + describe());
    // Checked before anything is stored, so a refused choice leaves the dialog open and its
    // properties unchanged.
    if (filterIndex != 0) {
        if (filterIndex < 1 || filterIndex > static_cast<int>(filters().size()))
            throw UserDriverError(describe() + " has no filter " + std::to_string(filterIndex));
        filterIndex_ = filterIndex;
    }
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: in "/a.b/report" it belongs to the folder, so with
    // DefaultExt "txt" the name becomes "/a.b/report.txt".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension && !defaultExt_.empty())
        path += "." + defaultExt_;
    fileName_ = std::move(path);
    answered_ = true;
}

void CommonDialog::chooseColor(OleColor color)
{
    requireShowing(Showing::Color, "choose a colour");
    if (color > 0xFFFFFF)
        throw UserDriverError(describe() + " offers no colour " + std::to_string(color));
    color_ = color;
    answered_ = true;
}

void CommonDialog::cancel()
{
    if (showing_ == Showing::Nothing || answered_)
        throw UserDriverError("cannot cancel: no dialog is open");
    cancelled_ = true;
    answered_ = true;
}

std::string_view CommonDialog::modalKind() const
{
    return showing_ == Showing::Color ? modal::ColorDialog : modal::FileDialog;
}

std::string CommonDialog::modalName() const
{
    // The colour chooser ignores DialogTitle and keeps its fixed title.
    if (!dialogTitle_.empty() && showing_ != Showing::Color)
        return dialogTitle_;
    switch (showing_) {
    case Showing::Save:
        return "Save As";
    case Showing::Color:
        return "Color";
    default:
        return "Open";
    }
}

} // namespace scriven

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/UiThread.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

// The common dialog: a file chooser for opening and for saving, and a colour chooser. Its properties
// stay between uses (the filter index keeps the choice last made). Each Show runs modally and hands the
// dialog to the user driver. A cancel raises error 32755 when CancelError is set, else it leaves FileName
// and Color as they were.
class CommonDialog : public ModalThing {
public:
    enum Flags : int { cdlOFNReadOnly = 1, cdlOFNOverwritePrompt = 2, cdlOFNHideReadOnly = 4 };
    enum class Showing { Nothing, Open, Save, Color };

    explicit CommonDialog(UiThread& thread, std::string name = "CommonDialog1");

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& dialogTitle() const { return dialogTitle_; }
    void setDialogTitle(std::string title) { dialogTitle_ = std::move(title); }
    // Description and pattern pairs, separated by "|".
    const std::string& filter() const { return filter_; }
    void setFilter(std::string filter) { filter_ = std::move(filter); }
    // 1-based.
    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int index) { filterIndex_ = index; }
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }
    const std::string& defaultExt() const { return defaultExt_; }
    void setDefaultExt(std::string ext) { defaultExt_ = std::move(ext); }
    bool cancelError() const { return cancelError_; }
    void setCancelError(bool on) { cancelError_ = on; }
    // A colour value 0x00BBGGRR.
    OleColor color() const { return color_; }
    void setColor(OleColor color) { color_ = color; }

    void showOpen();
    void showSave();
    void showColor();

    // What the open dialog shows.
    Showing showing() const { return showing_; }
    // The filter as (description, pattern) pairs.
    std::vector<std::pair<std::string, std::string>> filters() const;

    // What a person does while the dialog is open: picks a file (and a filter: 0 keeps the current one),
    // picks a colour, or cancels. A chosen name without an extension gets DefaultExt.
    void chooseFile(std::string path, int filterIndex = 0);
    void chooseColor(OleColor color);
    void cancel();

    std::string_view modalKind() const override;
    // The dialog's title as it shows: DialogTitle, else "Open", "Save As" or "Color".
    std::string modalName() const override;
    bool modalOpen() const override { return showing_ != Showing::Nothing && !answered_; }

private:
    void run(Showing what);
    void requireShowing(Showing what, std::string_view action) const;

    UiThread* thread_;
    std::string name_;
    std::string fileName_;
    std::string dialogTitle_;
    std::string filter_;
    int filterIndex_ = 1;
    int flags_ = 0;
    std::string defaultExt_;
    bool cancelError_ = false;
    OleColor color_ = 0;
    Showing showing_ = Showing::Nothing;
    bool answered_ = false;
    bool cancelled_ = false;
};

} // namespace scriven

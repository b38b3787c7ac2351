#include <new>
#include <string>

#include "control/ctlScriven2.h"
#include "menus/modMenuBar.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/system/FileSystemObject.h"
#include "platform/system/HostFolders.h"
#include "platform/system/Settings.h"
#include "platform/system/TextStream.h"
#include "platform/ui/MessageBox.h"
#include "properties/PropertyStore.h"

namespace scriven {

namespace {

constexpr const char* fileFilter =
    "HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
// The read-only check box hidden.
constexpr int fileDialogFlags = 4;

void prepareDialog(CommonDialog& dialog, std::string fileName, std::string title)
{
    dialog.setFileName(std::move(fileName));
    dialog.setDialogTitle(std::move(title));
    dialog.setFilter(fileFilter);
    dialog.setFlags(fileDialogFlags);
}

} // namespace

void ctlScriven2::openLocal()
{
    trap(ui_.log(), "openLocal", [&] {
        prepareDialog(CommonDialog1, "", "Open Local File");
        // The save dialog makes a cancel an error; here a cancel is an empty name.
        CommonDialog1.setCancelError(false);
        CommonDialog1.showOpen();
        if (!CommonDialog1.fileName().empty())
            readAndOpenLocalFile(CommonDialog1.fileName());
    });
}

void ctlScriven2::readAndOpenLocalFile(const std::string& path)
{
    trap(ui_.log(), "readAndOpenLocalFile", [&] {
        if (!path.empty() && path != state_.currentLocalFile) {
            std::string text;
            try {
                TextStream file = FileSystemObject(ui_.state<HostFolders>()).openTextFile(path, FileSystemObject::ForReading);
                text = file.readAll();
                file.close();
            } catch (const RuntimeError&) {
                msgBox(ui_, "There was an error opening the file " + path + ".  File does not exist or is locked.",
                       vbOKOnly, "Scriven Open Local File Error");
                return;
            }
            state_.currentLocalFile = path;
            // Stored directly: the file's own document, not the page's.
            ui_.state<PropertyStore>().setText(Property::content, std::move(text));
            displayContent();
        }
        updateRecentFiles(mcMenuBar1, path);
    });
}

void ctlScriven2::saveLocal()
{
    trap(ui_.log(), "saveLocal", [&] {
        if (!state_.currentLocalFile.empty())
            saveToLocalFile(state_.currentLocalFile);
        else
            saveLocalAs("");
    });
}

void ctlScriven2::saveLocalAs(const std::string& fileName)
{
    bool prepared = trap(ui_.log(), "saveLocalAs", [&] {
        prepareDialog(CommonDialog1, !fileName.empty() ? fileName : state_.currentLocalFile, "Save Local File");
        CommonDialog1.setCancelError(true);
    });
    if (!prepared)
        return;
    // A cancel, like any other error from here on, ends the save without a word.
    try {
        CommonDialog1.showSave();
        const std::string chosen = CommonDialog1.fileName();
        int answer = vbYes;
        if (FileSystemObject(ui_.state<HostFolders>()).fileExists(chosen))
            answer = msgBox(ui_, chosen + " already exists.\r\nDo you want to replace it?", vbYesNo, "Save As");
        if (answer == vbYes && !chosen.empty())
            saveToLocalFile(chosen);
        else if (answer == vbNo)
            saveLocalAs(chosen);
    } catch (const RuntimeError&) {
    } catch (const std::bad_alloc&) {
    }
}

void ctlScriven2::saveToLocalFile(const std::string& path)
{
    trap(ui_.log(), "saveToLocalFile", [&] {
        try {
            Variant content = savedContent();
            // Nothing to be had (an unknown content method, a document that could not be read) must not
            // replace the file with nothing.
            if (content.isEmpty())
                throw RuntimeError(err::InvalidProcedureCall, "There is no document to save.",
                                   "saveToLocalFile");
            FileSystemObject(ui_.state<HostFolders>()).replaceTextFile(path, std::move(content).toText());
        } catch (...) {
            msgBox(ui_, "There was an error saving the file " + path + ".", vbOKOnly, "Scriven Save Local File Error");
            throw;
        }
        state_.currentLocalFile = path;
        updateRecentFiles(mcMenuBar1, path);
    });
}

void ctlScriven2::openRecentFiles(std::int16_t n)
{
    trap(ui_.log(), "openRecentFiles", [&] {
        const std::string domain = ui_.state<PropertyStore>().text(Property::domain);
        readAndOpenLocalFile(
            getSetting(ui_.state<HostFolders>(), "Scriven2", domain, "recentFiles" + std::to_string(n), ""));
    });
}

} // namespace scriven

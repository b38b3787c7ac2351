// The image dialog's Upload and Delete pages.
#include "dialogs/FrmImage.h"

#include <initializer_list>
#include <optional>

#include "platform/picture/Picture.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/system/FileSystemObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"

namespace scriven {

namespace {

constexpr const char* kNoImageChosen = "Please select an image to upload.";

} // namespace

// Switches the four upload controls together. Turning them on enables the upload button whatever
// the two text boxes hold, so uploadRefusal has to test both texts again at the click.
void frmImage::enableUploadControls(bool on)
{
    frmImageControls& c = controls();
    for (Control* control : std::initializer_list<Control*>{&c.txtSelectedFile, &c.cmdBrowse, &c.txtImageName,
                                                            &c.cmdUploadImage})
        control->setEnabled(on);
}

void frmImage::enableDeleteControls(bool on)
{
    frmImageControls& c = controls();
    c.cmbPictureDelete.setEnabled(on);
    c.cmdDelete.setEnabled(on);
}

// The button needs both a file and a name. The texts are trimmed first, so a name of three spaces
// counts as empty and leaves the button disabled.
void frmImage::updateUploadButton()
{
    frmImageControls& c = controls();
    c.cmdUploadImage.setEnabled(!trim(c.txtSelectedFile.text()).empty() &&
                                !trim(c.txtImageName.text()).empty());
}

void frmImage::cmdBrowse_Click()
{
    frmImageControls& c = controls();
    CommonDialog& chooser = c.CommonDialog1;
    // The name is emptied before the chooser opens, so an empty name afterwards means that nothing
    // was chosen. A name left from an earlier use would otherwise pass for a new choice.
    chooser.setFileName("");
    chooser.setDialogTitle("Choose File");
    chooser.setFilter("Image Files (*.jpg;*.gif)|*.jpg;*.jpeg;*.gif;");
    chooser.setFlags(CommonDialog::cdlOFNHideReadOnly);
    chooser.showOpen();
    std::string file = chooser.fileName();
    if (file.empty())
        return;
    c.txtSelectedFile.setText(file);
    displayPreview(file);
}

void frmImage::cmdUploadImage_Click()
{
    frmImageControls& c = controls();
    // A trimmed copy, so that the checks and the sending work on the same path.
    std::string path(trim(c.txtSelectedFile.text()));
    std::string refusal = uploadRefusal(path);
    if (!refusal.empty())
        msgBox(ui_, refusal, vbOKOnly);
    else
        sendUpload(path);
    // Refused or sent, the user chooses the next file afresh.
    c.txtImageName.setText("");
    // The clearing has to come after sendUpload, which reads the image name straight from its text
    // box.
    c.txtSelectedFile.setText("");
}

std::string frmImage::uploadRefusal(const std::string& path)
{
    frmImageControls& c = controls();
    FileSystemObject files(ui_.state<HostFolders>());
    if (path.empty() || !files.fileExists(path))
        return kNoImageChosen;
    // An empty file cannot make a file part.
    std::int64_t size = files.fileSize(path);
    if (size == 0)
        return kNoImageChosen;
    if (trim(c.txtImageName.text()).empty())
        return "Please provide a name for the selected image.";
    // A limit that is not a number sets none.
    const std::string& limitText = store_.text(Property::MaxUploadSize);
    std::optional<double> limit = limitText.empty() ? std::nullopt : parseNumber(limitText);
    if (limit && static_cast<double>(size) > wholePart(*limit))
        return "The selected file exceeds the maximum upload size.  Uploaded files must be smaller than " +
               numberText(wholePart(*limit)) + "  bytes.";
    // A picture without a measurable size would send no width and height.
    try {
        raisingOutOfMemory([&] { loadPicture(path); });
    } catch (const RuntimeError&) {
        return "The selected file is not a GIF or JPEG picture.";
    }
    return {};
}

void frmImage::sendUpload(const std::string& path)
{
    frmImageControls& c = controls();
    ctlHttpRequest& request = c.ctlHttpUpload;
    // A request that cannot be started (a port that is no number) ends the upload, not the dialog.
    trap(log_, "cmdUploadImage_Click", [&] {
        FileSystemObject files(ui_.state<HostFolders>());
        prepareRequest(request);
        request.addFormVariable("svImageName", 0, c.txtImageName.text());
        request.addFormVariable("svImageSize", 0, str(files.fileSize(path)));
        // The image box serves as a ruler: it takes the picture, and its size in twips is divided
        // by the twips per pixel. At 15 twips per pixel, a width of 1500 gives 100. The casts keep
        // the fraction for the rounding, which takes a half to the even neighbour, so 2.5 becomes
        // 2.
        c.frmSize.setPicture(loadPicture(path));
        double width = roundHalfEven(double(c.frmSize.width()) / Screen::twipsPerPixelX());
        double height = roundHalfEven(double(c.frmSize.height()) / Screen::twipsPerPixelY());
        // The box is needed for the measurement only, so it lets go of the picture before the
        // request is sent.
        c.frmSize.setPicture(std::nullopt);
        request.addFormVariable("svImageWidth", 0, str(width));
        request.addFormVariable("svImageHeight", 0, str(height));
        request.addFormVariable("svImageFile", 1, path);
        sendRequest(request, 1, store_.text(Property::PathToImageUpload));
    });
}

void frmImage::ctlHttpUpload_complete(const std::string& httpResponce)
{
    report("HTTP Success", "Successfully retrieved image upload page.", httpResponce,
           store_.text(Property::PathToImageUpload));
    // The list is fetched again because the upload may have added an image to it.
    loadImageList();
    controls().TabStripImage.setEnabled(true);
    enableUploadControls(true);
    uploading = false;
    clearPreview();
}

void frmImage::cmdDelete_Click()
{
    if (msgBox(ui_, "Are you sure you wish to delete this image?", vbOKCancel, "Delete Image") != vbOK)
        return;
    frmImageControls& c = controls();
    ctlHttpRequest& request = c.ctlHttpDelete;
    // A request that cannot be started ends the delete, not the dialog.
    trap(log_, "cmdDelete_Click", [&] {
        prepareRequest(request);
        SimpleElementRef image = imageList ? childAt(*imageList, c.cmbPictureDelete.listIndex()) : nullptr;
        if (!image)
            throw RuntimeError(err::ObjectNotSet, "frmImage");
        // Everything the list said of the image goes back, in its order, also elements the dialog never
        // reads.
        for (int i = 0; SimpleElementRef element = childAt(*image, i); ++i)
            request.addFormVariable(element->name, 0, element->Text.str());
        sendRequest(request, 1, store_.text(Property::PathToImageDelete));
    });
}

void frmImage::ctlHttpDelete_complete(const std::string& httpResponce)
{
    report("HTTP Success", "Successfully retrieved image delete page.", httpResponce,
           store_.text(Property::PathToImageDelete));
    // Fetched again so that the combos stop offering an image that the server has removed.
    loadImageList();
    deleting = false;
}

} // namespace scriven

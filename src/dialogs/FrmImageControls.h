#pragma once

#include "net/ctlHttpRequest.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Containers.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"

namespace scriven {

// The image dialog as designed: its three pages, the thumbnail frame shown on every page, the buttons, the
// file chooser, the four request controls and the five timers, all made when the form loads and gone when it
// unloads. The Insert page shows at first; the Upload and Delete pages are hidden.
struct frmImageControls {
    explicit frmImageControls(Form& form);

    TabStrip TabStripImage;

    Frame frmSelectImage;
    Label lblImage;
    ComboBox cmbPictureInsert;
    Label lblAlt;
    TextBox txtAlt;
    Label lblAlign;
    ComboBox cmbAlign;
    Label lblWidth;
    TextBox txtFsWidth;
    Label lblHeight;
    TextBox txtFsHeight;
    Label lblVSpace;
    TextBox txtvSpace;
    Label lblHSpace;
    TextBox txthSpace;
    Label lblBorder;
    TextBox txtBorder;
    ProgressBar pbInsert;

    Frame frmUploadImage;
    Label lblSelectFile;
    TextBox txtSelectedFile;
    CommandButton cmdBrowse;
    Label lblImageName;
    TextBox txtImageName;
    CommandButton cmdUploadImage;
    ProgressBar pbUpload;
    ImageBox frmSize;

    Frame frmDeleteImage;
    Label lblDeleteImage;
    ComboBox cmbPictureDelete;
    CommandButton cmdDelete;
    ProgressBar pbDelete;

    Frame frmThumbnail;
    ImageBox imgPreview;
    Label lblFileSizeText;
    Label lblFileSize;
    ProgressBar pbPreview;

    CommandButton OKbutton;
    CommandButton CancelButton;

    CommonDialog CommonDialog1;

    ctlHttpRequest ctlHttpList;
    ctlHttpRequest ctlHttpPreview;
    ctlHttpRequest ctlHttpUpload;
    ctlHttpRequest ctlHttpDelete;

    Timer tmrLoadingImageList;
    Timer tmrLoadingPreview;
    Timer tmrUploadingImage;
    Timer tmrDeleteingImage;
    Timer tmrGeneral;
};

} // namespace scriven

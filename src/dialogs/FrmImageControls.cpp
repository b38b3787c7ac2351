/*
 * Builds the image dialog's controls and lays them out in twips. The constructor creates three
 * overlapping page frames beside a shared thumbnail frame, then places each page's fields, buttons
 * and progress bar. Just the Insert page and its tab are ready for use here; frmImage adds the
 * other tabs when it loads and shows one page at a time. The requests and timers belong to the
 * thread's loop rather than to a frame, and frmImage connects their events.
 */
#include "dialogs/FrmImageControls.h"

namespace scriven {

namespace {

// Also sets the pace of the progress bars: they gain 1 per tick and wrap at 100, so a full sweep
// takes 100 * 60 ms = 6 seconds.
constexpr Millis kTimerInterval = 60;

// The boxes of a page line up: a label, and its field to the right of it.
void placeField(Label& label, Control& field, const char* caption, int top)
{
    label.setCaption(caption);
    // The label sits 45 lower than its field so that its text lines up with the text inside the
    // box. For a top of 360 the label is at 405, and the field spans 1260 to 3435.
    label.move(120, top + 45, 1095, 255);
    field.move(1260, top, 2175, 315);
}

void placeProgress(ProgressBar& bar, int left, int top, int width)
{
    bar.move(left, top, width, 195);
    // Hidden until progressTick finds the matching request running.
    bar.setVisible(false);
}

} // namespace

// C++ initialises members in the order of their declaration, not of this list, so each frame must
// be declared ahead of the controls that take it as their parent.
frmImageControls::frmImageControls(Form& form)
    : TabStripImage(form, "TabStripImage"), frmSelectImage(form, "frmSelectImage"),
      lblImage(frmSelectImage, "lblImage"),
      cmbPictureInsert(frmSelectImage, "cmbPictureInsert", ComboBox::vbComboDropdownList),
      lblAlt(frmSelectImage, "lblAlt"), txtAlt(frmSelectImage, "txtAlt"),
      lblAlign(frmSelectImage, "lblAlign"),
      cmbAlign(frmSelectImage, "cmbAlign", ComboBox::vbComboDropdownList),
      lblWidth(frmSelectImage, "lblWidth"), txtFsWidth(frmSelectImage, "txtFsWidth"),
      lblHeight(frmSelectImage, "lblHeight"), txtFsHeight(frmSelectImage, "txtFsHeight"),
      lblVSpace(frmSelectImage, "lblVSpace"), txtvSpace(frmSelectImage, "txtvSpace"),
      lblHSpace(frmSelectImage, "lblHSpace"), txthSpace(frmSelectImage, "txthSpace"),
      lblBorder(frmSelectImage, "lblBorder"), txtBorder(frmSelectImage, "txtBorder"),
      pbInsert(frmSelectImage, "pbInsert"), frmUploadImage(form, "frmUploadImage"),
      lblSelectFile(frmUploadImage, "lblSelectFile"), txtSelectedFile(frmUploadImage, "txtSelectedFile"),
      cmdBrowse(frmUploadImage, "cmdBrowse"), lblImageName(frmUploadImage, "lblImageName"),
      txtImageName(frmUploadImage, "txtImageName"), cmdUploadImage(frmUploadImage, "cmdUploadImage"),
      pbUpload(frmUploadImage, "pbUpload"), frmSize(frmUploadImage, "frmSize"),
      frmDeleteImage(form, "frmDeleteImage"), lblDeleteImage(frmDeleteImage, "lblDeleteImage"),
      cmbPictureDelete(frmDeleteImage, "cmbPictureDelete", ComboBox::vbComboDropdownList),
      cmdDelete(frmDeleteImage, "cmdDelete"), pbDelete(frmDeleteImage, "pbDelete"),
      frmThumbnail(form, "frmThumbnail"), imgPreview(frmThumbnail, "imgPreview"),
      lblFileSizeText(frmThumbnail, "lblFileSizeText"), lblFileSize(frmThumbnail, "lblFileSize"),
      pbPreview(frmThumbnail, "pbPreview"), OKbutton(form, "OKbutton"), CancelButton(form, "CancelButton"),
      CommonDialog1(form.thread(), "CommonDialog1"), ctlHttpList(form.thread().loop()),
      ctlHttpPreview(form.thread().loop()), ctlHttpUpload(form.thread().loop()),
      ctlHttpDelete(form.thread().loop()), tmrLoadingImageList(form.thread().loop(), kTimerInterval, true),
      tmrLoadingPreview(form.thread().loop(), kTimerInterval, true),
      tmrUploadingImage(form.thread().loop(), kTimerInterval, true),
      tmrDeleteingImage(form.thread().loop(), kTimerInterval, true),
      tmrGeneral(form.thread().loop(), kTimerInterval, true)
{
    form.setCaption("Images");
    form.move(2400, 1800, 7680, 6090);

    TabStripImage.move(120, 120, 7335, 4935);
    Tab& insert = TabStripImage.tabs().add(0, "Insert", "Insert");
    // frmImage compares tags, not captions, to decide which page to show, so this text has to
    // match the one in its page switch.
    insert.setTag("Insert");

    // Read after the strip has been moved, since the pages are positioned inside its client area
    // with a margin of 60 on each side.
    const int pageLeft = TabStripImage.clientLeft() + 60;
    const int pageTop = TabStripImage.clientTop() + 60;
    const int pageHeight = TabStripImage.clientHeight() - 120;
    // All three pages take the same rectangle, so exactly one may be visible; the other two are
    // hidden below.
    for (Frame* page : {&frmSelectImage, &frmUploadImage, &frmDeleteImage})
        page->move(pageLeft, pageTop, 3615, pageHeight);
    frmSelectImage.setCaption("Select Image");
    frmUploadImage.setCaption("Upload Image");
    frmUploadImage.setVisible(false);
    frmDeleteImage.setCaption("Delete Image");
    frmDeleteImage.setVisible(false);

    placeField(lblImage, cmbPictureInsert, "Image:", 360);
    placeField(lblAlt, txtAlt, "Alt Text:", 780);
    placeField(lblAlign, cmbAlign, "Alignment:", 1200);
    // "Not Set" must stay first: OKbutton_Click treats index 0 as no alignment and returns the
    // text of any other entry as it stands here.
    for (const char* entry : {"Not Set", "Left", "Right", "Texttop", "Absmiddle", "Baseline", "Absbottom",
                              "Bottom", "Middle", "Top"})
        cmbAlign.addItem(entry);
    cmbAlign.setListIndex(0);
    placeField(lblWidth, txtFsWidth, "Width:", 1620);
    placeField(lblHeight, txtFsHeight, "Height:", 2040);
    placeField(lblVSpace, txtvSpace, "V Space:", 2460);
    placeField(lblHSpace, txthSpace, "H Space:", 2880);
    placeField(lblBorder, txtBorder, "Border:", 3300);
    placeProgress(pbInsert, 120, 3840, 3375);

    placeField(lblSelectFile, txtSelectedFile, "Select File:", 360);
    cmdBrowse.setCaption("Browse...");
    // Ends at 2280 + 1155 = 3435, the right edge of the fields, as the other page buttons do.
    cmdBrowse.move(2280, 780, 1155, 375);
    placeField(lblImageName, txtImageName, "Image Name:", 1320);
    cmdUploadImage.setCaption("Upload Image");
    cmdUploadImage.move(1800, 1800, 1635, 375);
    placeProgress(pbUpload, 120, 3840, 3375);
    frmSize.setVisible(false);

    placeField(lblDeleteImage, cmbPictureDelete, "Image:", 360);
    cmdDelete.setCaption("Delete");
    cmdDelete.move(2280, 840, 1155, 375);
    placeProgress(pbDelete, 120, 3840, 3375);

    frmThumbnail.setCaption("Thumbnail Preview");
    // The page frames are 3615 wide, so an offset of 3735 leaves a gap of 120 between page and
    // thumbnail. It is a child of the form, not of a page, and so stays visible on all of them.
    frmThumbnail.move(pageLeft + 3735, pageTop, 2535, pageHeight);
    // displayPreview restores this position and size through constants of its own, which have to
    // agree with these numbers.
    imgPreview.move(120, 600, 2295, 2295);
    lblFileSizeText.setCaption("File Size:");
    lblFileSizeText.move(120, 3000, 855, 255);
    lblFileSize.move(1020, 3000, 1395, 255);
    placeProgress(pbPreview, 120, 3840, 2295);

    OKbutton.setCaption("OK");
    // The strip ends at 120 + 4935 = 5055, so the buttons start 120 below it; Cancel ends at 7455,
    // level with the strip's right edge.
    OKbutton.move(5100, 5175, 1095, 375);
    CancelButton.setCaption("Cancel");
    CancelButton.move(6360, 5175, 1095, 375);
}

} // namespace scriven

#include "dialogs/FrmImage.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "control/diagnostics/DebugLog.h"
#include "control/diagnostics/HttpOutcomeReport.h"
#include "control/diagnostics/ReplyFormatErrorPage.h"
#include "control/exchanges/RequestVariables.h"
#include "control/html/CleanWhitespace.h"
#include "net/SimpleDOMParser.h"
#include "platform/dom/UrlResolution.h"
#include "platform/editing/DHTMLSafe.h"
#include "platform/picture/Picture.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Text.h"
#include "platform/system/FileSystemObject.h"
#include "platform/system/RawFile.h"
#include "properties/EditorState.h"
#include "properties/SwitchTests.h"

namespace scriven {

namespace {

// The same square that FrmImageControls gives imgPreview at design time (120, 600, 2295, 2295).
// displayPreview puts the box back there before each picture, so the two places have to change
// together.
constexpr int kPreviewBox = 2295; // twips, the thumbnail's square
constexpr int kPreviewLeft = 120;
constexpr int kPreviewTop = 600;
constexpr int kDeleteAttempts = 3;

// Load and the page switch end at an error with one debug-log line holding its description.
template <typename Body>
void logDescriptionOnError(UiThread& ui, Body&& body)
{
    try {
        raisingOutOfMemory(std::forward<Body>(body));
    } catch (const RuntimeError& e) {
        debugLog(ui, e.description());
    }
}

// A box's text as a result field: a number, blanks around it allowed, rounded down and held within the
// 16-bit range; 0 for anything else.
std::int16_t boxNumber(const TextBox& box)
{
    std::optional<double> number = parseNumber(box.text());
    if (!number)
        return 0;
    double whole = wholePart(*number);
    // The clamp has to come before the cast, because converting a double outside the 16-bit range
    // is undefined in C++. "12.7" gives 12 and "40000" gives 32767.
    whole = std::clamp(whole, double(std::numeric_limits<std::int16_t>::min()),
                       double(std::numeric_limits<std::int16_t>::max()));
    return static_cast<std::int16_t>(whole);
}

// The strict counterpart of boxNumber: text that is not a number raises a type mismatch instead of
// giving 0. applyImage relies on that error to stop at the first bad value.
double numberOf(const std::string& text)
{
    std::optional<double> number = parseNumber(text);
    if (!number)
        throw RuntimeError(err::TypeMismatch, "frmImage");
    return *number;
}

// A progress timer's tick: while its request runs the tab strip stays disabled and the bars show and step;
// otherwise they hide at 0, unless another request still uses them. True while the request runs.
bool progressTick(bool busy, TabStrip& tabs, std::initializer_list<ProgressBar*> bars, bool restBars = true)
{
    if (busy) {
        tabs.setEnabled(false);
        for (ProgressBar* bar : bars) {
            bar->setVisible(true);
            // The remainder keeps the value from 0 to 99, so a bar at 99 starts again at 0 and
            // runs for as long as the request does.
            bar->setValue(std::fmod(bar->value() + 1, 100));
        }
        return true;
    }
    // The bars stay as they are while another request shares one of them. The tab strip is not
    // enabled again here either; tmrGeneral_Timer does that once no request is left.
    if (!restBars)
        return false;
    for (ProgressBar* bar : bars) {
        bar->setVisible(false);
        bar->setValue(0);
    }
    return false;
}

// Both image lists hold this one entry, selected.
void showSingleEntry(ComboBox& insertList, ComboBox& deleteList, const char* entry)
{
    for (ComboBox* list : {&insertList, &deleteList}) {
        list->clear();
        list->addItem(entry);
    }
    // Both lists are filled before either is selected: selecting raises Click, and chooseImage
    // then selects the same index in the other list, which must already hold the entry.
    insertList.setListIndex(0);
    deleteList.setListIndex(0);
}

// The text an image shows in the lists: its first child's, whatever that child is named; "" when it has
// none, so that the entries stay aligned with the root's children.
std::string entryText(const SimpleElement& image)
{
    SimpleElementRef first = childAt(image, 0);
    return first ? first->Text.str() : std::string();
}

} // namespace

SimpleElementRef childAt(const SimpleElement& parent, int index)
{
    // An index past 32767 gives null instead of being cut down to a wrong 16-bit value. The loops
    // over children count upwards until they meet null, so this also ends them.
    if (index < 0 || index > std::numeric_limits<std::int16_t>::max())
        return nullptr;
    return parent.ChildElements().Item(static_cast<std::int16_t>(index));
}

std::string sizeText(double bytes)
{
    // Scaling by 100 before rounding and dividing by 100 afterwards keeps two decimals. 1536 bytes
    // give 1.5, then 150, then 1.5 KB; 128 bytes give 12.5, which goes to the even 12 and so to
    // 0.12 KB.
    return str(roundHalfEven(wholePart(bytes) / 1024 * 100) / 100) + " KB";
}

frmImage::frmImage(UiThread& ui, MessageWindow& messageWindow)
    : DesignedForm(ui, "frmImage"), ui_(ui), store_(ui.state<PropertyStore>()), messageWindow_(messageWindow),
      log_([&ui](std::string_view line) { debugLog(ui, line); })
{
    Load.connect([this] { Form_Load(); });
    Unload.connect([this](int&) { Form_Unload(); });
}

template <typename... Args, typename Handler>
void frmImage::handle(Event<Args...>& event, Handler handler)
{
    // The handler holds a weak pointer to life_, which dies with the form. The expired test must
    // come first, because loaded() already reads the form and would touch a destroyed object if
    // the order were turned round.
    event.connect([this, life = std::weak_ptr<char>(life_), handler](Args... args) {
        if (life.expired() || !loaded())
            return;
        handler(args...);
    });
}

template <typename... Args, typename Handler>
void frmImage::handleRequest(Event<Args...>& event, std::string procedure, bool& busy, Handler handler)
{
    handle(event, [this, procedure, &busy, handler](Args... args) {
        // The request has ended even when its handler did not get through, so the dialog is not left busy.
        if (!trap(log_, procedure, [&] { handler(args...); }))
            busy = false;
    });
}

void frmImage::createControls()
{
    // The base class goes first, and the handlers are connected afterwards to the controls this
    // form then holds.
    DesignedForm::createControls();
    frmImageControls& c = controls();

    handle(c.TabStripImage.Click, [this] { TabStripImage_Click(); });
    handle(c.cmbPictureInsert.Click, [this, &c] { chooseImage(c.cmbPictureInsert, c.cmbPictureDelete); });
    handle(c.cmbPictureDelete.Click, [this, &c] { chooseImage(c.cmbPictureDelete, c.cmbPictureInsert); });
    handle(c.OKbutton.Click, [this] { OKbutton_Click(); });
    handle(c.CancelButton.Click, [this] { CancelButton_Click(); });
    handle(c.cmdBrowse.Click, [this] { cmdBrowse_Click(); });
    handle(c.cmdUploadImage.Click, [this] { cmdUploadImage_Click(); });
    handle(c.cmdDelete.Click, [this] { cmdDelete_Click(); });
    handle(c.txtSelectedFile.Change, [this] { updateUploadButton(); });
    handle(c.txtImageName.Change, [this] { updateUploadButton(); });

    handle(c.ctlHttpList.started, [this] { loadingList = true; });
    // The string given with each request names the handler for trap when it fails, and the flag is
    // passed by reference so that the wrapper can clear this request's own flag and no other.
    handleRequest(c.ctlHttpList.complete, "ctlHttpList_complete", loadingList,
                  [this](const std::string& body) { ctlHttpList_complete(body); });
    handleFailures(
        c.ctlHttpList, "ctlHttpList", loadingList, [this] { return store_.text(Property::PathToImageList); },
        [this] {
            // A failed list request leaves the lists on their loading entry, so the placeholder
            // for an empty list replaces it before the flag is cleared.
            showNoImages();
            loadingList = false;
        });

    handle(c.ctlHttpPreview.started, [this] { loadingPreview = true; });
    handleRequest(c.ctlHttpPreview.complete, "ctlHttpPreview_complete", loadingPreview,
                  [this](const std::string& body) { ctlHttpPreview_complete(body); });
    handleFailures(
        c.ctlHttpPreview, "ctlHttpPreview", loadingPreview, [this] { return selectedImagePath; },
        [this] { loadingPreview = false; });

    handle(c.ctlHttpUpload.started, [this] {
        uploading = true;
        // The upload controls are off from the start of the request until it ends, so that a
        // second upload cannot be started from them meanwhile. The failure path below turns them
        // on again.
        enableUploadControls(false);
    });
    handleRequest(c.ctlHttpUpload.complete, "ctlHttpUpload_complete", uploading,
                  [this](const std::string& body) { ctlHttpUpload_complete(body); });
    handleFailures(
        c.ctlHttpUpload, "ctlHttpUpload", uploading,
        [this] { return store_.text(Property::PathToImageUpload); },
        [this] {
            enableUploadControls(true);
            uploading = false;
        });

    handle(c.ctlHttpDelete.started, [this] { deleting = true; });
    handleRequest(c.ctlHttpDelete.complete, "ctlHttpDelete_complete", deleting,
                  [this](const std::string& body) { ctlHttpDelete_complete(body); });
    handleFailures(
        c.ctlHttpDelete, "ctlHttpDelete", deleting,
        [this] { return store_.text(Property::PathToImageDelete); }, [this] { deleting = false; });

    handle(c.tmrLoadingImageList.Tick, [this] { tmrLoadingImageList_Timer(); });
    handle(c.tmrLoadingPreview.Tick, [this] { tmrLoadingPreview_Timer(); });
    handle(c.tmrUploadingImage.Tick, [this] { tmrUploadingImage_Timer(); });
    handle(c.tmrDeleteingImage.Tick, [this] { tmrDeleteingImage_Timer(); });
    handle(c.tmrGeneral.Tick, [this] { tmrGeneral_Timer(); });
}

void frmImage::handleFailures(ctlHttpRequest& request, const std::string& name, bool& busy,
                              std::function<std::string()> path, std::function<void()> after)
{
    handleRequest(request.error, name + "_error", busy,
                  [this, path, after](std::int16_t number, const std::string& description) {
                      reportHttpError(ui_, messageWindow_, number, description, path());
                      after();
                  });
    handleRequest(request.parseError, name + "_parseError", busy,
                  [this, path, after](std::int16_t, const std::string& description, const std::string& raw) {
                      report("HTTP Error", description, raw, path());
                      after();
                  });
    handleRequest(request.timeout, name + "_timeout", busy, [this, path, after] {
        reportHttpTimeout(ui_, messageWindow_, path());
        after();
    });
}

void frmImage::Form_Load()
{
    logDescriptionOnError(ui_, [&] {
        frmImageControls& c = controls();
        // The flags are cleared before the first request goes out, as the timers act on whatever
        // they find in them.
        loadingList = loadingPreview = uploading = deleting = false;
        enableInsertControls(false);
        enableUploadControls(false);
        enableDeleteControls(false);
        imgPath.clear();
        imgAltText.clear();
        imgAlignment.clear();
        imgWidth = imgHeight = imgVspace = imgHspace = imgBorder = 0;
        tempFiles.clear();
        // One below the first index: the first preview file brings the count to 0, so it stays the
        // index of the last entry in tempFiles.
        tempFileCount = -1;

        // The Insert tab is there from the controls' constructor. The other two need both a server
        // path to send to and a configuration that does not remove them. The tag, not the caption,
        // is what the page switch compares.
        if (!store_.text(Property::PathToImageUpload).empty() && !uploadTabRemoved(store_))
            c.TabStripImage.tabs().add(0, "Upload", "Upload").setTag("Upload");
        if (!store_.text(Property::PathToImageDelete).empty() && !deleteTabRemoved(store_))
            c.TabStripImage.tabs().add(0, "Delete", "Delete").setTag("Delete");

        // Set before the list is requested, because the list's reply enables OK only when this
        // says Insert, and loadPreview reads it too.
        currentTab = "Insert";
        loadImageList();
    });
}

void frmImage::Form_Unload()
{
    debugLog(ui_, "unloading image form");
    FileSystemObject files(ui_.state<HostFolders>());
    for (const std::string& file : tempFiles) {
        // A file that will not go is left after a few attempts, so that the form finishes unloading.
        for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
            // If the check itself fails, the value stays false and the file counts as gone, which
            // ends its attempts.
            bool exists = false;
            ignoreErrors([&] { exists = files.fileExists(file); });
            if (!exists)
                break;
            ignoreErrors([&] { files.deleteFile(file); });
            // Pending events run between attempts, which gives whatever still holds the file a
            // chance to let go of it.
            ui_.loop().doEvents();
        }
    }
}

void frmImage::enableInsertControls(bool on)
{
    frmImageControls& c = controls();
    for (Control* control : std::initializer_list<Control*>{&c.cmbPictureInsert, &c.txtAlt, &c.cmbAlign,
                                                            &c.txtvSpace, &c.txthSpace, &c.txtBorder})
        control->setEnabled(on);
    // Width and height have a further condition: the configuration can keep them disabled even
    // while the rest of the page is on.
    bool sizeOn = on && !imageSizeFieldsKeptDisabled(store_);
    c.txtFsWidth.setEnabled(sizeOn);
    c.txtFsHeight.setEnabled(sizeOn);
}

void frmImage::clearImageFields()
{
    frmImageControls& c = controls();
    c.cmbPictureInsert.clear();
    c.cmbPictureDelete.clear();
    for (TextBox* box : {&c.txtAlt, &c.txtFsWidth, &c.txtFsHeight, &c.txtvSpace, &c.txthSpace, &c.txtBorder,
                         &c.txtSelectedFile, &c.txtImageName})
        box->setText("");
    // Entry 0 is "Not Set", the one OKbutton_Click takes as no alignment.
    c.cmbAlign.setListIndex(0);
}

void frmImage::loadImageList()
{
    frmImageControls& c = controls();
    clearImageFields();
    // No image of the old list can be chosen or deleted until the new one has been read.
    imageList.reset();
    enableDeleteControls(false);
    // Selecting the placeholder raises Click and reaches applyImage, which returns at once because
    // the list was reset above. Resetting later would apply an old image to the loading entry.
    showSingleEntry(c.cmbPictureInsert, c.cmbPictureDelete, "Loading....");
    prepareRequest(c.ctlHttpList);
    sendRequest(c.ctlHttpList, 0, store_.text(Property::PathToImageList));
}

void frmImage::ctlHttpList_complete(const std::string& httpResponce)
{
    frmImageControls& c = controls();
    const std::string path = store_.text(Property::PathToImageList);
    report("HTTP Success", "Successfully retrieved image list.", httpResponce, path);

    std::string givenToReader = httpResponce;
    std::string cleaned = cleanWhitespace(givenToReader);
    SimpleDOMParser parser(log_);
    imageList = parser.ParseTakingText(cleaned);
    clearImageFields();

    if (!imageList) {
        showReplyFormatError(messageWindow_, XmlReply::ImageList, path, givenToReader);
    } else {
        for (int i = 0; SimpleElementRef image = childAt(*imageList, i); ++i) {
            std::string entry = entryText(*image);
            c.cmbPictureInsert.addItem(entry);
            c.cmbPictureDelete.addItem(std::move(entry));
        }
    }

    if (c.cmbPictureInsert.listCount() > 0) {
        c.cmbPictureInsert.setListIndex(0);
        c.cmbPictureDelete.setListIndex(0);
        enableInsertControls(true);
        enableUploadControls(true);
        enableDeleteControls(true);
        c.OKbutton.setEnabled(currentTab == "Insert");
    } else {
        showNoImages();
    }
    loadingList = false;
}

void frmImage::showNoImages()
{
    frmImageControls& c = controls();
    showSingleEntry(c.cmbPictureInsert, c.cmbPictureDelete, "No Images Available");
    enableInsertControls(false);
    enableDeleteControls(false);
    // Uploading needs no existing image, so its controls are on even when the list is empty or
    // could not be read.
    enableUploadControls(true);
    clearPreview();
    c.OKbutton.setEnabled(false);
}

void frmImage::chooseImage(ComboBox& picked, ComboBox& other)
{
    // Selecting the same entry in the other list raises its Click, which must not choose a second time.
    if (choosing_)
        return;
    choosing_ = true;
    // The destructor lowers the flag on every way out, an exception included. A flag left raised
    // would make both lists ignore further choices.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{choosing_};
    other.setListIndex(picked.listIndex());
    applyImage(picked.listIndex());
}

void frmImage::applyImage(int index)
{
    // Covers the placeholder entries too: "Loading...." and "No Images Available" have an index
    // but no image behind them.
    if (!imageList || imageList->ChildElements().Count() == 0)
        return;
    frmImageControls& c = controls();
    // A value that does not convert ends the applying silently; what was set before it stays.
    ignoreErrors([&] {
        SimpleElementRef image = childAt(*imageList, index);
        if (!image)
            throw RuntimeError(err::SubscriptOutOfRange, "frmImage");
        // Elements are matched by name and others are skipped, so an image may lack some of them;
        // a field without its element keeps what it showed before.
        for (int i = 0; SimpleElementRef element = childAt(*image, i); ++i) {
            const std::string text = element->Text.str();
            if (element->name == "svImageName") {
                c.txtAlt.setText(text);
            } else if (element->name == "svImageSize") {
                c.lblFileSize.setCaption(sizeText(numberOf(text)));
            } else if (element->name == "svImageWidth") {
                std::string width(trim(text));
                // A size of 0 is shown as a blank box, and boxNumber turns the blank back into 0
                // when OK is pressed.
                c.txtFsWidth.setText(width == "0" ? std::string() : width);
            } else if (element->name == "svImageHeight") {
                // The test for empty text comes first so that numberOf, which raises an error on
                // text it cannot convert, is not called for a missing height.
                c.txtFsHeight.setText(text.empty() || numberOf(text) == 0 ? std::string() : text);
            } else if (element->name == "svImagePath") {
                loadPreview(text);
                // This path is what OK returns as imgPath and what the preview's reports name.
                selectedImagePath = text;
            }
        }
    });
}

void frmImage::loadPreview(const std::string& path)
{
    frmImageControls& c = controls();
    const Tab* selected = c.TabStripImage.selectedItem();
    // Both the strip and currentTab must say Upload, because they differ during a page switch: on
    // leaving Upload the strip already shows the new tab while currentTab still holds the old one.
    // The chosen image is then requested as it should be.
    bool onUploadPage = selected && selected->tag() == "Upload" && currentTab == "Upload";
    if (!trim(c.txtSelectedFile.text()).empty() || !onUploadPage) {
        prepareRequest(c.ctlHttpPreview);
        sendRequest(c.ctlHttpPreview, 0, path);
        return;
    }
    // The Upload page keeps the preview of its own file.
    c.lblFileSize.setCaption("");
}

void frmImage::ctlHttpPreview_complete(const std::string& httpResponce)
{
    report("HTTP Success", "Successfully retrieved image preview.", "<i>Image data not displayed.</i>",
           selectedImagePath);
    // A new file of an unpredictable name, created for this preview alone: no file planted in the shared
    // folder is ever written or, at unload, deleted.
    FileSystemObject files(ui_.state<HostFolders>());
    std::string folder = files.getSpecialFolder(FileSystemObject::TemporaryFolder);
    std::string bytes = toAnsiBytes(httpResponce, Unencodable::Drop);
    notePreviewSize(bytes);
    std::string file = writeTemporaryFile(folder, "sv", bytes);
    tempFiles.push_back(file);
    tempFileCount = checkedInt16(tempFileCount + 1);
    displayPreview(file);
    loadingPreview = false;
}

// The editing surface now knows the picture as the image an insert will name it with, as the browser it
// stands for would from its cache.
void frmImage::notePreviewSize(std::string_view bytes)
{
    DHTMLSafe* surface = ui_.state<EditorState>().dhtmlControl;
    std::optional<Picture> picture = pagePicture(bytes);
    if (!surface || !picture)
        return;
    Document& document = surface->dom();
    std::string source = store_.text(Property::documentRoot) + selectedImagePath;
    document.imageSizes().set(resolveUrl(document.baseUrl(), source), {picture->widthPixels, picture->heightPixels});
}

void frmImage::displayPreview(const std::string& file)
{
    frmImageControls& c = controls();
    ImageBox& box = c.imgPreview;
    // The old picture goes first; if the new file cannot be loaded, the box is left empty instead
    // of showing the previous image. Each step below ignores its own errors, so one failure does
    // not keep the later steps from running.
    box.setPicture(std::nullopt);
    FileSystemObject files(ui_.state<HostFolders>());
    ignoreErrors([&] { c.lblFileSize.setCaption(sizeText(static_cast<double>(files.fileSize(file)))); });
    ignoreErrors([&] { c.lblFileSizeText.setEnabled(true); });
    ignoreErrors([&] {
        box.setVisible(false);
        box.setStretch(false);
        box.move(kPreviewLeft, kPreviewTop, kPreviewBox, kPreviewBox);
    });
    // Without stretching the box takes the picture's own size.
    ignoreErrors([&] { box.setPicture(loadPicture(file)); });
    double factor = 1;
    ignoreErrors([&] {
        // The longer side decides the factor, so both sides fit the square and keep their
        // proportions. A picture of 4590 by 3000 twips gives 2295 / 4590 = 0.5 and becomes 2295 by
        // 1500.
        factor = box.width() > box.height() ? double(kPreviewBox) / box.width()
                                            : double(kPreviewBox) / box.height();
    });
    // Only shrunk, never enlarged, anchored at the top left corner.
    ignoreErrors([&] {
        if (factor >= 1)
            return;
        box.setWidth(static_cast<int>(roundHalfEven(box.width() * factor)));
        box.setHeight(static_cast<int>(roundHalfEven(box.height() * factor)));
    });
    ignoreErrors([&] {
        // Stretching goes back on only after the final size is set, so the picture fills the
        // reduced box and no longer dictates its size.
        box.setStretch(true);
        box.setVisible(true);
    });
    loadingPreview = false;
}

void frmImage::clearPreview()
{
    frmImageControls& c = controls();
    c.lblFileSizeText.setEnabled(false);
    c.lblFileSize.setCaption("");
    c.imgPreview.setPicture(std::nullopt);
}

void frmImage::TabStripImage_Click()
{
    frmImageControls& c = controls();
    const Tab* selected = c.TabStripImage.selectedItem();
    std::string tab = selected ? selected->tag() : std::string();
    if (tab == currentTab)
        return;
    logDescriptionOnError(ui_, [&] {
        for (Frame* page : {&c.frmSelectImage, &c.frmUploadImage, &c.frmDeleteImage})
            page->setVisible(false);
        if (tab == "Insert") {
            // The Upload page clears the preview on entry, so coming back from it means applying
            // the selected image again. Coming from Delete nothing is needed, since chooseImage
            // keeps both lists on the same entry.
            if (currentTab == "Upload") {
                clearPreview();
                applyImage(c.cmbPictureInsert.listIndex());
            }
            c.OKbutton.setEnabled(imageList && imageList->ChildElements().Count() > 0);
            c.frmSelectImage.setVisible(true);
        } else if (tab == "Upload") {
            clearPreview();
            c.txtSelectedFile.setText("");
            c.txtImageName.setText("");
            c.cmdUploadImage.setEnabled(false);
            c.OKbutton.setEnabled(false);
            c.frmUploadImage.setVisible(true);
        } else if (tab == "Delete") {
            if (currentTab == "Upload") {
                clearPreview();
                // Goes through chooseImage rather than applyImage, so that the Insert list is
                // brought to the same entry as well.
                chooseImage(c.cmbPictureDelete, c.cmbPictureInsert);
            }
            c.OKbutton.setEnabled(false);
            c.frmDeleteImage.setVisible(true);
        }
        // Assigned last, because the branches above and loadPreview still need to know which page
        // is being left.
        currentTab = tab;
    });
}

void frmImage::OKbutton_Click()
{
    frmImageControls& c = controls();
    imgPath = selectedImagePath;
    imgAltText = c.txtAlt.text();
    // With "Not Set" chosen, imgAlignment stays the empty string that Form_Load gave it.
    if (c.cmbAlign.listIndex() != 0)
        imgAlignment = c.cmbAlign.text();
    imgWidth = boxNumber(c.txtFsWidth);
    imgHeight = boxNumber(c.txtFsHeight);
    imgVspace = boxNumber(c.txtvSpace);
    imgHspace = boxNumber(c.txthSpace);
    imgBorder = boxNumber(c.txtBorder);
    hide();
}

void frmImage::CancelButton_Click()
{
    // Nothing is copied, so the results keep the empty values from Form_Load and the caller finds
    // no path.
    hide();
}

void frmImage::tmrLoadingImageList_Timer()
{
    frmImageControls& c = controls();
    // pbDelete serves both the list request and the delete request, so an idle list timer must not
    // hide it while a deletion runs. tmrDeleteingImage_Timer makes the opposite check.
    progressTick(loadingList, c.TabStripImage, {&c.pbInsert, &c.pbDelete}, !deleting);
}

void frmImage::tmrLoadingPreview_Timer()
{
    frmImageControls& c = controls();
    progressTick(loadingPreview, c.TabStripImage, {&c.pbPreview});
}

void frmImage::tmrUploadingImage_Timer()
{
    frmImageControls& c = controls();
    // Repeated on each tick, so OK stays off during an upload even if another handler has enabled
    // it in between.
    if (progressTick(uploading, c.TabStripImage, {&c.pbUpload}))
        c.OKbutton.setEnabled(false);
}

void frmImage::tmrDeleteingImage_Timer()
{
    frmImageControls& c = controls();
    progressTick(deleting, c.TabStripImage, {&c.pbDelete}, !loadingList);
}

void frmImage::tmrGeneral_Timer()
{
    frmImageControls& c = controls();
    // The strip comes back only when all four requests are idle. The other timers only ever
    // disable it, so one finished request cannot unlock it while another still runs.
    if (!loadingList && !loadingPreview && !uploading && !deleting && !c.TabStripImage.enabled())
        c.TabStripImage.setEnabled(true);
}

void frmImage::prepareRequest(ctlHttpRequest& request)
{
    setRequestVariables(ui_, request);
}

void frmImage::sendRequest(ctlHttpRequest& request, std::int32_t method, const std::string& path)
{
    scriven::sendRequest(ui_, request, method, path);
}

void frmImage::report(const std::string& title, const std::string& message, const std::string& detail,
                      const std::string& path)
{
    reportHttpEvent(ui_, messageWindow_, title, message, detail, path);
}

} // namespace scriven

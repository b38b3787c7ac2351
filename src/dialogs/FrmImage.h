#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/diagnostics/MessageWindow.h"
#include "dialogs/FrmImageControls.h"
#include "net/SimpleElement.h"
#include "platform/ui/Form.h"
#include "properties/PropertyStore.h"

namespace scriven {

// The image dialog: lists the server's images, previews the chosen one with its file size, hands the
// chosen image and its attributes back in the result fields, and, on pages of their own, uploads a local
// picture and deletes a server image. A new instance serves each use: the caller shows it modally, reads
// the result fields and unloads it. OK and Cancel only hide it; an empty `imgPath` means cancelled.
class frmImage : public DesignedForm<frmImageControls> {
public:
    frmImage(UiThread& ui, MessageWindow& messageWindow);

    // The results, read by the caller after the modal call.
    std::string imgPath;
    std::string imgAltText;
    std::string imgAlignment;
    std::int16_t imgWidth = 0;
    std::int16_t imgHeight = 0;
    std::int16_t imgVspace = 0;
    std::int16_t imgHspace = 0;
    std::int16_t imgBorder = 0;

    // The form's state, readable for whoever watches the dialog work.
    SimpleElementRef imageList;
    std::string selectedImagePath;
    std::string currentTab;
    bool loadingList = false;
    bool loadingPreview = false;
    bool uploading = false;
    bool deleting = false;
    std::vector<std::string> tempFiles;
    std::int16_t tempFileCount = -1;

    void loadImageList();
    void loadPreview(const std::string& path);
    void displayPreview(const std::string& file);
    void clearPreview();
    void clearImageFields();
    void showNoImages();
    void enableInsertControls(bool on);
    void enableUploadControls(bool on);
    void enableDeleteControls(bool on);
    void updateUploadButton();

protected:
    void createControls() override;

private:
    // Connects a handler that runs only while this form is alive and loaded: the request controls and timers
    // of an unloaded form live on until the loop's next turn, and their events must not load it again.
    template <typename... Args, typename Handler>
    void handle(Event<Args...>& event, Handler handler);
    // The same for a request control's event: a run-time error ends the handler with the usual lines and
    // clears the request's busy flag.
    template <typename... Args, typename Handler>
    void handleRequest(Event<Args...>& event, std::string procedure, bool& busy, Handler handler);

    void Form_Load();
    void Form_Unload();
    void TabStripImage_Click();
    void OKbutton_Click();
    void CancelButton_Click();
    void cmdBrowse_Click();
    void cmdUploadImage_Click();
    void cmdDelete_Click();

    void ctlHttpList_complete(const std::string& httpResponce);
    void ctlHttpPreview_complete(const std::string& httpResponce);
    void notePreviewSize(std::string_view bytes);
    void ctlHttpUpload_complete(const std::string& httpResponce);
    void ctlHttpDelete_complete(const std::string& httpResponce);

    void tmrLoadingImageList_Timer();
    void tmrLoadingPreview_Timer();
    void tmrUploadingImage_Timer();
    void tmrDeleteingImage_Timer();
    void tmrGeneral_Timer();

    // A choice in one image list: the other list takes the same entry, then that image is applied once.
    void chooseImage(ComboBox& picked, ComboBox& other);
    // The image's elements into the fields, in document order, up to the first that does not convert.
    void applyImage(int index);
    // The upload's first refusal, "" when the file may go.
    std::string uploadRefusal(const std::string& path);
    // Starts the upload of a file that passed the checks.
    void sendUpload(const std::string& path);

    // The common start of every request: reset and the page's variables; then, after the request's own
    // form variables, `http` on the server with the time-out and the port.
    void prepareRequest(ctlHttpRequest& request);
    void sendRequest(ctlHttpRequest& request, std::int32_t method, const std::string& path);

    // The outcome report; `path` is the request's path property as it stands.
    void report(const std::string& title, const std::string& message, const std::string& detail,
                const std::string& path);
    // A request's three failure events: reported with the path as it stands then, followed by `after`.
    void handleFailures(ctlHttpRequest& request, const std::string& name, bool& busy,
                        std::function<std::string()> path, std::function<void()> after);

    UiThread& ui_;
    PropertyStore& store_;
    MessageWindow& messageWindow_;
    LogSink log_;
    bool choosing_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

// Child `index` of the element, none outside its children or beyond the XML reader's 16-bit index.
SimpleElementRef childAt(const SimpleElement& parent, int index);

// " 1.5 KB": the whole bytes in kilobytes rounded to two decimals (halves to the even digit), as the host
// language writes a number.
std::string sizeText(double bytes);

} // namespace scriven

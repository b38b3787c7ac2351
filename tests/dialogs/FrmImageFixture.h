#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/diagnostics/FakeMessageWindow.h"
#include "dialogs/FrmImage.h"
#include "platform/runtime/UiThread.h"
#include "platform/system/App.h"
#include "platform/system/HostFolders.h"
#include "platform/system/RawFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUserDriver.h"
#include "properties/PropertyStore.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"
#include "support/http/LoopbackHttpServer.h"

namespace scriven {

// The image dialog against the loopback server, on the virtual clock, driven by a scripted user. The page's
// request variables are a cookie and a URL variable, so that every request shows whether it got them.
struct FrmImageTest : testing::Test {
    TempFolder root;
    TempFolder host;
    UiThread ui{ClockKind::Virtual};
    loopback::LoopbackHttpServer server{root.path()};
    FakeMessageWindow window{ui};
    ScriptedUserDriver user{ui};
    PropertyStore& store = ui.state<PropertyStore>();
    std::unique_ptr<frmImage> form;

    FrmImageTest()
    {
        std::filesystem::create_directories(root / "images");
        std::filesystem::create_directories(host / "temp");
        ui.state<HostFolders>() = HostFolders(host / "state", host / "config", host / "temp");
        store.setText(Property::domain, "127.0.0.1");
        store.setText(Property::port, std::to_string(server.port()));
        store.setText(Property::documentRoot, "/");
        store.setText(Property::PathToImageList, "images/list");
        store.setText(Property::CookieName1, "session");
        store.setText(Property::CookieValue1, "s1");
        store.setText(Property::ContentID, "7");
        form = makeForm();
    }

    ~FrmImageTest() override { closeForm(); }

    std::unique_ptr<frmImage> makeForm()
    {
        return std::make_unique<frmImage>(ui, window);
    }

    // Unloads the form as its caller does and lets its controls go.
    void closeForm()
    {
        if (form && form->loaded())
            form->unload();
        ui.loop().doEvents();
    }

    void reopen()
    {
        closeForm();
        form = makeForm();
    }

    frmImageControls& c() { return form->controls(); }

    void serveList(std::string xml)
    {
        server.replyFor("/images/list", loopback::HttpReply::ok(std::move(xml), "text/xml"));
    }

    std::string put(const std::string& name, const std::string& bytes)
    {
        writeFileBytes(root / ("images/" + name), bytes);
        return root / ("images/" + name);
    }

    // The server has had `requests` requests, every one of them has ended, and the tab strip is usable again.
    bool settled(std::size_t requests)
    {
        const frmImageControls& controls = form->controls();
        return server.requestCount() >= requests && !form->loadingList && !form->loadingPreview &&
               !form->uploading && !form->deleting && controls.cmbPictureInsert.text() != "Loading...." &&
               controls.TabStripImage.enabled();
    }

    static std::vector<std::string> entries(const ComboBox& list)
    {
        std::vector<std::string> all;
        for (int i = 0; i < list.listCount(); ++i)
            all.push_back(list.list(i));
        return all;
    }

    // A message box step that records the prompt it showed before pressing `result`.
    void answerMessageBox(std::vector<std::string>& prompts, int result,
                          std::string title = std::string(App::title))
    {
        user.expect(modal::MessageBox, std::move(title))
            .then("read the prompt",
                  [&prompts](ModalThing& thing) {
                      prompts.push_back(dynamic_cast<MessageBox&>(thing).prompt());
                  })
            .press(result);
    }
};

} // namespace scriven

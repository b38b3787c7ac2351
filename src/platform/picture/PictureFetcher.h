#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/dom/Document.h"
#include "platform/picture/Picture.h"
#include "platform/runtime/MessageLoop.h"

namespace scriven {

// Learns the natural size of the picture of every IMG that enters the document, as a browser does: each
// address once, in the background on the loop and a few at a time; what it learns goes into the document's
// image sizes, and a picture it cannot have stays unknown. An address resolves against the document's base
// address when its turn comes; `http:` comes over the socket, `file:` and an address without a scheme from
// the file.
class PictureFetcher {
public:
    PictureFetcher(MessageLoop& loop, Document& document);
    ~PictureFetcher();
    PictureFetcher(const PictureFetcher&) = delete;
    PictureFetcher& operator=(const PictureFetcher&) = delete;

    // While held (a document still loading, its base address not set yet) pictures are only noted;
    // release fetches them.
    void hold() { held_ = true; }
    void release();
    // Fetches under way or waiting for their turn.
    std::size_t pending() const { return exchanges_.size() + waiting_.size() + noted_.size(); }

private:
    struct Exchange;
    void note(std::string_view source);
    void schedule();
    void startNoted();
    void startWaiting();
    void readFile(const std::string& address, const std::string& path);
    void startHttp(const std::string& address);
    void finish(Exchange& exchange, std::optional<Picture> picture);

    MessageLoop& loop_;
    Document& document_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool held_ = false;
    bool posted_ = false;
    std::vector<std::string> noted_; // as the IMG wrote them
    std::unordered_set<std::string> asked_;
    std::deque<std::string> waiting_;
    std::vector<std::unique_ptr<Exchange>> exchanges_;
};

} // namespace scriven

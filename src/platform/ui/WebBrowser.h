#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/ui/Control.h"

namespace scriven {

// The web browser: a window that shows a document. Nothing is rendered. The document is whatever object
// the document layer makes for an address (an HTML document); this layer holds it without knowing its
// type, and hands it out typed through document<T>().
class WebBrowser : public Control {
public:
    // Makes the document for an address; the document layer installs one per thread.
    using DocumentMaker = std::function<std::any(std::string_view url)>;
    static void setDocumentMaker(UiThread& thread, DocumentMaker maker);

    WebBrowser(Control& parent, std::string name);

    // Loads at once: the new document is there when the call returns ("about:blank" gives an empty one).
    // Without a document maker the browser holds no document afterwards.
    void navigate(std::string url);
    const std::string& locationURL() const { return location_; }
    // Every address navigated to, in order.
    const std::vector<std::string>& history() const { return history_; }

    // The document as the type it was made as; nullptr when there is none or it is of another type.
    template <typename T>
    std::shared_ptr<T> document() const
    {
        if (auto held = std::any_cast<std::shared_ptr<T>>(&document_))
            return *held;
        return nullptr;
    }
    bool hasDocument() const { return document_.has_value(); }
    // Attaches a document (a std::shared_ptr of the document's type) made elsewhere.
    void setDocument(std::any document) { document_ = std::move(document); }

private:
    std::string location_;
    std::vector<std::string> history_;
    std::any document_;
};

} // namespace scriven

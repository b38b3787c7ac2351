#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/dom/Document.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

inline std::shared_ptr<Document> documentWith(const std::string& body)
{
    auto document = Document::create();
    document->load(body);
    return document;
}

// The number of the run-time error the action raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace scriven

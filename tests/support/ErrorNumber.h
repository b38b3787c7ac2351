#pragma once

#include <functional>

#include "platform/runtime/RuntimeError.h"

namespace scriven {

// The number of the run-time error the statement raises, 0 when it raises none.
inline int errorNumberOf(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace scriven

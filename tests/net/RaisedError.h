#pragma once

#include <functional>

#include "platform/runtime/RuntimeError.h"

namespace scriven {

// The number of the run-time error that `call` raises, 0 when it raises none.
inline int raisedErrorNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace scriven

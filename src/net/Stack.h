#pragma once

#include <cstdint>
#include <vector>

#include "net/SimpleElement.h"

namespace scriven {

// The open elements while a document is read. The store grows and shrinks in steps of growBy places.
class Stack {
public:
    void Push(SimpleElementRef se);
    // No element when the stack is empty.
    SimpleElementRef Pop();
    SimpleElementRef Peek();
    std::int32_t Count() const { return count_; }

private:
    void shrinkWhenSparse();

    static constexpr std::int32_t growBy = 100;
    std::vector<SimpleElementRef> store_;
    std::int32_t count_ = 0;
};

} // namespace scriven

#pragma once

#include <string>

#include "platform/runtime/RuntimeError.h"

namespace scriven {

// The run-time errors the controls raise, beyond the language's own.
namespace err {
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidArrayIndex = 381;
inline constexpr int ReadOnlyProperty = 383;
inline constexpr int FormAlreadyDisplayed = 400;
inline constexpr int IndexOutOfBounds = 35600;
inline constexpr int ElementNotFound = 35601;
inline constexpr int KeyNotUnique = 35602;
} // namespace err

// Error 380, "Invalid property value", with the control's name as the source.
[[noreturn]] void throwInvalidPropertyValue(const std::string& source);

} // namespace scriven

#pragma once

#include <string_view>

#include "platform/editing/EditContext.h"

namespace scriven::typing {

// What a person's keys do to the selection. Typed text replaces the selection and takes the formats
// waiting at the caret; CR or LF in it ends the paragraph.
void typeInto(EditContext& context, std::string_view text);
// Enter: a new paragraph (a new item in a list); with Shift a line break.
void breakLine(EditContext& context, bool lineBreak);
// Backspace (forward false) and Delete: the selection, else the character (or paragraph end) before or
// after the caret.
void deleteCharacter(EditContext& context, bool forward);

} // namespace scriven::typing

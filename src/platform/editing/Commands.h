#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/editing/EditContext.h"

namespace scriven {

// The command families of the surface. Each status function answers queryStatus for its command on the
// context's selection without changing anything; each exec function runs it (the surface has checked
// that the status allows it) and leaves the context's range or control as the new selection.
namespace commands {

long textStyleStatus(EditContext& context, long command);
void textStyle(EditContext& context, long command);
long removeFormatStatus(EditContext& context);
void removeFormat(EditContext& context);
// Wraps runs of the selection in an element of the tag unless they already are inside one of `tags`.
void applyInline(EditContext& context, std::string_view tag, std::initializer_list<std::string_view> tags);

long justifyStatus(EditContext& context, long command);
void justify(EditContext& context, long command);
long listStatus(EditContext& context, long command);
void list(EditContext& context, long command);
long indentStatus(EditContext& context, long command);
void indent(EditContext& context, long command);
long blockFormatStatus(EditContext& context);
std::string blockFormat(EditContext& context);
void setBlockFormat(EditContext& context, const CommandValue& value);

long fontStatus(EditContext& context);
CommandValue fontValue(EditContext& context, long command);
void setFont(EditContext& context, long command, const CommandValue& value);

long hyperlinkStatus(EditContext& context);
void hyperlink(EditContext& context, const CommandValue& value);
long unlinkStatus(EditContext& context);
void unlink(EditContext& context);
long imageStatus(EditContext& context);
void image(EditContext& context, const CommandValue& value);

long insertTableStatus(EditContext& context);
void insertTable(EditContext& context, const CommandValue& value);
long tableStatus(EditContext& context, long command);
void tableCommand(EditContext& context, long command);

} // namespace commands

// Shared by the inline families: a neighbour of the same tag and attributes takes the element's content
// (the merged element comes back); the range is taken out of every element that `matches`.
Element& mergeWithNeighbours(TreeEditor& editor, Element& element);
void liftOutOf(EditContext& context, const std::function<bool(const Element&)>& matches);

// The text of a command value ("" for nothing); a number comes as its digits.
std::string valueText(const CommandValue& value);

} // namespace scriven

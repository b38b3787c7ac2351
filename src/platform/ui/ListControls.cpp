#include "platform/ui/ListControls.h"

#include <algorithm>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UserDriver.h"

namespace scriven {

ListControl::ListControl(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
    setBackColor(vbWindowBackground);
}

void ListControl::addItem(std::string text, int index)
{
    if (index < -1 || index > listCount())
        throw RuntimeError(err::InvalidProcedureCall, name());
    if (index == -1)
        index = listCount();
    items_.insert(items_.begin() + index, std::move(text));
    if (listIndex_ >= index)
        ++listIndex_;
}

void ListControl::removeItem(int index)
{
    if (index < 0 || index >= listCount())
        throw RuntimeError(err::InvalidProcedureCall, name());
    items_.erase(items_.begin() + index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
}

void ListControl::clear()
{
    items_.clear();
    listIndex_ = -1;
}

std::string ListControl::list(int index) const
{
    if (index < 0 || index >= listCount())
        return {};
    return items_[index];
}

void ListControl::setList(int index, std::string text)
{
    if (index < 0 || index >= listCount())
        throw RuntimeError(err::InvalidPropertyArrayIndex, name());
    items_[index] = std::move(text);
}

void ListControl::setListIndex(int index)
{
    if (index < -1 || index >= listCount())
        throw RuntimeError(err::InvalidPropertyValue, name());
    if (index == listIndex_)
        return;
    listIndex_ = index;
    selectionChanged();
    Click();
}

std::string ListControl::text() const { return list(listIndex_); }

void ListControl::pick(int index)
{
    actByUser("pick an entry of");
    if (index < 0 || index >= listCount())
        throw UserDriverError("the list \"" + name() + "\" has no entry " + std::to_string(index));
    if (index == listIndex_) {
        Click();
        return;
    }
    setListIndex(index);
}

void ListControl::pick(std::string_view entry)
{
    for (int i = 0; i < listCount(); ++i) {
        if (equalsIgnoringCase(items_[i], entry)) {
            pick(i);
            return;
        }
    }
    requireUsable("pick an entry of");
    throw UserDriverError("the list \"" + name() + "\" has no entry \"" + std::string(entry) + "\"");
}

ComboBox::ComboBox(Control& parent, std::string name, Style style) : ListControl(parent, std::move(name)), style_(style)
{
}

std::string ComboBox::text() const { return style_ == vbComboDropdownList ? ListControl::text() : field_; }

void ComboBox::setText(std::string text)
{
    int match = -1;
    for (int i = 0; i < listCount() && match < 0; ++i) {
        if (equalsIgnoringCase(list(i), text))
            match = i;
    }
    if (style_ == vbComboDropdownList) {
        if (match < 0)
            throw RuntimeError(err::PropertyReadOnly, "'Text' property is read-only", name());
        setListIndex(match);
        return;
    }
    // The field keeps the text as written; the selection follows it without Click.
    selectQuietly(match);
    setField(std::move(text));
}

void ComboBox::selectionChanged()
{
    // The field shows the entry; Change is for text typed or written, not for a selection.
    if (style_ != vbComboDropdownList && listIndex() >= 0) {
        field_ = list(listIndex());
        fieldSelStart_ = charLength(field_);
        fieldSelLength_ = 0;
    }
}

void ComboBox::setField(std::string text)
{
    fieldSelStart_ = charLength(text);
    fieldSelLength_ = 0;
    if (text == field_)
        return;
    field_ = std::move(text);
    Change();
}

void ComboBox::replaceInField(std::size_t start, std::size_t length, std::string_view text)
{
    std::size_t from = byteOffset(field_, start + 1);
    std::size_t to = byteOffset(field_, start + length + 1);
    // Typing leaves no entry selected.
    selectQuietly(-1);
    fieldSelStart_ = start + charLength(text);
    fieldSelLength_ = 0;
    if (text.empty() && from == to)
        return;
    field_.replace(from, to - from, text);
    Change();
}

void ComboBox::selectInField(std::size_t start, std::size_t length)
{
    actByUserOnField();
    std::size_t end = charLength(field_);
    fieldSelStart_ = std::min(start, end);
    fieldSelLength_ = std::min(length, end - fieldSelStart_);
}

void ComboBox::actByUserOnField()
{
    actByUser("type into");
    if (style_ == vbComboDropdownList)
        throw UserDriverError("the list-only combo box \"" + name() + "\" takes no typing");
}

void ComboBox::pressBackspace()
{
    actByUserOnField();
    if (fieldSelLength_ > 0)
        replaceInField(fieldSelStart_, fieldSelLength_, "");
    else if (fieldSelStart_ > 0)
        replaceInField(fieldSelStart_ - 1, 1, "");
}

void ComboBox::pressDelete()
{
    actByUserOnField();
    if (fieldSelLength_ > 0)
        replaceInField(fieldSelStart_, fieldSelLength_, "");
    else if (fieldSelStart_ < charLength(field_))
        replaceInField(fieldSelStart_, 1, "");
}

void ComboBox::type(std::string_view characters)
{
    actByUserOnField();
    std::size_t pos = 0;
    while (pos < characters.size()) {
        std::size_t start = pos;
        nextChar(characters, pos);
        replaceInField(fieldSelStart_, fieldSelLength_, characters.substr(start, pos - start));
    }
}

} // namespace scriven

#include "platform/ui/EditText.h"

#include <algorithm>

#include "platform/runtime/Text.h"

namespace scriven {

EditText::EditText(Control& parent, std::string name)
    : Control(parent, std::move(name), Kind{.ownWindow = true, .takesFocus = true})
{
    setBackColor(vbWindowBackground);
}

void EditText::setText(std::string text)
{
    selStart_ = 0;
    selLength_ = 0;
    if (text == text_)
        return;
    text_ = std::move(text);
    ++textChanges_;
    Change();
}

void EditText::setSelStart(std::size_t position)
{
    selStart_ = std::min(position, charLength(text_));
    selLength_ = 0;
}

void EditText::setSelLength(std::size_t length) { selLength_ = std::min(length, charLength(text_) - selStart_); }

std::string EditText::selText() const { return mid(text_, selStart_ + 1, selLength_); }

void EditText::setSelText(std::string_view text) { replaceSelection(text); }

void EditText::replaceSelection(std::string_view text)
{
    std::size_t from = byteOffset(text_, selStart_ + 1);
    std::size_t to = byteOffset(text_, selStart_ + selLength_ + 1);
    if (text.empty() && from == to)
        return;
    text_.replace(from, to - from, text);
    ++textChanges_;
    selStart_ += charLength(text);
    selLength_ = 0;
    Change();
}

void EditText::selectAll()
{
    actByUser("select the text of");
    selStart_ = 0;
    selLength_ = charLength(text_);
}

void EditText::select(std::size_t anchor, std::size_t focus)
{
    actByUser("select in");
    setSelStart(std::min(anchor, focus));
    setSelLength(std::max(anchor, focus) - selStart_);
}

void EditText::pressDelete()
{
    actByUser("press Delete in");
    if (locked_)
        return;
    if (selLength_ == 0)
        setSelLength(1);
    replaceSelection("");
}

void EditText::retype(std::string_view text)
{
    selectAll();
    if (text.empty())
        pressDelete();
    else
        type(text);
}

void EditText::type(std::string_view characters)
{
    actByUser("type into");
    if (locked_)
        return;
    std::size_t pos = 0;
    while (pos < characters.size()) {
        std::size_t start = pos;
        char32_t c = nextChar(characters, pos);
        if (c == U'\r' && pos < characters.size() && characters[pos] == '\n')
            ++pos;
        if (c == U'\r' || c == U'\n') {
            if (multiLine_)
                replaceSelection("\r\n");
            continue;
        }
        replaceSelection(characters.substr(start, pos - start));
    }
}

} // namespace scriven

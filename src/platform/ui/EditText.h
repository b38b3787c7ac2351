#pragma once

#include <cstdint>

#include "platform/ui/Control.h"

namespace scriven {

// The editable text of a text box and of the rich text box: the text, a selection in characters, and
// Change on every change, made by code or typed, each typed character included.
class EditText : public Control {
public:
    const std::string& text() const { return text_; }
    // Counts the changes of the text, so that a screen need not compare a long text to know it is the same.
    std::uint64_t textChanges() const { return textChanges_; }
    // Replaces the whole text; the caret goes to the start.
    void setText(std::string text);

    // Positions count characters from 0.
    std::size_t selStart() const { return selStart_; }
    void setSelStart(std::size_t position);
    std::size_t selLength() const { return selLength_; }
    void setSelLength(std::size_t length);
    std::string selText() const;
    // Replaces the selection; the caret follows the inserted text.
    void setSelText(std::string_view text);

    bool locked() const { return locked_; }
    void setLocked(bool on) { locked_ = on; }
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on) { multiLine_ = on; }

    // What a person does: selects the whole text, or drags from one position to another; types characters
    // one by one over the selection, or presses Delete, which removes the selection or else the character
    // after the caret (a locked box takes neither). A typed line break is CR LF, and only a multi-line box
    // takes one. Retyping selects the whole text and types the new one over it, or deletes it for an empty
    // one.
    void selectAll();
    void select(std::size_t anchor, std::size_t focus);
    void type(std::string_view characters);
    void pressDelete();
    void retype(std::string_view text);

    Event<> Change;

protected:
    EditText(Control& parent, std::string name);

private:
    void replaceSelection(std::string_view text);
    std::string text_;
    std::uint64_t textChanges_ = 0;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
};

class TextBox : public EditText {
public:
    TextBox(Control& parent, std::string name) : EditText(parent, std::move(name)) {}
};

// The rich text box, used as a plain-text editor.
class RichTextBox : public EditText {
public:
    RichTextBox(Control& parent, std::string name) : EditText(parent, std::move(name)) { setMultiLine(true); }
};

} // namespace scriven

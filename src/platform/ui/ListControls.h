#pragma once

#include <vector>

#include "platform/ui/Control.h"

namespace scriven {

// The entry list of a list box and a combo box. Writing ListIndex, by code too, raises Click at once when
// it changes the selection; a person picking an entry raises it every time.
class ListControl : public Control {
public:
    // Appends, or inserts before `index`; error 5 for an index beyond the end.
    void addItem(std::string text, int index = -1);
    // Error 5 for an index outside the list. Removing the selected entry leaves none selected.
    void removeItem(int index);
    void clear();
    int listCount() const { return static_cast<int>(items_.size()); }
    // "" for an index outside the list.
    std::string list(int index) const;
    // Error 381 for an index outside the list.
    void setList(int index, std::string text);

    // -1 when no entry is selected.
    int listIndex() const { return listIndex_; }
    // -1 to listCount - 1, else error 380.
    void setListIndex(int index);
    // The selected entry's text ("" when none).
    virtual std::string text() const;

    // What a person does: picks an entry by index or by its text (ignoring case).
    void pick(int index);
    void pick(std::string_view entry);

protected:
    ListControl(Control& parent, std::string name);
    // A change of the selection, before Click.
    virtual void selectionChanged() {}
    // Moves the selection without Click and without selectionChanged.
    void selectQuietly(int index) { listIndex_ = index; }

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class ListBox : public ListControl {
public:
    ListBox(Control& parent, std::string name) : ListControl(parent, std::move(name)) {}
};

// A combo box: style 2 (vbComboDropdownList) shows only list entries; style 0 (vbComboDropDown) has an edit
// field of its own, and text typed there leaves no entry selected.
class ComboBox : public ListControl {
public:
    enum Style : int { vbComboDropDown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

    ComboBox(Control& parent, std::string name, Style style = vbComboDropDown);
    Style style() const { return style_; }

    std::string text() const override;
    // Style 0: the field takes the text, and the entry that reads so exactly (ignoring case) becomes the
    // selected one, without Click. Style 2: selects the entry that reads so, else error 383.
    void setText(std::string text);

    // What a person does: types into the edit field (style 0 only), over its selection or at its caret.
    void type(std::string_view characters);
    // What a person's Backspace and Delete do there: the selection goes, else the character before or
    // after the caret.
    void pressBackspace();
    void pressDelete();
    // The field's selection, in characters: a caret where its length is 0. Written by the program or by a
    // pick, the field has its caret at the end.
    std::size_t fieldSelStart() const { return fieldSelStart_; }
    std::size_t fieldSelLength() const { return fieldSelLength_; }
    // A person places the caret or selects in the field; beyond its end counts as the end.
    void selectInField(std::size_t start, std::size_t length);

    // The edit field's text was typed or written (style 0); picking an entry raises Click alone.
    Event<> Change;

private:
    void selectionChanged() override;
    void setField(std::string text);
    // A person's edit: the characters from `start` on, `length` of them, replaced; the caret after.
    void replaceInField(std::size_t start, std::size_t length, std::string_view text);
    // What a person's key in the edit field asks first: a list-only box has none.
    void actByUserOnField();
    Style style_;
    std::string field_;
    std::size_t fieldSelStart_ = 0;
    std::size_t fieldSelLength_ = 0;
};

} // namespace scriven

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dom/Element.h"

namespace scriven {

// What TABLE and its cells share: a size and colours.
class TableBoxElement : public Element {
public:
    explicit TableBoxElement(const TagName* tag) : Element(tag) {}
    std::string width() const { return text("width"); }
    void setWidth(std::string_view value);
    std::string height() const { return text("height"); }
    void setHeight(std::string_view value);
    std::string bgColor() const { return text("bgColor"); }
    void setBgColor(std::string_view value);
    std::string borderColor() const { return text("borderColor"); }
    void setBorderColor(std::string_view value);
};

// TABLE. Its rows are the TR of its own sections (THEAD, TBODY, TFOOT) and any TR placed straight in it,
// in document order; rows of nested tables are not its rows.
class TableElement : public TableBoxElement {
public:
    explicit TableElement(const TagName* tag) : TableBoxElement(tag) {}
    ElementCollection rows() const;
    // A new empty row at `index` (-1 or the row count: after the last row); error 5 outside that.
    std::shared_ptr<Element> insertRow(int index = -1);
    void deleteRow(int index);

    std::string border() const { return text("border"); }
    void setBorder(std::string_view value);
    std::string cellPadding() const { return text("cellPadding"); }
    void setCellPadding(std::string_view value);
    std::string cellSpacing() const { return text("cellSpacing"); }
    void setCellSpacing(std::string_view value);
    std::string align() const { return text("align"); }
    void setAlign(std::string_view value);
};

// TR.
class TableRowElement : public Element {
public:
    explicit TableRowElement(const TagName* tag) : Element(tag) {}
    ElementCollection cells() const;
    std::shared_ptr<Element> insertCell(int index = -1);
    void deleteCell(int index);
};

// TD and TH.
class TableCellElement : public TableBoxElement {
public:
    explicit TableCellElement(const TagName* tag) : TableBoxElement(tag) {}
    int colSpan() const;
    void setColSpan(int value);
    std::string align() const { return text("align"); }
    void setAlign(std::string_view value);
    std::string vAlign() const { return text("vAlign"); }
    void setVAlign(std::string_view value);
    bool noWrap() const { return flag("noWrap"); }
    void setNoWrap(bool value) { setFlag("noWrap", value); }
};

} // namespace scriven

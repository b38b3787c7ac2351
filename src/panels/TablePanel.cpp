#include "panels/TablePanel.h"

#include <optional>

#include "platform/runtime/Convert.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// The count a row or column box asks for: its whole part, nothing when that is below 1. A text that is
// not a number is a type mismatch, a count above 32767 an overflow.
std::optional<int> requestedCount(std::string_view text)
{
    // Blank text is refused explicitly, whatever parseNumber makes of it. "2.9" asks for 2, while
    // "0.5" has the whole part 0 and so asks for nothing, which makes the callers restore the box.
    std::optional<double> number = parseNumber(text);
    if (trim(text).empty() || !number)
        throw RuntimeError(err::TypeMismatch);
    double whole = wholePart(*number);
    if (whole < 1)
        return std::nullopt;
    // The value is already whole, so this only narrows it and checks the range.
    return roundToInt16(whole);
}

} // namespace

int columnCount(TableElement& table)
{
    std::int16_t count = 0;
    // Spans count, not cells: a first row with one cell of span 2 and one of span 1 gives 3. The
    // sum is checked at each step, so it cannot wrap round in 16 bits.
    for (const auto& cell : table.rows().item(0)->asTableRow().cells())
        count = checkedInt16(count + cell->asTableCell().colSpan());
    return count;
}

ctlTableProperties::ctlTableProperties(Control& container, std::string name)
    : PanelControl(container, std::move(name)), txtRows(surface(), "txtRows"), txtWidth(surface(), "txtWidth"),
      txtPadding(surface(), "txtPadding"), cmbAlign(surface(), "cmbAlign", ComboBox::vbComboDropdownList),
      ctlBgColor(surface(), "ctlBgColor"), txtCols(surface(), "txtCols"), txtHeight(surface(), "txtHeight"),
      txtSpacing(surface(), "txtSpacing"), txtBorder(surface(), "txtBorder"),
      ctlBorderColor(surface(), "ctlBorderColor")
{
    place(txtRows, "Rows:", 500, 30, 500);
    place(txtWidth, "W:", 1400, 30, 600);
    place(txtPadding, "Padding:", 2750, 30, 500);
    place(cmbAlign, "Alignment:", 4050, 30, 1200);
    placeColorField(ctlBgColor, "Bg Color:", 6000, 30, 1100);
    place(txtCols, "Cols:", 500, 330, 500);
    place(txtHeight, "H:", 1400, 330, 600);
    place(txtSpacing, "Spacing:", 2750, 330, 500);
    place(txtBorder, "Border:", 4050, 330, 500);
    // No caption, because the field shares the "Border:" label with txtBorder, which ends at 4050
    // + 500 = 4550, just before it.
    placeColorField(ctlBorderColor, "", 4600, 330, 1100);
    for (TextBox* box : {&txtRows, &txtWidth, &txtPadding, &txtCols, &txtHeight, &txtSpacing, &txtBorder})
        box->setText("0");
    fillAlignments(cmbAlign);

    txtRows.LostFocus.connect([this] { txtRows_LostFocus(); });
    txtCols.LostFocus.connect([this] { txtCols_LostFocus(); });
    txtWidth.LostFocus.connect([this] {
        if (table_)
            writeBox(txtWidth, *table_, "width", [this](const std::string& text) { table().setWidth(text); });
    });
    txtHeight.LostFocus.connect([this] {
        if (table_)
            writeBox(txtHeight, *table_, "height", [this](const std::string& text) { table().setHeight(text); });
    });
    txtBorder.LostFocus.connect([this] {
        writeUnlessBlank(txtBorder, "border", [this](const std::string& text) { table().setBorder(text); });
    });
    txtPadding.LostFocus.connect([this] {
        writeUnlessBlank(txtPadding, "cellPadding", [this](const std::string& text) { table().setCellPadding(text); });
    });
    txtSpacing.LostFocus.connect([this] {
        writeUnlessBlank(txtSpacing, "cellSpacing", [this](const std::string& text) { table().setCellSpacing(text); });
    });
    cmbAlign.Click.connect([this] {
        if (table_)
            writeChoice(cmbAlign, *table_, "align", [this](const std::string& item) { table().setAlign(item); });
    });
    auto bgColor = [this] {
        if (table_)
            writeColor(ctlBgColor, *table_, "bgColor", [this](const std::string& color) { table().setBgColor(color); });
    };
    // The same function serves both events, so it must bear running twice for one edit.
    ctlBgColor.Changed.connect(bgColor);
    ctlBgColor.surface().LostFocus.connect(bgColor);
    auto borderColor = [this] {
        if (table_)
            writeColor(ctlBorderColor, *table_, "borderColor",
                       [this](const std::string& color) { table().setBorderColor(color); });
    };
    ctlBorderColor.Changed.connect(borderColor);
    ctlBorderColor.surface().LostFocus.connect(borderColor);
}

TableElement& ctlTableProperties::table() { return held(table_).asTable(); }

void ctlTableProperties::setProperties()
{
    std::shared_ptr<Element> selected = selectedElement();
    TableElement& t = selected->asTable();
    // Taken only after the conversion succeeded, so a selection that is no table leaves the
    // earlier one in place. The reference t stays valid, as table_ now holds the same element.
    table_ = std::move(selected);
    // No filter is passed, so any non-empty style length moves, percentages included. The boxes
    // are filled afterwards and show the moved values.
    moveInlineSize(
        t, [&t](const std::string& width) { t.setWidth(width); },
        [&t](const std::string& height) { t.setHeight(height); });
    ctlBgColor.setColor(t.bgColor());
    txtRows.setText(std::to_string(t.rows().length()));
    // For a table without rows this throws: the background colour and the row count are filled by
    // then, the fields below are not.
    txtCols.setText(std::to_string(columnCount(t)));
    txtWidth.setText(t.width());
    txtHeight.setText(t.height());
    txtPadding.setText(t.cellPadding());
    txtSpacing.setText(t.cellSpacing());
    txtBorder.setText(t.border());
    ctlBorderColor.setColor(t.borderColor());
    selectMatching(cmbAlign, t.align());
}

void ctlTableProperties::writeUnlessBlank(TextBox& box, const char* attribute,
                                          const std::function<void(const std::string&)>& write)
{
    if (!table_)
        return;
    if (!trim(box.text()).empty()) {
        try {
            raisingOutOfMemory([&] { write(box.text()); });
            return;
        } catch (const RuntimeError&) {
        }
    }
    box.setText("");
    table_->removeAttribute(attribute);
}

// Rows go from the end, the last first; new rows come at the end with as many empty cells as the first row
// has columns at that moment. A failure sets the box to the rows there are then; what was done stays.
void ctlTableProperties::txtRows_LostFocus()
{
    if (!table_)
        return;
    TableElement& t = table();
    try {
        raisingOutOfMemory([&] {
            std::optional<int> n = requestedCount(txtRows.text());
            if (!n) {
                txtRows.setText(std::to_string(t.rows().length()));
                return;
            }
            const int cur = t.rows().length();
            for (int i = cur; i > *n; --i)
                t.deleteRow(i - 1);
            for (int i = cur; i < *n; ++i) {
                TableRowElement& row = t.insertRow()->asTableRow();
                for (int columns = columnCount(t); columns > 0; --columns)
                    row.insertCell();
            }
        });
    } catch (const RuntimeError& e) {
        txtRows.setText(std::to_string(t.rows().length()));
        logError(e);
    }
}

// Every row loses or gains the same number of cells at its end, whatever its own spans. A failure sets
// the box back to the count taken first; what was done stays.
void ctlTableProperties::txtCols_LostFocus()
{
    if (!table_)
        return;
    TableElement& t = table();
    int cur = 0;
    try {
        raisingOutOfMemory([&] {
            cur = columnCount(t);
            std::optional<int> n = requestedCount(txtCols.text());
            if (!n) {
                txtCols.setText(std::to_string(cur));
                return;
            }
            for (int k = cur; k > *n; --k) {
                for (const auto& row : t.rows()) {
                    TableRowElement& r = row->asTableRow();
                    r.deleteCell(r.cells().length() - 1);
                }
            }
            for (int k = cur; k < *n; ++k) {
                for (const auto& row : t.rows())
                    row->asTableRow().insertCell();
            }
        });
    } catch (const RuntimeError& e) {
        txtCols.setText(std::to_string(cur));
        logError(e);
    }
}

} // namespace scriven

/*
 * Maps the id of a document command to the functions that report its status and run it. The
 * command functions take differing parameters, so small adapters bring them to the two signatures
 * a CommandEntry holds. A caller looks an entry up with findCommand, then passes the same id to
 * its status and run pointers, which lets one function serve a whole family, as textStyle does for
 * bold, italic and underline.
 */
#include "platform/editing/CommandTable.h"

#include <array>

#include "platform/editing/Commands.h"

namespace scriven {

namespace {

using namespace commands;

// The command is a template argument, so each instantiation is a plain function whose address fits
// the table. The value is ignored and the result is an empty CommandValue.
template <void (*Run)(EditContext&, long)>
CommandValue byId(EditContext& context, long id, const CommandValue&)
{
    Run(context, id);
    return {};
}

template <void (*Run)(EditContext&, const CommandValue&)>
CommandValue withValue(EditContext& context, long, const CommandValue& value)
{
    Run(context, value);
    return {};
}

template <void (*Run)(EditContext&)>
CommandValue plain(EditContext& context, long, const CommandValue&)
{
    Run(context);
    return {};
}

template <long (*Status)(EditContext&)>
long anyId(EditContext& context, long)
{
    return Status(context);
}

// Needs both the id and the value: the id tells setFont which of the three font settings the value
// is for.
CommandValue setFontById(EditContext& context, long id, const CommandValue& value)
{
    setFont(context, id, value);
    return {};
}

CommandValue fontValueById(EditContext& context, long id, const CommandValue&) { return fontValue(context, id); }
CommandValue blockFormatValue(EditContext& context, long, const CommandValue&) { return blockFormat(context); }

// The size must match the rows: a larger number would leave zeroed entries whose id is 0 and whose
// function pointers are null.
const std::array<CommandEntry, 28> kCommands = {{
    {DECMD_BOLD, false, textStyleStatus, byId<textStyle>},
    {DECMD_ITALIC, false, textStyleStatus, byId<textStyle>},
    {DECMD_UNDERLINE, false, textStyleStatus, byId<textStyle>},
    {DECMD_REMOVEFORMAT, false, anyId<removeFormatStatus>, plain<removeFormat>},
    {DECMD_JUSTIFYLEFT, false, justifyStatus, byId<justify>},
    {DECMD_JUSTIFYCENTER, false, justifyStatus, byId<justify>},
    {DECMD_JUSTIFYRIGHT, false, justifyStatus, byId<justify>},
    {DECMD_ORDERLIST, false, listStatus, byId<list>},
    {DECMD_UNORDERLIST, false, listStatus, byId<list>},
    {DECMD_INDENT, false, indentStatus, byId<indent>},
    {DECMD_OUTDENT, false, indentStatus, byId<indent>},
    {DECMD_GETBLOCKFMT, true, anyId<blockFormatStatus>, blockFormatValue},
    {DECMD_SETBLOCKFMT, false, anyId<blockFormatStatus>, withValue<setBlockFormat>},
    {DECMD_GETFONTNAME, true, anyId<fontStatus>, fontValueById},
    {DECMD_GETFONTSIZE, true, anyId<fontStatus>, fontValueById},
    {DECMD_SETFONTNAME, false, anyId<fontStatus>, setFontById},
    {DECMD_SETFONTSIZE, false, anyId<fontStatus>, setFontById},
    {DECMD_SETFORECOLOR, false, anyId<fontStatus>, setFontById},
    {DECMD_HYPERLINK, false, anyId<hyperlinkStatus>, withValue<hyperlink>},
    {DECMD_UNLINK, false, anyId<unlinkStatus>, plain<unlink>},
    {DECMD_IMAGE, false, anyId<imageStatus>, withValue<image>},
    {DECMD_INSERTTABLE, false, anyId<insertTableStatus>, withValue<insertTable>},
    {DECMD_INSERTROW, false, tableStatus, byId<tableCommand>},
    {DECMD_INSERTCOL, false, tableStatus, byId<tableCommand>},
    {DECMD_DELETEROWS, false, tableStatus, byId<tableCommand>},
    {DECMD_DELETECOLS, false, tableStatus, byId<tableCommand>},
    {DECMD_MERGECELLS, false, tableStatus, byId<tableCommand>},
    {DECMD_SPLITCELL, false, tableStatus, byId<tableCommand>},
}};

} // namespace

// A linear search that returns the first match. The pointer refers to the constant table, so
// callers may keep it and must not free it.
const CommandEntry* findCommand(long id)
{
    for (const CommandEntry& entry : kCommands) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

} // namespace scriven

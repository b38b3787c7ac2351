#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace scriven {

// The editing commands of the surface, by the ids its callers pass to queryStatus and execCommand.
inline constexpr long DECMD_BOLD = 5000;
inline constexpr long DECMD_COPY = 5002;
inline constexpr long DECMD_CUT = 5003;
inline constexpr long DECMD_DELETECOLS = 5006;
inline constexpr long DECMD_DELETEROWS = 5007;
inline constexpr long DECMD_FINDTEXT = 5008;
inline constexpr long DECMD_GETBLOCKFMT = 5011;
inline constexpr long DECMD_GETFONTNAME = 5013;
inline constexpr long DECMD_GETFONTSIZE = 5014;
inline constexpr long DECMD_HYPERLINK = 5016;
inline constexpr long DECMD_IMAGE = 5017;
inline constexpr long DECMD_INDENT = 5018;
inline constexpr long DECMD_INSERTCOL = 5020;
inline constexpr long DECMD_INSERTROW = 5021;
inline constexpr long DECMD_INSERTTABLE = 5022;
inline constexpr long DECMD_ITALIC = 5023;
inline constexpr long DECMD_JUSTIFYCENTER = 5024;
inline constexpr long DECMD_JUSTIFYLEFT = 5025;
inline constexpr long DECMD_JUSTIFYRIGHT = 5026;
inline constexpr long DECMD_MERGECELLS = 5029;
inline constexpr long DECMD_ORDERLIST = 5030;
inline constexpr long DECMD_OUTDENT = 5031;
inline constexpr long DECMD_PASTE = 5032;
inline constexpr long DECMD_REDO = 5033;
inline constexpr long DECMD_REMOVEFORMAT = 5034;
inline constexpr long DECMD_SELECTALL = 5035;
inline constexpr long DECMD_SETBLOCKFMT = 5043;
inline constexpr long DECMD_SETFONTNAME = 5044;
inline constexpr long DECMD_SETFONTSIZE = 5045;
inline constexpr long DECMD_SETFORECOLOR = 5046;
inline constexpr long DECMD_SPLITCELL = 5047;
inline constexpr long DECMD_UNDERLINE = 5048;
inline constexpr long DECMD_UNDO = 5049;
inline constexpr long DECMD_UNLINK = 5050;
inline constexpr long DECMD_UNORDERLIST = 5051;

// What queryStatus answers.
namespace status {
inline constexpr long NotSupported = 0;
inline constexpr long Disabled = 1;
inline constexpr long Enabled = 3;
inline constexpr long Latched = 7;
inline constexpr long Ninched = 11; // mixed: the selection is partly in the state
} // namespace status

// The execute options of execCommand; the surface never prompts, so both behave alike.
namespace execopt {
inline constexpr long DoDefault = 0;
inline constexpr long DontPromptUser = 2;
} // namespace execopt

// The insert-table parameter object ("DEInsertTableParam.DEInsertTableParam"): what DECMD_INSERTTABLE makes.
struct InsertTableParam {
    long numRows = 0;
    long numCols = 0;
    // Attribute text put on the TABLE element as it stands, e.g. id="1234".
    std::string tableAttrs;
};

// The value passed to execCommand and handed back by the get-commands: nothing, a number, a text, or the
// insert-table parameter object.
using CommandValue = std::variant<std::monostate, long, std::string, InsertTableParam>;

} // namespace scriven

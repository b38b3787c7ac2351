#pragma once

#include <string>
#include <string_view>

#include "platform/system/FileDescriptor.h"

namespace scriven {

// A text file in the ANSI code page (Windows-1252), without a byte-order mark, as the file-system object
// opens it. Text in and out is UTF-8; line ends are written and read as they are.
//
// A character the code page cannot hold is written as "?": the rest of the text and its layout survive,
// and a plain-text document is not filled with markup it never had.
class TextStream {
public:
    enum class Mode { Reading, Writing };

    TextStream(FileDescriptor file, Mode mode);

    // Every character to the end of the file. Error 62 "Input past end of file" when there is none (an
    // empty file, or one already read to its end).
    std::string readAll();
    void write(std::string_view text);
    // The text and CR LF.
    void writeLine(std::string_view text);
    // Later calls raise error 54 "Bad file mode", as do reading a written stream and writing a read one.
    void close();

private:
    void requireMode(Mode wanted) const;

    FileDescriptor file_;
    Mode mode_;
};

} // namespace scriven

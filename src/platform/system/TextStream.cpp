/*
 * Reads or writes a text file through a FileDescriptor it owns, converting between UTF-8 and the
 * ANSI code page at each call.
 */
#include "platform/system/TextStream.h"

#include <utility>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"

namespace scriven {

TextStream::TextStream(FileDescriptor file, Mode mode) : file_(std::move(file)), mode_(mode) {}

void TextStream::requireMode(Mode wanted) const
{
    // One check covers both a closed stream and the wrong direction, so both raise the same error.
    if (!file_.isOpen() || mode_ != wanted)
        throw RuntimeError(err::BadFileMode, file_.path());
}

std::string TextStream::readAll()
{
    requireMode(Mode::Reading);
    std::string bytes = file_.readToEnd();
    // An empty result means the end had already been reached, since readToEnd takes all that is
    // left.
    if (bytes.empty())
        throw RuntimeError(err::InputPastEndOfFile, file_.path());
    return fromAnsiBytes(bytes);
}

void TextStream::write(std::string_view text)
{
    requireMode(Mode::Writing);
    file_.write(toAnsiBytes(text, Unencodable::QuestionMark));
}

void TextStream::writeLine(std::string_view text)
{
    requireMode(Mode::Writing);
    file_.write(toAnsiBytes(text, Unencodable::QuestionMark) + "\r\n");
}

void TextStream::close()
{
    file_.close();
}

} // namespace scriven

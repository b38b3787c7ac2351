#include "platform/runtime/RuntimeError.h"

#include "platform/runtime/Convert.h"

namespace scriven {

namespace {
bool rethrowForeign = false;
}

std::string standardDescription(int number)
{
    switch (number) {
    case err::InvalidProcedureCall:
        return "Invalid procedure call or argument";
    case err::Overflow:
        return "Overflow";
    case err::OutOfMemory:
        return "Out of memory";
    case err::SubscriptOutOfRange:
        return "Subscript out of range";
    case err::TypeMismatch:
        return "Type mismatch";
    case err::InternalError:
        return "Internal error";
    case err::FileNotFound:
        return "File not found";
    case err::BadFileMode:
        return "Bad file mode";
    case err::FileAlreadyExists:
        return "File already exists";
    case err::DiskFull:
        return "Disk full";
    case err::InputPastEndOfFile:
        return "Input past end of file";
    case err::PermissionDenied:
        return "Permission denied";
    case err::PathFileAccessError:
        return "Path/File access error";
    case err::PathNotFound:
        return "Path not found";
    case err::ObjectNotSet:
        return "Object variable or With block variable not set";
    case err::InvalidPropertyValue:
        return "Invalid property value";
    case err::InvalidPropertyArrayIndex:
        return "Invalid property array index";
    case err::PropertyReadOnly:
        return "Can't assign to read-only property";
    case err::FormAlreadyDisplayed:
        return "Form already displayed; can't show modally";
    case err::CantCreateObject:
        return "ActiveX component can't create object";
    case err::ObjectDoesntSupport:
        return "Object doesn't support this property or method";
    case err::WrongArgumentCount:
        return "Wrong number of arguments or invalid property assignment";
    case err::InvalidPicture:
        return "Invalid picture";
    case err::CancelSelected:
        return "Cancel was selected.";
    case err::IndexOutOfBounds:
        return "Index out of bounds";
    case err::ElementNotFound:
        return "Element not found";
    case err::KeyNotUnique:
        return "Key is not unique in collection";
    default:
        return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number, std::string source)
    : number_(number), description_(standardDescription(number)), source_(std::move(source))
{
}

RuntimeError::RuntimeError(int number, std::string description, std::string source)
    : number_(number), description_(std::move(description)), source_(std::move(source))
{
}

void setTrapRethrowsForeignErrors(bool rethrow) { rethrowForeign = rethrow; }
bool trapRethrowsForeignErrors() { return rethrowForeign; }

void logTrappedError(const LogSink& log, std::string_view procedure, int number, std::string_view description)
{
    if (!log)
        return;
    std::string first = "Error in ";
    first += procedure;
    log(first);
    log(str(number));
    log(description);
}

} // namespace scriven

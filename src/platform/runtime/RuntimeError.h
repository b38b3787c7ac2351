#pragma once

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace scriven {

// The error numbers of the host language that the system raises or tests for.
namespace err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int InternalError = 51;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEndOfFile = 62;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectNotSet = 91;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPropertyArrayIndex = 381;
inline constexpr int PropertyReadOnly = 383;
inline constexpr int FormAlreadyDisplayed = 400;
inline constexpr int CantCreateObject = 429;
inline constexpr int ObjectDoesntSupport = 438;
inline constexpr int WrongArgumentCount = 450;
inline constexpr int InvalidPicture = 481;
inline constexpr int CancelSelected = 32755;
inline constexpr int IndexOutOfBounds = 35600; // the common controls' collections
inline constexpr int ElementNotFound = 35601;
inline constexpr int KeyNotUnique = 35602;
inline constexpr int SystemError = 50000; // the system's own errors
} // namespace err

// The host language's description for a number ("Application-defined or object-defined error" when it has
// none of its own).
std::string standardDescription(int number);

// A run-time error as the host language raises it.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number, std::string source = {});
    RuntimeError(int number, std::string description, std::string source);

    int number() const { return number_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    int number_;
    std::string description_;
    std::string source_;
};

// Where the error handlers write their lines; the debug log plugs itself in here.
using LogSink = std::function<void(std::string_view line)>;

// In test builds, a trap rethrows anything that is not a RuntimeError, so that a fault of our own layer
// never hides behind an error handler.
void setTrapRethrowsForeignErrors(bool rethrow);
bool trapRethrowsForeignErrors();

// Writes the three lines of a trapped error: "Error in " and the procedure, the number with its leading
// blank, the description.
void logTrappedError(const LogSink& log, std::string_view procedure, int number, std::string_view description);

// Runs body with an allocation failure raised as error 7, as the host language raises it: to a late-bound
// caller it is then an error like any other, not the end of the program.
template <typename Body>
decltype(auto) raisingOutOfMemory(Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::bad_alloc&) {
        throw RuntimeError(err::OutOfMemory);
    }
}

// "The usual error handler": runs body; a run-time error ends it and is written to the log, as does an
// allocation failure, as error 7. True when the body ran to its end.
template <typename Body>
bool trap(const LogSink& log, std::string_view procedure, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const RuntimeError& e) {
        logTrappedError(log, procedure, e.number(), e.description());
    } catch (const std::bad_alloc&) {
        logTrappedError(log, procedure, err::OutOfMemory, standardDescription(err::OutOfMemory));
    } catch (const std::exception& e) {
        if (trapRethrowsForeignErrors())
            throw;
        logTrappedError(log, procedure, err::InternalError, e.what());
    }
    return false;
}

// "Errors are ignored from here on": wrap each statement, so that a failing one is skipped and the next
// still runs. True when the statement succeeded.
template <typename Statement>
bool ignoreErrors(Statement&& statement)
{
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (const RuntimeError&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::exception&) {
        if (trapRethrowsForeignErrors())
            throw;
    }
    return false;
}

} // namespace scriven

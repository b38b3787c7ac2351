/*
 * Checks runtime errors, which carry a number, a description and a source, and the helpers that
 * run code and catch them. Where trap reports an error to a log sink and returns false,
 * ignoreErrors swallows it without a log. Exceptions of other types leave trap or are logged too,
 * depending on a switch. The last case covers the state objects that a UiThread keeps by type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/UiThread.h"

using namespace scriven;

TEST(RuntimeError, StandardDescriptions)
{
    const std::pair<int, const char*> cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {9, "Subscript out of range"},
        {13, "Type mismatch"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {383, "Can't assign to read-only property"},
        {400, "Form already displayed; can't show modally"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {481, "Invalid picture"},
        {32755, "Cancel was selected."},
        {35600, "Index out of bounds"},
        {35601, "Element not found"},
        {35602, "Key is not unique in collection"},
    };
    for (auto [number, description] : cases) {
        // A number alone is enough: the description is looked up from it.
        RuntimeError e(number);
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), description);
    }
    // A description passed in takes the place of the standard one for that number.
    RuntimeError own(err::SystemError, "Invalid XML", "SimpleDOMParser");
    EXPECT_EQ(own.description(), "Invalid XML");
    EXPECT_EQ(own.source(), "SimpleDOMParser");
}

TEST(RuntimeError, TrapWritesThreeLinesAndLeavesTheProcedure)
{
    std::vector<std::string> lines;
    // Each line is copied into a string, as a view does not own its characters.
    LogSink log = [&](std::string_view line) { lines.emplace_back(line); };
    bool after = false;
    bool completed = trap(log, "saveToServer", [&] {
        throw RuntimeError(err::TypeMismatch);
        after = true;
    });
    EXPECT_FALSE(completed);
    EXPECT_FALSE(after);
    // The lines are the procedure, the number and the description. The number has a leading blank
    // when it is not negative; a minus sign takes that place below.
    EXPECT_EQ(lines, (std::vector<std::string>{"Error in saveToServer", " 13", "Type mismatch"}));

    lines.clear();
    EXPECT_TRUE(trap(log, "fine", [] {}));
    EXPECT_TRUE(lines.empty());

    trap(log, "negative", [] { throw RuntimeError(-2147, "Custom", ""); });
    EXPECT_EQ(lines[1], "-2147");
}

TEST(RuntimeError, TrapRethrowsForeignErrorsInTests)
{
    LogSink log = [](std::string_view) {};
    EXPECT_THROW(trap(log, "bug", [] { throw std::out_of_range("our own fault"); }), std::out_of_range);

    // With the switch off, a foreign exception is logged under number 51 with its own message, and
    // trap returns false as for a RuntimeError.
    setTrapRethrowsForeignErrors(false);
    std::vector<std::string> lines;
    LogSink record = [&](std::string_view line) { lines.emplace_back(line); };
    EXPECT_FALSE(trap(record, "bug", [] { throw std::out_of_range("our own fault"); }));
    // The setting outlasts this test, so it is put back for those that follow. A failed EXPECT
    // does not leave the function, so this line is still reached then.
    setTrapRethrowsForeignErrors(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"Error in bug", " 51", "our own fault"}));
}

TEST(RuntimeError, IgnoreErrorsStatementByStatement)
{
    std::string trace;
    ignoreErrors([&] { trace += 'a'; });
    // The body is left at the throw, so no x is added, and the false result is the only sign of
    // the error. The next call runs as usual.
    EXPECT_FALSE(ignoreErrors([&] {
        throw RuntimeError(err::InvalidProcedureCall);
        trace += 'x';
    }));
    ignoreErrors([&] { trace += 'b'; });
    EXPECT_EQ(trace, "ab");
}

TEST(UiThread, ModuleStateIsOnePerThreadAndMadeOnFirstUse)
{
    struct Flags {
        bool editorShown = false;
    };
    // Has no default constructor, so the state must be built from the UiThread that holds it.
    struct NeedsThread {
        explicit NeedsThread(UiThread& t) : thread(&t) {}
        UiThread* thread;
    };
    UiThread a(ClockKind::Virtual), b(ClockKind::Virtual);
    // The call returns a reference to the one Flags object of this thread, so the change is seen
    // by the next call on a but not on b.
    a.state<Flags>().editorShown = true;
    EXPECT_TRUE(a.state<Flags>().editorShown);
    EXPECT_FALSE(b.state<Flags>().editorShown);
    EXPECT_EQ(a.state<NeedsThread>().thread, &a);
    EXPECT_TRUE(a.loop().usesVirtualClock());
}

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// One fault of a content file, placed by the file as it was opened and a JSON pointer into it
// ("/nodes/0/components/1/walkingSpeed"), so an author can go straight to it.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string fault;

    // "<file>: <pointer>: <fault>"; a fault of the file as a whole has no pointer part.
    std::string text() const;
    friend bool operator==(const ContentError&, const ContentError&) = default;
};

// A name or value as a fault text shows it: in JSON quotes and escapes, always printable.
std::string inQuotes(std::string_view text);

// A name the user typed (a path, an option's value) as a one-line message shows it: as typed
// when it is plain, else in quotes and escapes, so a newline cannot break the line; a very
// long one keeps its start and end around an ellipsis.
std::string shownName(std::string_view text);

// A path in a message, shown as shownName shows what the user typed: most paths start from a
// folder the user named (--user-data, --settings, --record), so they are held to the same rule.
std::string shownPath(const std::filesystem::path& path);

} // namespace engine

/*
 * Receives parser events in document order and grows the tree in root_, with one frame in frames_
 * for each list or object still open. Values enter through insert; open pushes a frame and close
 * pops it, while finish moves a list on to its next index. The same frames give pointer() the
 * place of a fault. Returning false from an event stops the parse, which happens for excess
 * nesting and for syntax errors, whereas a duplicate key is recorded and reading goes on.
 */
#include "engine/content/JsonSaxBuilder.h"

#include "engine/content/JsonPointer.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Parser messages quote the bytes they stopped at, which may be the very bytes that are not
// UTF-8; a fault text must stay printable and valid wherever it is shown.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Made unsigned first, because a plain char may be negative: byte E9 must print as "\xE9",
        // not sign-extended. The four characters and the terminator fit the buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

JsonSaxBuilder::JsonSaxBuilder(std::string_view input, int maxDepth)
    : input_(input), maxDepth_(maxDepth) {}

// Puts a value where the parser stands: as the root, at the end of the open list, or under the
// open object's current key. The returned pointer stays good while a container is open, since its
// parent gains no elements until the child has closed.
Json* JsonSaxBuilder::insert(Json value) {
    if (frames_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    Frame& top = frames_.back();
    if (top.container->is_array()) {
        top.container->push_back(std::move(value));
        return &top.container->back();
    }
    Json& slot = (*top.container)[top.key];
    // A repeated key overwrites the earlier value; key() has already recorded the fault that makes
    // the document unusable.
    slot = std::move(value);
    return &slot;
}

bool JsonSaxBuilder::open(Json empty) {
    // Tested before insertion: with a limit of 64, the 64th level opens and the 65th is refused.
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
        faults_.push_back({pointer(), "nesting deeper than " + std::to_string(maxDepth_) +
                                          " levels of lists and objects"});
        return false;
    }
    Json* container = insert(std::move(empty));
    frames_.push_back(Frame{container, 0, {}, false});
    return true;
}

bool JsonSaxBuilder::close() {
    // The child's frame must go first, so that finish advances the parent's index and not the
    // child's own.
    frames_.pop_back();
    finish();
    return true;
}

// Counts an element only once it is complete, so a fault inside the third element of a list still
// reads index 2. Objects need no count, as the next key replaces the old one.
void JsonSaxBuilder::finish() {
    if (!frames_.empty() && frames_.back().container->is_array()) {
        ++frames_.back().index;
    }
}

bool JsonSaxBuilder::scalar(Json value) {
    insert(std::move(value));
    finish();
    return true;
}

bool JsonSaxBuilder::null() {
    return scalar(nullptr);
}
bool JsonSaxBuilder::boolean(bool value) {
    return scalar(value);
}
bool JsonSaxBuilder::number_integer(Json::number_integer_t value) {
    return scalar(value);
}
bool JsonSaxBuilder::number_unsigned(Json::number_unsigned_t value) {
    return scalar(value);
}
bool JsonSaxBuilder::number_float(Json::number_float_t value, const Json::string_t& /*text*/) {
    return scalar(value);
}
bool JsonSaxBuilder::string(Json::string_t& value) {
    return scalar(std::move(value));
}
bool JsonSaxBuilder::binary(Json::binary_t& value) {
    return scalar(Json::binary(std::move(value)));
}

bool JsonSaxBuilder::start_object(std::size_t /*elements*/) {
    return open(Json::object());
}
bool JsonSaxBuilder::end_object() {
    return close();
}
bool JsonSaxBuilder::start_array(std::size_t /*elements*/) {
    return open(Json::array());
}
bool JsonSaxBuilder::end_array() {
    return close();
}

// The key is stored before the duplicate check so that pointer() ends in the repeated key itself.
bool JsonSaxBuilder::key(Json::string_t& name) {
    Frame& top = frames_.back();
    top.key = std::move(name);
    top.hasKey = true;
    if (top.container->contains(top.key)) {
        // The parser would keep the last one silently; an author means one of them.
        faults_.push_back({pointer(), "duplicate key " + Json(top.key).dump()});
    }
    return true;
}

bool JsonSaxBuilder::parse_error(std::size_t position, const std::string& /*lastToken*/,
                                 const Json::exception& error) {
    faults_.push_back({pointer(), describeParseError(position, error)});
    return false;
}

std::string JsonSaxBuilder::describeParseError(std::size_t position,
                                               const Json::exception& error) const {
    // A view into the exception's own text, trimmed from the front without copying; it is used
    // only while the exception lives.
    std::string_view message = error.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while
    // parsing object - unexpected '}'" reads better as "syntax error at line 3, column 5:
    // unexpected '}'".
    if (const std::size_t bracket = message.find("] ");
        startsWith(message, "[json.exception.") && bracket != std::string_view::npos) {
        message.remove_prefix(bracket + 2);
    }
    std::string where;
    if (startsWith(message, "parse error at ")) {
        message.remove_prefix(std::string_view("parse error at ").size());
        const std::size_t colon = message.find(": ");
        where = std::string(message.substr(0, colon));
        message = colon == std::string_view::npos ? std::string_view{} : message.substr(colon + 2);
        if (startsWith(message, "syntax error while parsing ")) {
            if (const std::size_t dash = message.find(" - "); dash != std::string_view::npos) {
                message.remove_prefix(dash + 3);
            }
        }
    } else {
        // Faults found past the lexer (a number too large) come without a place: count it.
        const std::size_t end = std::min(position, input_.size());
        // Clamped above, so a position past the input counts to its end.
        const std::string_view before = input_.substr(0, end);
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lastBreak = before.rfind('\n');
        const std::size_t column = lastBreak == std::string_view::npos ? end : end - lastBreak - 1;
        where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    return "syntax error at " + where + ": " + printable(message);
}

// Joins the frames from the outermost inwards. An object whose first key has not been read adds
// nothing, so the fault then names the object itself; with no open frames the result is empty,
// meaning the whole document.
std::string JsonSaxBuilder::pointer() const {
    std::string out;
    for (const Frame& frame : frames_) {
        if (frame.container->is_array()) {
            out += '/';
            out += std::to_string(frame.index);
        } else if (frame.hasKey) {
            appendPointerToken(out, frame.key);
        }
    }
    return out;
}

} // namespace engine

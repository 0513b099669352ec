/*
 * Keeps two sets of bindings, the shipped defaults and the player's current ones, and stores on
 * disk just the lists that differ. A slot names one source list (a button, or one direction of an
 * axis or stick), and listIn maps it to that list in either set. rebind edits the current set,
 * changes compares the two slot by slot, and apply rebuilds the current set from the defaults plus
 * a document. The document layout is known both to OverrideReader and to sectionOf and keysOf, so
 * these must change together.
 */
#include "engine/input/PlayerBindings.h"

#include "engine/content/JsonPointer.h"
#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

using Kind = BindingSlot::Kind;
using Part = BindingSlot::Part;

// These orders decide the order in which slots() lists the directions of a control.
constexpr std::array<Part, 2> kAxisParts{Part::Negative, Part::Positive};
constexpr std::array<Part, 4> kStickParts{Part::LeftOf, Part::RightOf, Part::DownOf, Part::UpOf};

template <class V> auto* named(V& list, const std::string& name) {
    // A linear search that returns the first match, or nullptr when there is none. The pointer
    // reaches into the list, so it holds until the list is resized.
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.name == name; });
    return it == list.end() ? nullptr : &*it;
}

std::vector<InputSource>* direction(AxisBinding& axis, bool positive) {
    return positive ? &axis.positive : &axis.negative;
}

// These strings are the top-level keys that OverrideReader::read accepts; a spelling that differs
// here would write a file that cannot be read back.
const char* sectionOf(Kind kind) {
    switch (kind) {
    case Kind::Button:
        return "buttons";
    case Kind::Axis:
        return "axes";
    case Kind::Joystick:
        return "joysticks";
    case Kind::Touchpad:
        return "touchpads";
    }
    return "";
}

// Where a slot's list sits in the player's file, below its control.
std::vector<const char*> keysOf(Part part) {
    // A button has no keys below its name because its list is the control's value itself. Stick
    // directions go two levels deep, with left and down as the negative side.
    switch (part) {
    case Part::Sources:
        return {};
    case Part::Negative:
        return {"negative"};
    case Part::Positive:
        return {"positive"};
    case Part::LeftOf:
        return {"horizontal", "negative"};
    case Part::RightOf:
        return {"horizontal", "positive"};
    case Part::DownOf:
        return {"vertical", "negative"};
    case Part::UpOf:
        return {"vertical", "positive"};
    }
    return {};
}

// Writes the names that OverrideReader::sources parses back; an empty list becomes an empty array,
// which records that the slot was unbound.
Json namesOf(const std::vector<InputSource>& sources) {
    Json out = Json::array();
    for (const InputSource& s : sources) {
        out.push_back(s.name());
    }
    return out;
}

// Reads the player's document over a copy of the shipped bindings.
class OverrideReader {
public:
    // Both arguments are held by reference and must outlive the reader.
    OverrideReader(const std::string& file, std::vector<ContentError>& errors)
        : file_(file), errors_(errors) {}

    void fail(const std::string& pointer, std::string fault) {
        errors_.push_back({file_, pointer, std::move(fault)});
    }

    bool isObject(const Json& value, const std::string& pointer) {
        if (!value.is_object()) {
            fail(pointer, "expected an object, got " + detail::jsonKind(value));
            return false;
        }
        return true;
    }

    // Replaces the whole list rather than adding to it, so [] removes the shipped sources. A bad
    // element is reported and skipped so that one pass finds the remaining faults too; the partial
    // list this leaves in `out` is dropped by apply, which discards its copy after any fault.
    void sources(const Json& value, const std::string& pointer, std::vector<InputSource>& out) {
        if (!value.is_array()) {
            fail(pointer, "expected a list of source names, got " + detail::jsonKind(value));
            return;
        }
        std::vector<InputSource> read;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The pointer names the element, such as "/buttons/Jump/0" for the first source of
            // Jump.
            const std::string at = pointer + "/" + std::to_string(i);
            if (!value[i].is_string()) {
                fail(at,
                     "expected a source name such as \"key:W\", got " + detail::jsonKind(value[i]));
                continue;
            }
            std::string fault;
            if (auto s = InputSource::parse(value[i].get<std::string>(), fault)) {
                read.push_back(*s);
            } else {
                fail(at, fault);
            }
        }
        out = std::move(read);
    }

    void axis(const Json& value, const std::string& pointer, AxisBinding& out) {
        if (!isObject(value, pointer)) {
            return;
        }
        ObjectReader(value, file_, pointer, errors_)
            .onlyKeys({"negative", "positive"}, "a rebound axis has negative and positive");
        // A direction the document does not mention keeps its shipped list, so rebinding
        // "negative" leaves "positive" alone.
        for (const bool positive : {false, true}) {
            const char* key = positive ? "positive" : "negative";
            if (value.contains(key)) {
                sources(value[key], pointer + "/" + key, *direction(out, positive));
            }
        }
    }

    template <class C, class Fn>
    void section(const Json& document, const char* key, std::vector<C>& controls, Fn&& read) {
        // A missing section is no fault: its controls stay as shipped.
        if (!document.contains(key)) {
            return;
        }
        const std::string at = std::string("/") + key;
        if (!isObject(document[key], at)) {
            return;
        }
        for (const auto& [name, value] : document[key].items()) {
            const std::string pointer = pointerChild(at, name);
            C* control = named(controls, name);
            // A document can change controls but not add them, so an unknown name is a fault. The
            // loop goes on to report later entries as well.
            if (!control) {
                fail(pointer, "the shipped bindings have no " + std::string(key) + " entry " +
                                  inQuotes(name));
                continue;
            }
            read(value, pointer, *control);
        }
    }

    void read(const Json& document, InputBindings& into) {
        if (!isObject(document, "")) {
            return;
        }
        ObjectReader(document, file_, "", errors_)
            .onlyKeys({"buttons", "axes", "joysticks", "touchpads"},
                      "a player's bindings file has buttons, axes, joysticks and touchpads");
        section(document, "buttons", into.buttons,
                [&](const Json& v, const std::string& at, ButtonBinding& b) {
                    sources(v, at, b.sources);
                });
        section(
            document, "axes", into.axes,
            [&](const Json& v, const std::string& at, AxisNameBinding& a) { axis(v, at, a.axis); });
        // Joysticks and touch pads share this reader because both are StickBinding lists with the
        // same two axes.
        const auto stick = [&](const Json& v, const std::string& at, StickBinding& s) {
            if (!isObject(v, at)) {
                return;
            }
            ObjectReader(v, file_, at, errors_)
                .onlyKeys({"horizontal", "vertical"}, "a two-axis control");
            if (v.contains("horizontal")) {
                axis(v["horizontal"], at + "/horizontal", s.horizontal);
            }
            if (v.contains("vertical")) {
                axis(v["vertical"], at + "/vertical", s.vertical);
            }
        };
        section(document, "joysticks", into.joysticks, stick);
        section(document, "touchpads", into.touchpads, stick);
    }

private:
    const std::string& file_;
    std::vector<ContentError>& errors_;
};

// The slot's list in `bindings`, const or not; nullptr for a slot they do not have.
template <class Bindings> auto* listIn(Bindings& bindings, const BindingSlot& slot) {
    using List = std::conditional_t<std::is_const_v<Bindings>, const std::vector<InputSource>,
                                    std::vector<InputSource>>;
    // The part must suit the kind: a button with Part::Positive, or an axis with Part::LeftOf,
    // gives nullptr just as an unknown control does. The List casts keep the return type the same
    // on each path, const when `bindings` is const.
    switch (slot.kind) {
    case Kind::Button: {
        auto* b = named(bindings.buttons, slot.control);
        return b && slot.part == Part::Sources ? &b->sources : static_cast<List*>(nullptr);
    }
    case Kind::Axis: {
        auto* a = named(bindings.axes, slot.control);
        if (!a || (slot.part != Part::Negative && slot.part != Part::Positive)) {
            return static_cast<List*>(nullptr);
        }
        return slot.part == Part::Positive ? &a->axis.positive : &a->axis.negative;
    }
    case Kind::Joystick:
    case Kind::Touchpad: {
        auto* s = named(slot.kind == Kind::Joystick ? bindings.joysticks : bindings.touchpads,
                        slot.control);
        if (!s) {
            return static_cast<List*>(nullptr);
        }
        switch (slot.part) {
        case Part::LeftOf:
            return &s->horizontal.negative;
        case Part::RightOf:
            return &s->horizontal.positive;
        case Part::DownOf:
            return &s->vertical.negative;
        case Part::UpOf:
            return &s->vertical.positive;
        default:
            return static_cast<List*>(nullptr);
        }
    }
    }
    return static_cast<List*>(nullptr);
}

} // namespace

// Whatever is not a controller button or axis counts as keyboard and mouse, and primary and rebind
// treat those as one device.
BindingDevice bindingDeviceOf(const InputSource& source) {
    using D = InputSource::Device;
    return source.device == D::ControllerButton || source.device == D::ControllerAxis
               ? BindingDevice::Controller
               : BindingDevice::KeyboardMouse;
}

// For a control named "Move", Part::Negative gives "Move -" and Part::LeftOf gives "Move left"; a
// button's label is its bare name.
std::string BindingSlot::label() const {
    switch (part) {
    case Part::Sources:
        return control;
    case Part::Negative:
        return control + " -";
    case Part::Positive:
        return control + " +";
    case Part::LeftOf:
        return control + " left";
    case Part::RightOf:
        return control + " right";
    case Part::DownOf:
        return control + " down";
    case Part::UpOf:
        return control + " up";
    }
    return control;
}

// current_ copies defaults_, since the parameter has been moved from by then. This relies on
// defaults_ being declared before current_, because members initialise in declaration order.
PlayerBindings::PlayerBindings(InputBindings defaults)
    : defaults_(std::move(defaults)), current_(defaults_) {}

// Built from the defaults. Rebinding changes source lists but neither adds nor removes controls,
// so the slots stay the same for the object's life.
std::vector<BindingSlot> PlayerBindings::slots() const {
    std::vector<BindingSlot> out;
    for (const ButtonBinding& b : defaults_.buttons) {
        out.push_back({Kind::Button, b.name, Part::Sources});
    }
    for (const AxisNameBinding& a : defaults_.axes) {
        for (Part p : kAxisParts) {
            out.push_back({Kind::Axis, a.name, p});
        }
    }
    // The pair holds pointers to the lists, which avoids copying them into the initializer list.
    for (const auto& [kind, sticks] : {std::pair{Kind::Joystick, &defaults_.joysticks},
                                       std::pair{Kind::Touchpad, &defaults_.touchpads}}) {
        for (const StickBinding& s : *sticks) {
            for (Part p : kStickParts) {
                out.push_back({kind, s.name, p});
            }
        }
    }
    return out;
}

// The pointer leads into current_, so a later rebind changes what it shows and a successful apply
// can leave it dangling.
const std::vector<InputSource>* PlayerBindings::sources(const BindingSlot& slot) const {
    return listIn(current_, slot);
}

std::optional<InputSource> PlayerBindings::primary(const BindingSlot& slot,
                                                   BindingDevice device) const {
    if (const std::vector<InputSource>* bound = sources(slot)) {
        // List order decides: the first source of the device is the primary one, and the same rule
        // picks the entry that rebind replaces.
        for (const InputSource& s : *bound) {
            if (bindingDeviceOf(s) == device) {
                return s;
            }
        }
    }
    return std::nullopt;
}

std::vector<BindingSlot> PlayerBindings::conflicts(const BindingSlot& slot,
                                                   const InputSource& source) const {
    std::vector<BindingSlot> out;
    for (const BindingSlot& other : slots()) {
        const std::vector<InputSource>* bound = sources(other);
        // The slot itself is left out, so binding a source it already has is no conflict. Slots of
        // other kinds do count: a key on a button conflicts with the same key on an axis.
        if (other != slot && bound &&
            std::find(bound->begin(), bound->end(), source) != bound->end()) {
            out.push_back(other);
        }
    }
    return out;
}

// Gives the slot a new primary source for that source's device and leaves the other device's
// sources in place. With Swap, if Jump has key:Space and Fire has key:F, binding Jump to key:F
// hands key:Space to Fire. With other choices the other slots keep their lists, so a source can be
// shared. Returns false, changing nothing, for a slot that does not exist.
bool PlayerBindings::rebind(const BindingSlot& slot, const InputSource& source,
                            OnConflict onConflict) {
    std::vector<InputSource>* bound = listIn(current_, slot);
    if (!bound) {
        return false;
    }
    const BindingDevice device = bindingDeviceOf(source);
    // Taken as a copy before any list changes, because the old source is overwritten below.
    const std::optional<InputSource> old = primary(slot, device);
    if (onConflict == OnConflict::Swap) {
        for (const BindingSlot& other : conflicts(slot, source)) {
            // The dereference holds because conflicts returns just slots whose list was found in
            // current_.
            std::vector<InputSource>& theirs = *listIn(current_, other);
            // The other slot gets the old source if it lacks it; otherwise, or when there was no
            // old source, it just loses the contested one. That also covers rebinding to the
            // source already in first place, where the old and new are equal.
            if (old && std::find(theirs.begin(), theirs.end(), *old) == theirs.end()) {
                std::replace(theirs.begin(), theirs.end(), source, *old);
            } else {
                std::erase(theirs, source);
            }
        }
    }
    // The source takes the old one's place; should it be further down the list already, that
    // second entry goes, so the list names each source once.
    const auto first = std::find_if(bound->begin(), bound->end(), [&](const InputSource& s) {
        return bindingDeviceOf(s) == device;
    });
    // No entry belongs to this device, so the source cannot be in the list already and appending
    // makes no duplicate.
    if (first == bound->end()) {
        bound->push_back(source);
        return true;
    }
    *first = source;
    const auto at = first - bound->begin();
    // Runs from the back so that an erase does not shift entries still to be visited. With at = 0
    // and three entries it checks 2, then 1, and stops before the entry just written.
    for (auto i = bound->size(); i-- > static_cast<std::size_t>(at) + 1;) {
        if ((*bound)[i] == source) {
            bound->erase(bound->begin() + static_cast<long>(i));
        }
    }
    return true;
}

// Compares contents rather than keeping a flag, so binding a control back to its shipped list
// counts as unchanged.
bool PlayerBindings::changed() const {
    return !changes().empty();
}

Json PlayerBindings::changes() const {
    Json out = Json::object();
    for (const BindingSlot& slot : slots()) {
        const std::vector<InputSource>* now = sources(slot);
        const std::vector<InputSource>* shipped = listIn(defaults_, slot);
        // The comparison includes order, so the same sources in another order are a change, as
        // they alter which one is primary.
        if (!now || !shipped || *now == *shipped) {
            continue;
        }
        // Indexing a Json with a missing key creates it, so the path grows as it is walked: an
        // axis slot ends at /axes/NAME/negative, a button slot at /buttons/NAME.
        Json* at = &out[sectionOf(slot.kind)][slot.control];
        for (const char* key : keysOf(slot.part)) {
            at = &(*at)[key];
        }
        *at = namesOf(*now);
    }
    return out;
}

// All or nothing: the document is read over a fresh copy of the defaults, which replaces current_
// just when no fault was added. Earlier rebinds that the document lacks are therefore lost on
// success, and on failure current_ is untouched.
bool PlayerBindings::apply(const Json& document, const std::string& file,
                           std::vector<ContentError>& errors) {
    // The caller's list may already hold faults, so growth is tested rather than emptiness.
    const std::size_t before = errors.size();
    InputBindings next = defaults_;
    OverrideReader(file, errors).read(document, next);
    if (errors.size() != before) {
        return false;
    }
    current_ = std::move(next);
    return true;
}

bool PlayerBindings::readFile(const std::filesystem::path& file,
                              std::vector<ContentError>& errors) {
    const std::optional<Json> json = JsonReader::readFile(file, errors);
    // When no document comes back, apply is not called and the current bindings stay.
    return json && apply(*json, file.string(), errors);
}

bool PlayerBindings::writeFile(const std::filesystem::path& file, std::string& fault) const {
    std::error_code error;
    // With nothing to save, the file is removed so that old overrides do not return on the next
    // read. Removing a file that does not exist sets no error, so this also succeeds before a
    // first save.
    if (!changed()) {
        std::filesystem::remove(file, error);
        if (error) {
            fault = file.string() + ": cannot be removed: " + error.message();
            return false;
        }
        return true;
    }
    // The text goes to a neighbour first, "keys.json.new" for "keys.json", and is renamed over the
    // target once complete, so a failed write leaves the previous file intact.
    std::filesystem::path fresh = file;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << changes().dump(2) << '\n';
        // Closed before the test because buffered text may fail to reach the disk only at this
        // point, and before the rename so that the file is no longer open.
        out.close();
        if (!out) {
            fault = fresh.string() + ": cannot be written";
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    std::filesystem::rename(fresh, file, error);
    if (error) {
        // The message is built before the clean-up below, which overwrites `error`.
        fault = file.string() + ": cannot be replaced: " + error.message();
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

} // namespace engine

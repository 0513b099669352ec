#pragma once

#include "engine/content/ContentError.h"
#include "engine/input/InputBindings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The two halves of a control's binding a player sets apart: keys and mouse buttons, and the
// game controller's buttons and triggers.
enum class BindingDevice : std::uint8_t { KeyboardMouse, Controller };

// Which half a source belongs to; the mouse's motion and the wheel count as keyboard and mouse,
// the controller's sticks and triggers as the controller.
BindingDevice bindingDeviceOf(const InputSource& source);

// One list of sources in the bindings that the player can rebind: a button's sources, or one
// direction of an axis or of an axis of the touch-controls kit.
struct BindingSlot {
    enum class Kind : std::uint8_t { Button, Axis, Joystick, Touchpad };
    enum class Part : std::uint8_t {
        Sources,
        Negative,
        Positive,
        LeftOf,  // horizontal, negative
        RightOf, // horizontal, positive
        DownOf,  // vertical, negative
        UpOf     // vertical, positive
    };
    Kind kind = Kind::Button;
    std::string control;
    Part part = Part::Sources;

    // How the controls screen names it: "Sprint", "Horizontal -", "Joystick up".
    std::string label() const;
    friend bool operator==(const BindingSlot&, const BindingSlot&) = default;
};

// The shipped bindings (content/input/bindings.json) with the player's changes over them. The
// player's file in the data directory holds only the lists that differ from the shipped ones:
//   {"buttons": {"Sprint": ["key:Q", "pad:LS"]},
//    "axes": {"Horizontal": {"negative": ["key:J"]}},
//    "joysticks": {"Joystick": {"horizontal": {"positive": ["key:L", "key:Right"]}}}}
// (touch pads as joysticks). Each list given replaces the shipped one whole.
class PlayerBindings {
public:
    enum class OnConflict : std::uint8_t { KeepBoth, Swap };

    PlayerBindings() = default;
    explicit PlayerBindings(InputBindings defaults);

    const InputBindings& defaults() const { return defaults_; }
    const InputBindings& current() const { return current_; }

    // Every list a player can rebind, in the bindings' order: the buttons, then both directions
    // of each axis, then the four directions of each joystick and touch pad.
    std::vector<BindingSlot> slots() const;
    // The slot's sources as bound now; nullptr for a slot the bindings do not have.
    const std::vector<InputSource>* sources(const BindingSlot& slot) const;
    // The first source of that half of the slot: what its row shows and what a rebind replaces.
    std::optional<InputSource> primary(const BindingSlot& slot, BindingDevice device) const;
    // The other slots that `source` is bound to, in the order of slots().
    std::vector<BindingSlot> conflicts(const BindingSlot& slot, const InputSource& source) const;

    // Binds `source` to the slot in place of its first source of the same half (or adds it).
    // With Swap, every other slot bound to `source` takes the slot's old source there instead
    // (or loses `source` when the slot had none of that half). False for an unknown slot.
    bool rebind(const BindingSlot& slot, const InputSource& source, OnConflict onConflict);
    // Back to the shipped bindings.
    void reset() { current_ = defaults_; }
    // Whether any list differs from the shipped one.
    bool changed() const;

    // The player's lists over the shipped ones; nothing changes and every fault is placed by
    // file and JSON pointer when any part is wrong (a control the shipped bindings lack too).
    bool apply(const nlohmann::json& document, const std::string& file,
               std::vector<ContentError>& errors);
    bool readFile(const std::filesystem::path& file, std::vector<ContentError>& errors);
    // The lists that differ, as the player's file holds them.
    nlohmann::json changes() const;
    // Writes changes() to `file` through a fresh file renamed over it, or removes `file` when
    // nothing differs. False with `fault` set when the file cannot be written.
    bool writeFile(const std::filesystem::path& file, std::string& fault) const;

private:
    InputBindings defaults_;
    InputBindings current_;
};

} // namespace engine

// settings: reads and changes the game's stored settings from the command line, for testers
// setting up a save state and for players' bug reports ("what does my file hold?").
// CLI11 comes first and alone: g++ 12 at -O2 reports a null dereference that cannot happen
// inside the std::string code CLI11 inlines, and the warning is silenced only for that code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <CLI/CLI.hpp>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "engine/core/UserDirs.h"
#include "engine/settings/Settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    if (text.size() > 1 && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The shortest text that reads back to the same float, so list output can be fed to set.
std::string formatFloat(float value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string formatValue(const engine::SettingsEntry& entry) {
    return entry.isFloat ? formatFloat(entry.floatValue) : std::to_string(entry.intValue);
}

// `get` of a key never written: not a fault, but not a value either.
constexpr int kNotSet = 3;

bool warnedSince(const engine::Log& log, std::size_t first) {
    return std::any_of(
        log.captured().begin() + static_cast<std::ptrdiff_t>(first), log.captured().end(),
        [](const engine::LogLine& line) { return line.level != engine::LogLevel::Info; });
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads and changes the game's stored settings."};
    std::string settingsPath;
    std::string userData;
    CLI::Option* settingsOption =
        app.add_option("--settings", settingsPath, "The settings file to use")->type_name("PATH");
    app.add_option("--user-data", userData,
                   "Use DIR/data/settings.db, as the game does when given the same folder")
        ->type_name("DIR")
        ->excludes(settingsOption);
    app.require_subcommand(1);
    app.footer("Negative numbers are values; other words that start with a dash need a -- before "
               "them, as in: set Tilt float -- -inf");

    app.add_subcommand("list", "Print every key as KEY<TAB>int|float<TAB>VALUE");
    std::string key;
    CLI::App* get = app.add_subcommand(
        "get", "Print the value of KEY; a KEY never set (the game reads 0) is said so, exit 3");
    get->add_option("KEY", key, "The key, exactly as the game writes it")->required();
    CLI::App* set = app.add_subcommand("set", "Store VALUE under KEY as an int or a float");
    std::string type;
    std::string text;
    set->add_option("KEY", key, "The key, exactly as the game writes it")->required();
    set->add_option("TYPE", type, "int or float")
        ->required()
        ->check(CLI::IsMember({"int", "float"}));
    set->add_option("VALUE", text, "The value")->required();
    app.add_subcommand("clear", "Erase every stored setting");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }

    // Checked before the store is opened, so a typo never creates or touches a file.
    std::optional<int> intValue;
    std::optional<float> floatValue;
    if (set->parsed()) {
        if (type == "int" && !(intValue = parseInt(text))) {
            std::cerr << "settings: \"" << text << "\" is not a whole number in the int range\n";
            return 2;
        }
        if (type == "float" && !(floatValue = parseFloat(text))) {
            std::cerr << "settings: \"" << text << "\" is not a number in the float range\n";
            return 2;
        }
    }

    engine::Log log;
    log.startCapture();
    const std::filesystem::path path =
        settingsPath.empty()
            ? engine::resolveUserDirs(
                  userData.empty() ? std::nullopt : std::optional<std::filesystem::path>(userData))
                      .data /
                  "settings.db"
            : std::filesystem::path(settingsPath);
    const std::unique_ptr<engine::Settings> settings = engine::Settings::open(path, log);
    const bool changing = set->parsed() || app.got_subcommand("clear");
    // The store has said why on stderr; an empty list or a 0 from memory would be a lie.
    if (!settings->persistent()) {
        std::cerr << "settings: " << path.string()
                  << (changing ? " cannot be used; nothing was changed\n"
                               : " cannot be read; nothing was read\n");
        return 1;
    }

    // Only what the command itself logs counts against it: a file moved aside at open is
    // reported, but the change that follows is still saved.
    const std::size_t linesBeforeCommand = log.captured().size();
    if (app.got_subcommand("list")) {
        for (const engine::SettingsEntry& entry : settings->entries()) {
            std::cout << entry.key << '\t' << (entry.isFloat ? "float" : "int") << '\t'
                      << formatValue(entry) << '\n';
        }
    } else if (get->parsed()) {
        const std::vector<engine::SettingsEntry> entries = settings->entries();
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [&](const engine::SettingsEntry& e) { return e.key == key; });
        if (found == entries.end()) {
            std::cerr << "settings: \"" << key << "\" is not set in " << path.string()
                      << " (the game reads it as 0)\n";
            return kNotSet;
        }
        std::cout << formatValue(*found) << '\n';
    } else if (intValue) {
        settings->setInt(key, *intValue);
    } else if (floatValue) {
        settings->setFloat(key, *floatValue);
    } else {
        settings->clearAll();
    }
    // The store has already logged why; the exit status tells scripts the change is not saved.
    return changing && warnedSince(log, linesBeforeCommand) ? 1 : 0;
}

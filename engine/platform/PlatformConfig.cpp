/*
 * Turns the platform JSON into a PlatformConfig, or into faults placed by file and pointer.
 * Parsing carries on after most faults, so that one run reports as many as it can, and the section
 * readers write into one shared config as they go. Whether that config is returned is decided at
 * the very end, by whether the shared error list has grown; a partly filled one is dropped. The
 * lookups by name and by identifier are linear searches over the achievements the parser stored.
 */
#include "engine/platform/PlatformConfig.h"

#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/platform/WebAddress.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// A section of the platform file: an object with known keys, and the kinds of value it holds.
class ConfigObject : public ObjectReader {
public:
    ConfigObject(const Json& object, std::string pointer, const std::string& file,
                 std::vector<ContentError>& errors)
        : ObjectReader(object, file, std::move(pointer), errors) {}

    // Leaves `out` untouched when the key is absent or its value is refused, so a default already
    // in the config survives an optional key.
    void readString(const std::string& key, std::string& out, bool required) {
        const Json* v = required ? this->required(key) : member(key);
        if (!v) {
            return;
        }
        if (!v->is_string() || v->get<std::string>().empty()) {
            fail(at(key), "expected a non-empty string");
            return;
        }
        out = v->get<std::string>();
    }
    void readBool(const std::string& key, bool& out) {
        if (const Json* v = member(key)) {
            if (!v->is_boolean()) {
                fail(at(key), "expected true or false");
                return;
            }
            out = v->get<bool>();
        }
    }
    void readSeconds(const std::string& key, float& out) {
        if (const Json* v = member(key)) {
            // Written as !(x >= 0) rather than x < 0 so that a NaN is refused as well. Both ends,
            // 0 and 3600, are accepted, and the check is made on the double before it is narrowed
            // to float.
            if (!v->is_number() || !(v->get<double>() >= 0) || v->get<double>() > 3600) {
                fail(at(key), "expected seconds from 0 to 3600");
                return;
            }
            out = v->get<float>();
        }
    }
};

// Asks for the expected names in number order instead of walking the file's keys, so
// config.achievements is ordered by number however the JSON is arranged. A name without a usable
// object is skipped, and the loop goes on to report faults in the others.
void readAchievements(ConfigObject& root, const std::string& file,
                      std::vector<ContentError>& errors, PlatformConfig& config) {
    const Json* all = root.required("achievements");
    if (!all) {
        return;
    }
    const std::string pointer = root.at("achievements");
    if (!all->is_object()) {
        root.fail(pointer, "expected an object of achievements by name");
        return;
    }
    ConfigObject byName(*all, pointer, file, errors);
    std::set<std::string> ids;
    for (int number = 1; number <= PlatformConfig::kAchievementCount; ++number) {
        AchievementInfo info;
        info.name = achievementName(number);
        const Json* entry = byName.required(info.name);
        if (!entry) {
            continue;
        }
        const std::string at = byName.at(info.name);
        if (!entry->is_object()) {
            byName.fail(at, "expected {\"id\": ..., \"steps\": ...}");
            continue;
        }
        ConfigObject fields(*entry, at, file, errors);
        fields.readString("id", info.id, true);
        if (const Json* steps = fields.member("steps")) {
            // The integer test comes first because get<std::int64_t>() would turn 2.5 into 2. An
            // unsigned value too large for int64_t comes out negative and fails the lower bound.
            // Zero is refused although it is the field's default: an achievement without steps
            // leaves the key out. The upper bound also makes the get<int>() below fit.
            if (!steps->is_number_integer() || steps->get<std::int64_t>() < 1 ||
                steps->get<std::int64_t>() > 1000000) {
                fields.fail(fields.at("steps"), "expected a whole number of steps from 1 to "
                                                "1000000");
            } else {
                info.steps = steps->get<int>();
            }
        }
        fields.refuseUnknown();
        // An identifier that could not be read is still empty here. It is kept out of the set, or
        // two unreadable ones would be reported as duplicates of each other.
        if (!info.id.empty() && !ids.insert(info.id).second) {
            fields.fail(fields.at("id"), "identifier " + inQuotes(info.id) +
                                             " is already given to another achievement");
        }
        // Stored even when a field was faulty; the error count in parsePlatformConfig() keeps such
        // a config from being returned.
        config.achievements.push_back(std::move(info));
    }
    byName.refuseUnknown();
}

// The game opens its own pages only over https.
bool checkOpenable(const std::string& address, std::string& fault) {
    if (!checkWebAddress(address, fault)) {
        return false;
    }
    // checkWebAddress() also accepts http and a scheme in any case. This comparison is exact, so a
    // scheme written "HTTPS" passes there and is refused here.
    if (address.size() < 8 || address.compare(0, 8, "https://") != 0) {
        fault = "the game opens only https addresses (written in lower case)";
        return false;
    }
    return true;
}

// Each item is judged alone: a bad one is reported and the rest are still read. The third item is
// reported at the list's pointer followed by "/2", as JSON pointers count from 0.
void readServiceUrls(ConfigObject& root, PlatformConfig& config) {
    const Json* list = root.member("serviceUrls");
    if (!list) {
        return;
    }
    const std::string pointer = root.at("serviceUrls");
    if (!list->is_array()) {
        root.fail(pointer, "expected a list of https addresses");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string at = pointer + "/" + std::to_string(i);
        std::string fault;
        if (!item.is_string()) {
            root.fail(at, "expected an https address");
        } else if (!checkOpenable(item.get<std::string>(), fault)) {
            root.fail(at, "service address " + inQuotes(item.get<std::string>()) +
                              " cannot be opened: " + fault);
        } else {
            config.serviceUrls.push_back(item.get<std::string>());
        }
    }
}

void readLanguages(ConfigObject& root, PlatformConfig& config) {
    const Json* list = root.member("languages");
    if (!list) {
        return;
    }
    const std::string pointer = root.at("languages");
    if (!list->is_array() || list->empty()) {
        root.fail(pointer, "expected a non-empty list of language names");
        return;
    }
    // Collected apart from the config because config.languages already holds its default "en". The
    // finished list replaces that default instead of being added to it, while an absent key leaves
    // it in place.
    std::vector<std::string> languages;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string at = pointer + "/" + std::to_string(i);
        if (!item.is_string() || item.get<std::string>().empty()) {
            root.fail(at, "expected a non-empty string");
        } else if (!seen.insert(item.get<std::string>()).second) {
            root.fail(at, "language " + inQuotes(item.get<std::string>()) + " is listed twice");
        } else {
            languages.push_back(item.get<std::string>());
        }
    }
    config.languages = std::move(languages);
}

void readReachability(ConfigObject& root, PlatformConfig& config) {
    const Json* v = root.member("internetReachability");
    if (!v) {
        return;
    }
    // A value of another type is turned into an empty string, which matches none of the names and
    // so ends in the same fault as a misspelt one.
    const std::string value = v->is_string() ? v->get<std::string>() : std::string();
    if (value == "none") {
        config.internetReachability = NetworkReachability::NotReachable;
    } else if (value == "carrierData") {
        config.internetReachability = NetworkReachability::ViaCarrierData;
    } else if (value == "localArea") {
        config.internetReachability = NetworkReachability::ViaLocalArea;
    } else {
        root.fail(root.at("internetReachability"),
                  "expected \"none\", \"carrierData\" or \"localArea\"");
    }
}

} // namespace

std::string achievementName(int number) {
    // Large enough for any int: 11 letters, at most 11 characters of number and the terminator
    // make 23 bytes. %02d pads to two digits, so 4 gives "Achievement04" and 10 gives
    // "Achievement10".
    char name[32];
    std::snprintf(name, sizeof name, "Achievement%02d", number);
    return name;
}

// The result points into `achievements`, so it lasts only as long as this config and until that
// vector is changed.
const AchievementInfo* PlatformConfig::achievement(std::string_view name) const {
    for (const AchievementInfo& a : achievements) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

// Returns the first match, which in a parsed config is the only one, since a repeated identifier
// is refused there. The pointer has the same lifetime as that from achievement().
const AchievementInfo* PlatformConfig::achievementWithId(std::string_view id) const {
    for (const AchievementInfo& a : achievements) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}

std::optional<PlatformConfig> parsePlatformConfig(const Json& json, const std::string& file,
                                                  std::vector<ContentError>& errors) {
    // The caller's list may already hold faults from elsewhere, so success is measured by growth,
    // not by the list being empty.
    const std::size_t faultsBefore = errors.size();
    if (!json.is_object()) {
        errors.push_back({file, "", "expected a JSON object"});
        return std::nullopt;
    }
    PlatformConfig config;
    ConfigObject root(json, "", file, errors);
    root.readString("storeUrl", config.storeUrl, true);
    // An address that readString() did not fill in is skipped, so one missing or mistyped value
    // does not bring a second fault about its form.
    if (std::string fault; !config.storeUrl.empty() && !checkOpenable(config.storeUrl, fault)) {
        root.fail(root.at("storeUrl"),
                  "store address " + inQuotes(config.storeUrl) + " cannot be opened: " + fault);
    }
    readServiceUrls(root, config);
    root.readString("opener", config.opener, false);
    readReachability(root, config);
    readLanguages(root, config);
    readAchievements(root, file, errors, config);
    if (const Json* services = root.member("gameServices")) {
        if (!services->is_object()) {
            root.fail(root.at("gameServices"), "expected an object");
        } else {
            // A nested section gets its own reader, so its keys are checked, and its faults
            // placed, under its own pointer. Without the section, the defaults in PlatformConfig
            // stand.
            ConfigObject reader(*services, root.at("gameServices"), file, errors);
            reader.readBool("refuseSignIn", config.refuseSignIn);
            reader.readBool("failReports", config.failReports);
            reader.refuseUnknown();
        }
    }
    if (const Json* adverts = root.member("adverts")) {
        if (!adverts->is_object()) {
            root.fail(root.at("adverts"), "expected an object");
        } else {
            ConfigObject reader(*adverts, root.at("adverts"), file, errors);
            reader.readBool("fail", config.failAdverts);
            reader.readSeconds("interstitialSeconds", config.interstitialSeconds);
            reader.readSeconds("rewardedSeconds", config.rewardedSeconds);
            reader.refuseUnknown();
        }
    }
    // Has to follow every lookup on `root`: no list of known keys is handed over, so the reader
    // can only go by the keys asked for. A new setting must be read above this line.
    root.refuseUnknown();
    if (errors.size() != faultsBefore) {
        return std::nullopt;
    }
    return config;
}

std::optional<PlatformConfig> loadPlatformConfig(const std::filesystem::path& file,
                                                 std::vector<ContentError>& errors) {
    const std::optional<Json> json = JsonReader::readFile(file, errors);
    if (!json) {
        return std::nullopt;
    }
    return parsePlatformConfig(*json, file.string(), errors);
}

std::vector<std::string> PlatformConfig::openableAddresses() const {
    std::vector<std::string> addresses = serviceUrls;
    if (!storeUrl.empty()) {
        // The store page goes in front: service pages A and B give store, A, B. A config that was
        // not parsed may have no store address, and then just the service pages are returned.
        addresses.insert(addresses.begin(), storeUrl);
    }
    return addresses;
}

std::string PlatformConfig::achievementId(std::string_view name) const {
    const AchievementInfo* a = achievement(name);
    return a ? a->id : std::string();
}

} // namespace engine

#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// Builds a document from nlohmann's SAX events while it keeps the JSON pointer of the place
// reached, so that every fault can be placed. Nesting is refused as it is read: a hostile file of
// 100,000 open brackets never becomes a tree that something could recurse into.
class JsonSaxBuilder {
public:
    struct Fault {
        std::string pointer;
        std::string text;
    };

    JsonSaxBuilder(std::string_view input, int maxDepth);

    // Everything that was wrong; the document is usable only when this is empty.
    const std::vector<Fault>& faults() const { return faults_; }
    Json take() { return std::move(root_); }

    // The SAX interface of nlohmann::json::sax_parse.
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& text);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(Json::string_t& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const Json::exception& error);

private:
    struct Frame {
        Json* container;
        std::size_t index = 0; // elements finished, for arrays
        std::string key;       // the member being read, for objects
        bool hasKey = false;
    };

    Json* insert(Json value);
    bool scalar(Json value);
    bool open(Json empty);
    bool close();
    void finish();
    std::string pointer() const;
    std::string describeParseError(std::size_t position, const Json::exception& error) const;

    std::string_view input_;
    int maxDepth_;
    Json root_;
    std::vector<Frame> frames_;
    std::vector<Fault> faults_;
};

} // namespace engine

/*
 * Takes a file from disk to a parsed document in two stages. readFile checks kind and size before
 * it loads the bytes, then passes them to parse, which drives a JsonSaxBuilder and turns its
 * faults into ContentErrors under the file's name. Either stage answers with nullopt after adding
 * what went wrong, and errors already in the caller's list are kept.
 */
#include "engine/content/JsonReader.h"

#include "engine/content/JsonSaxBuilder.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<Json> JsonReader::readFile(const std::filesystem::path& file,
                                         std::vector<ContentError>& errors) {
    const std::string name = file.string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        errors.push_back({name, "", "cannot be read: no such file"});
        return std::nullopt;
    }
    // A directory exists too, but has no bytes to read as a document.
    if (!std::filesystem::is_regular_file(status)) {
        errors.push_back({name, "", "cannot be read: not a regular file"});
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        errors.push_back({name, "", "cannot be read: " + error.message()});
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) {
        errors.push_back({name, "",
                          "file is " + std::to_string(size) + " bytes, above the " +
                              std::to_string(kMaxFileBytes >> 20) + " MiB limit"});
        return std::nullopt;
    }
    // Binary mode keeps the byte count equal to file_size; translated line ends could make the
    // read below fall short and fail. An empty file passes here and is refused by the parser.
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        errors.push_back({name, "", "cannot be read"});
        return std::nullopt;
    }
    return parse(bytes, name, errors);
}

std::optional<Json> JsonReader::parse(std::string_view bytes, const std::string& file,
                                      std::vector<ContentError>& errors) {
    if (bytes.size() > kMaxFileBytes) {
        errors.push_back({file, "",
                          "content is " + std::to_string(bytes.size()) + " bytes, above the " +
                              std::to_string(kMaxFileBytes >> 20) + " MiB limit"});
        return std::nullopt;
    }
    JsonSaxBuilder builder(bytes, kMaxDepth);
    // The last two arguments refuse anything after the document's end and refuse comments.
    const bool parsed = Json::sax_parse(bytes.begin(), bytes.end(), &builder,
                                        Json::input_format_t::json, true, false);
    for (const JsonSaxBuilder::Fault& fault : builder.faults()) {
        errors.push_back({file, fault.pointer, fault.text});
    }
    // Both tests matter: a duplicate key adds a fault but lets parsing run to the end, so parsed
    // alone can be true for a refused document.
    if (!parsed || !builder.faults().empty()) {
        return std::nullopt;
    }
    return builder.take();
}

} // namespace engine

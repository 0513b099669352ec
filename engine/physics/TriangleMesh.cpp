/*
 * Turns Wavefront OBJ text into a triangle list. readObj loads the whole file and hands it to
 * parseObj, which walks it line by line, taking tokens off the front of each line. Vertices are
 * appended as they come and faces are resolved against those read so far, so order in the file
 * matters. The first fault ends the parse and no partial mesh is returned.
 */
#include "engine/physics/TriangleMesh.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Takes the next token off the front of `line`; an empty result means the line is used up.
// Counting \r as a blank lets files with Windows line ends parse alike.
std::string_view nextToken(std::string_view& line) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = line.find_first_of(" \t\r");
    const std::string_view token = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return token;
}

bool parseFloat(std::string_view token, float& out) {
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
    // The whole token must be a number, so "1.5x" fails; from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    return error == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

// A face corner "7", "7/2", "7//3" or "7/2/3": the vertex part, resolved to a 0-based index.
bool parseCorner(std::string_view token, std::size_t vertexCount, int& out) {
    const std::string_view vertex = token.substr(0, token.find('/'));
    long long index = 0;
    const auto [end, error] = std::from_chars(vertex.data(), vertex.data() + vertex.size(), index);
    if (error != std::errc() || end != vertex.data() + vertex.size() || index == 0) {
        return false;
    }
    const long long count = static_cast<long long>(vertexCount);
    // With 8 vertices, "8" and "-1" both give 7, while "9" gives 8 and "-9" gives -1, which the
    // range check refuses. Index 0 was refused above, as OBJ counts from 1.
    const long long resolved = index > 0 ? index - 1 : count + index;
    if (resolved < 0 || resolved >= count) {
        return false;
    }
    out = static_cast<int>(resolved);
    return true;
}

} // namespace

std::optional<TriangleMesh> TriangleMesh::parseObj(std::string_view text, std::string& fault) {
    TriangleMesh mesh;
    std::size_t lineNumber = 0;
    std::vector<int> corners;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const std::string_view keyword = nextToken(line);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (keyword == "v") {
            float xyz[3];
            // Reads just three tokens, so a fourth number on the line is ignored.
            for (float& value : xyz) {
                if (!parseFloat(nextToken(line), value)) {
                    fault = where + "a vertex needs three numbers";
                    return std::nullopt;
                }
            }
            // Keeps every vertex index within int, which the cast in parseCorner relies on.
            if (mesh.vertices.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
                fault = where + "too many vertices";
                return std::nullopt;
            }
            mesh.vertices.emplace_back(xyz[0], xyz[1], xyz[2]);
        } else if (keyword == "f") {
            corners.clear();
            for (std::string_view token = nextToken(line); !token.empty();
                 token = nextToken(line)) {
                int index = 0;
                if (!parseCorner(token, mesh.vertices.size(), index)) {
                    fault = where + "face corner \"" + std::string(token) +
                            "\" names no vertex read so far";
                    return std::nullopt;
                }
                corners.push_back(index);
            }
            if (corners.size() < 3) {
                fault = where + "a face needs at least three corners";
                return std::nullopt;
            }
            // Each triangle shares the first corner: corners 4 5 6 7 give (4, 5, 6) and (4, 6, 7).
            for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
                mesh.indices.insert(mesh.indices.end(), {corners[0], corners[i], corners[i + 1]});
            }
        }
    }
    if (mesh.indices.empty()) {
        fault = "the mesh has no faces";
        return std::nullopt;
    }
    return mesh;
}

std::optional<TriangleMesh> TriangleMesh::readObj(const std::filesystem::path& file,
                                                  std::string& fault) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        fault = "cannot read " + file.string();
        return std::nullopt;
    }
    return parseObj(text.str(), fault);
}

} // namespace engine

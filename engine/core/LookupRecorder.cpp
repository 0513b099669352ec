/*
 * Stores each lookup as its own strings, so entries outlive the node and path passed in.
 */
#include "engine/core/LookupRecorder.h"

#include "engine/core/Node.h"

namespace engine {

void LookupRecorder::record(Lookup::Kind kind, const Node* from, std::string_view path) {
    lookups_.push_back({kind, from ? from->path() : std::string(), std::string(path)});
}

} // namespace engine

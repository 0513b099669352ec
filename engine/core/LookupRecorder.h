#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Every name, path and tag asked of a scene while it is handed one (Scene::recordLookups), so
// a test can hold what the game looks up to what its content declares.
class LookupRecorder {
public:
    struct Lookup {
        enum class Kind {
            Find,  // Scene::find: a name anywhere, or a path from a root
            Tag,   // Scene::findWithTag
            Child, // Node::findChild below `from`
        };
        Kind kind = Kind::Find;
        // Child only: the slash path of the node asked, from its root.
        std::string from;
        std::string path;
    };

    void record(Lookup::Kind kind, const Node* from, std::string_view path);
    const std::vector<Lookup>& lookups() const { return lookups_; }

private:
    std::vector<Lookup> lookups_;
};

} // namespace engine

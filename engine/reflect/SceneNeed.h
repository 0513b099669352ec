#pragma once

#include "engine/reflect/ParameterKind.h"

#include <string>
#include <vector>

namespace engine {

// Whether an animator parameter is wanted only where its animator is there.
enum class AnimatorPresence {
    // The node and its Animator must be there, and its controller must know the parameter.
    Required,
    // A node or Animator that is not there is fine (the code goes on without it), but an
    // Animator that is there must know the parameter, or setting it would do nothing.
    Optional,
};

// One thing a component type looks up in the scene at set-up and cannot work without. Declared
// next to the type's fields in describe(Schema<T>&) and checked on every shipped scene, so a
// renamed node is found by the content check rather than by playing.
struct SceneNeed {
    enum class Kind {
        Node,      // a node by name anywhere, or by slash path from a scene root
        Child,     // a node by slash path below the component's own node
        Tag,       // an active node with that tag
        Parameter, // an animator parameter on a node found as by Node or Child
        Component, // a component of a registered type on the node at a child path
        OwnTag,    // the component's own node tagged with one of a few tags
        ChildAt,   // a child of the component's own node at a position, counted from 0
    };
    Kind kind = Kind::Node;
    // The node path, or the tag.
    std::string path;
    // Parameter only: whether `path` is below the component's node rather than from a root
    // (an empty child path is the component's own node), the parameter's name and kind.
    bool belowOwnNode = false;
    std::string parameter;
    ParameterKind parameterKind = ParameterKind::Bool;
    AnimatorPresence presence = AnimatorPresence::Required;
    // Component only: the type's registered name, and whether the component may sit on the
    // node at `path` or anywhere below it (an empty path is the component's own node).
    std::string component;
    bool anywhereBelow = false;
    // OwnTag only: the tags allowed.
    std::vector<std::string> tags;
    // ChildAt only: the position.
    int index = 0;
    // What the node is for ("the player"), added to the check's message; may be empty.
    std::string what;
};

} // namespace engine

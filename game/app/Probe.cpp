#include "game/app/Probe.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldJson.h"

namespace game {

std::optional<Probe> Probe::parse(const std::string& text) {
    // The node path may hold dots and colons of its own; the last colon splits it off.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string target = text.substr(colon + 1);
    const std::size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        return std::nullopt;
    }
    Probe p;
    p.text_ = text;
    p.nodePath_ = text.substr(0, colon);
    p.component_ = target.substr(0, dot);
    p.field_ = target.substr(dot + 1);
    return p;
}

std::string Probe::fault(const engine::Scene& scene) const {
    const engine::Node* node = scene.find(nodePath_);
    if (!node) {
        return "no node \"" + nodePath_ + "\" in the scene";
    }
    if (component_ == "Node") {
        // Every field a node has reads as a value, never as null.
        return read(scene).is_null() ? "a node has no field \"" + field_ + "\"" : std::string();
    }
    for (const auto& c : node->components()) {
        if (c->type().name() == component_) {
            if (field_ == "enabled" || c->type().field(field_)) {
                return {};
            }
            return component_ + " has no field \"" + field_ + "\"";
        }
    }
    return "no " + component_ + " on \"" + nodePath_ + "\"";
}

nlohmann::json Probe::read(const engine::Scene& scene) const {
    const engine::Node* node = scene.find(nodePath_);
    if (!node) {
        return nullptr;
    }
    if (component_ == "Node") {
        if (field_ == "position") {
            return engine::fieldJson(node->position());
        } else if (field_ == "localPosition") {
            return engine::fieldJson(node->localPosition());
        } else if (field_ == "eulerAngles") {
            return engine::fieldJson(node->eulerAngles());
        } else if (field_ == "scale") {
            return engine::fieldJson(node->localScale());
        } else if (field_ == "active") {
            return node->activeSelf();
        } else if (field_ == "activeInHierarchy") {
            return node->activeInHierarchy();
        } else if (field_ == "name") {
            return node->name();
        } else if (field_ == "tag") {
            return node->tag();
        } else if (field_ == "layer") {
            return node->layer();
        } else if (field_ == "childCount") {
            return node->childCount();
        }
        return nullptr;
    }
    for (const auto& c : node->components()) {
        if (c->type().name() != component_) {
            continue;
        }
        if (field_ == "enabled") {
            return c->enabled();
        }
        if (const engine::FieldInfo* f = c->type().field(field_)) {
            return engine::fieldJson(*f, *c);
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace game

#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Object;

// Original-to-copy table while a template is copied: references into the copied subtree are
// pointed at the copy, references outside it are kept.
class CopyMap {
public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    void reserve(std::size_t n) { map_.reserve(n); }

private:
    std::unordered_map<const Object*, Object*> map_;
};

} // namespace engine

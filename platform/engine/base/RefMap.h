#pragma once

#include <map>
#include <string>

namespace engine {

// Engine objects by name, each held with one reference while it is in the map.
template <class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Retains the object; one already under the key is released. Null is ignored.
    void insert(const std::string& key, T* object) {
        if (object == nullptr) return;
        object->retain();
        auto [slot, added] = _objects.emplace(key, object);
        if (!added) {
            slot->second->release();
            slot->second = object;
        }
    }
    // Null when nothing is under the key.
    T* find(const std::string& key) const {
        auto found = _objects.find(key);
        return found != _objects.end() ? found->second : nullptr;
    }
    void erase(const std::string& key) {
        auto found = _objects.find(key);
        if (found == _objects.end()) return;
        found->second->release();
        _objects.erase(found);
    }
    // Releases and drops the entries the predicate picks.
    template <class Predicate>
    void eraseIf(Predicate picks) {
        for (auto it = _objects.begin(); it != _objects.end();) {
            if (picks(*it->second)) {
                it->second->release();
                it = _objects.erase(it);
            } else {
                ++it;
            }
        }
    }
    void clear() {
        for (auto& entry : _objects) entry.second->release();
        _objects.clear();
    }
    std::size_t size() const { return _objects.size(); }
    auto begin() const { return _objects.begin(); }
    auto end() const { return _objects.end(); }

private:
    std::map<std::string, T*> _objects;
};

}  // namespace engine

/*
 * Holds raw pointers that each owe one release at the next clear, so an object added twice is
 * released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> releasing;
    // Emptying the member first lets a destructor pool more objects without invalidating the loop.
    releasing.swap(_objects);
    for (Ref* object : releasing) {
        object->release();
    }
}

std::size_t AutoreleasePool::countOf(const Ref* object) const {
    return static_cast<std::size_t>(std::count(_objects.begin(), _objects.end(), object));
}

}  // namespace engine

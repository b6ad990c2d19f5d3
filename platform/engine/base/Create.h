#pragma once

namespace engine {

// Finishes a create(): hands a successfully initialised object to the autorelease pool, or
// deletes it and returns null when its init failed.
template <class T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

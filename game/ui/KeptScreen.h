#pragma once

#include <utility>

#include "kit/ProcessInstances.h"

// The one instance of a loader screen: made and built on first use, then kept for the process, as the screens
// that show it never own it. A screen that cannot be built is not kept, so the next call tries again.
// `Screen` befriends this function for its private constructor, destructor and `construct()`.
template <class Screen>
Screen* keptScreen(Screen*& instance) {
    if (instance == nullptr) {
        auto* screen = new Screen();
        if (!screen->construct()) {
            delete screen;
            return nullptr;
        }
        instance = screen;
        kit::addProcessInstance([&instance] {
            if (Screen* kept = std::exchange(instance, nullptr)) kept->release();
        });
    }
    return instance;
}

#pragma once

#include <utility>

#include "kit/ProcessInstances.h"

namespace kit {

// One lazily created instance per type, alive until the process ends (or a test ends the process instances).
// T derives from Singlton<T>; onCreate runs once, right after construction. Main thread only.
template <class T>
class Singlton {
public:
    static T* getInstance() {
        if (instance == nullptr) {
            instance = new T();
            addProcessInstance([] { delete static_cast<Singlton<T>*>(std::exchange(instance, nullptr)); });
            static_cast<Singlton<T>*>(instance)->onCreate();
        }
        return instance;
    }

protected:
    Singlton() = default;
    virtual ~Singlton() = default;
    virtual void onCreate() {}

private:
    inline static T* instance = nullptr;
};

}  // namespace kit

#pragma once

namespace kit {

// One lazily created instance per type, alive until the process ends.
// T derives from Singlton<T>; onCreate runs once, right after construction.
template <class T>
class Singlton {
public:
    static T* getInstance() {
        static T* instance = createInstance();
        return instance;
    }

protected:
    Singlton() = default;
    virtual ~Singlton() = default;
    virtual void onCreate() {}

private:
    static T* createInstance() {
        T* created = new T();
        static_cast<Singlton<T>*>(created)->onCreate();
        return created;
    }
};

}  // namespace kit

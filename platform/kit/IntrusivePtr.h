#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace kit {

// Holds one reference of an engine object (anything with retain/release) for as long as it lives.
template <class T>
class IntrusivePtr {
public:
    IntrusivePtr() = default;
    IntrusivePtr(std::nullptr_t) {}
    // Takes a reference of its own; the caller keeps whatever reference it had.
    explicit IntrusivePtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    IntrusivePtr(const IntrusivePtr& other) : IntrusivePtr(other._object) {}
    IntrusivePtr(IntrusivePtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    IntrusivePtr(const IntrusivePtr<U>& other) : IntrusivePtr(other.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    IntrusivePtr(IntrusivePtr<U>&& other) noexcept : _object(other.detach()) {}
    ~IntrusivePtr() { reset(); }

    IntrusivePtr& operator=(IntrusivePtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }

    // Wraps an object whose creator reference is handed over, without taking another.
    static IntrusivePtr adopt(T* object) {
        IntrusivePtr handle;
        handle._object = object;
        return handle;
    }

    void reset() {
        if (_object) std::exchange(_object, nullptr)->release();
    }
    // Gives up the reference without releasing it; the caller now owns it.
    T* detach() { return std::exchange(_object, nullptr); }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

template <class T, class U>
bool operator==(const IntrusivePtr<T>& a, const IntrusivePtr<U>& b) {
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const IntrusivePtr<T>& a, const IntrusivePtr<U>& b) {
    return a.get() != b.get();
}

// Allocates a T and hands its creator reference to the returned handle.
template <class T, class... Args>
IntrusivePtr<T> make_intrusive(Args&&... args) {
    return IntrusivePtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace kit

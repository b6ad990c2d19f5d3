#pragma once

#include <functional>

#include "bridge/Callbacks.h"
#include "kit/Singlton.h"

// Asks the host for the user record of an earlier installation and imports it into the progress store.
class MyUser : public kit::Singlton<MyUser> {
public:
    // The last record received; zero numbers and empty texts before the first.
    Callbacks::User user;
    // The continuation given to the last reloadNative.
    std::function<void(Callbacks::User)> onUser;

    // Replaces the continuation, then asks the host; the reply arrives in getUserCallback.
    void reloadNative(std::function<void(Callbacks::User)> onUser);
    // Keeps and imports the record (marking the user as migrated in any case), then calls the continuation.
    void getUserCallback(Callbacks::User user);

protected:
    friend class kit::Singlton<MyUser>;
    MyUser() = default;
};

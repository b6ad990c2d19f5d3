#include "progress/MyUser.h"

#include "progress/Session.h"

void MyUser::reloadNative(std::function<void(Callbacks::User)> continuation) {
    onUser = std::move(continuation);
    Callbacks::getUser([this](Callbacks::User record) { getUserCallback(record); });
}

void MyUser::getUserCallback(Callbacks::User record) {
    user = record;
    Session::getInstance()->populateWithOldUserObject(record);
    if (onUser) {
        // A copy: the continuation may start a new request that replaces it.
        std::function<void(Callbacks::User)> continuation = onUser;
        continuation(record);
    }
}

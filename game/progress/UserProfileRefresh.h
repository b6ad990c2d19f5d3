#pragma once

#include <functional>

// Brings an earlier installation's account and built-in pack progress into the progress store, once per
// installation, and leaves the current pack at "main" with its configuration loaded.
// The first loader scene runs it when its loading has ended and moves on when it finishes.
class UserProfileRefresh {
public:
    // What the host is told when asked for the level progress.
    static constexpr int LEVELS_INFO_COUNT = 540;

    // Not yet migrated: asks the host for the user record, then for the level progress, imports both and calls
    // onFinished; a host that never answers leaves onFinished uncalled. Already migrated: asks nothing and
    // calls onFinished at once.
    static void run(std::function<void()> onFinished);

private:
    static void selectMainPack();
};

/*
 * Runs the one-time migration as a chain of replies: user record, level progress, import, then
 * onFinished. A migrated user skips straight to selecting the main pack.
 */
#include "progress/UserProfileRefresh.h"

#include "bridge/Callbacks.h"
#include "progress/MyUser.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"

void UserProfileRefresh::run(std::function<void()> onFinished) {
    if (Session::getInstance()->userIsMigrated) {
        selectMainPack();
        onFinished();
        return;
    }
    // Whatever the record held, the level progress is asked for and imported.
    MyUser::getInstance()->reloadNative([onFinished](Callbacks::User) {
        Callbacks::getLevelsInfo(LEVELS_INFO_COUNT, [onFinished](std::map<int, int>& levels) {
            // Has to precede the import, which stores the loaded question count as the pack's
            // total.
            selectMainPack();
            Session::getInstance()->importOriginalPackInfo(levels);
            onFinished();
        });
    });
}

void UserProfileRefresh::selectMainPack() {
    // Set first, since loading builds its path from this field.
    Session::getInstance()->currentPack = "main";
    PackConfig::getInstance()->loadWithCurrentPack();
}

/*
 * Holds the one navigation pointer that screens reach through navigation(), with a substitute that
 * logs and refuses while none is installed. Installing only swaps the pointer, so a reference kept
 * from an earlier navigation() call does not follow the change.
 */
#include "ui/Navigation.h"

#include "engine/base/Log.h"
#include "kit/ProcessInstances.h"

namespace {

// What the screens meet when no application installed a navigation: a log line instead of a crash.
class MissingNavigation : public Navigation {
public:
    void showHomeThroughLoader(float) override { missing("the first loader"); }
    void showStoreThroughLoader(float) override { missing("the first loader"); }
    bool showHome(float) override { return missing("home"); }
    bool showStore(float) override { return missing("the store"); }
    bool showLevels(float) override { return missing("the levels"); }
    bool showEnd(float) override { return missing("the end scene"); }
    bool showPackLoader(float) override { return missing("the pack loader"); }
    bool showChallengeLoader(float) override { return missing("the challenge loader"); }
    bool showPlay(int) override { return missing("the play scene"); }

private:
    // Gives false so that the bool overrides can pass the refusal on directly; the void ones drop
    // it.
    static bool missing(const char* screen) {
        engine::log("no navigation is installed: %s cannot be opened", screen);
        return false;
    }
};

Navigation* installed = nullptr;

}  // namespace

void Navigation::install(Navigation* navigation) {
    // The reset is registered only when the pointer goes from null to set; swapping one navigation
    // for another adds no second one.
    if (installed == nullptr && navigation != nullptr) kit::addProcessInstance([] { installed = nullptr; });
    installed = navigation;
}

Navigation& navigation() {
    static MissingNavigation missing;
    return installed ? *installed : missing;
}

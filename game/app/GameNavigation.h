#pragma once

#include "ui/Navigation.h"

// The screens behind the navigation: the only place that includes every screen's header.
class GameNavigation : public Navigation {
public:
    // Installs the one instance for the screens to use.
    static void install();

    void showHomeThroughLoader(float fade) override;
    void showStoreThroughLoader(float fade) override;
    bool showHome(float fade) override;
    bool showStore(float fade) override;
    bool showLevels(float fade) override;
    bool showEnd(float fade) override;
    bool showPackLoader(float fade) override;
    bool showChallengeLoader(float fade) override;
    bool showPlay(int level) override;
};

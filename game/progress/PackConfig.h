#pragma once

#include <string>

#include "kit/Singlton.h"

// Question count, background colours and advertising units of the current pack, from its "config.xml".
class PackConfig : public kit::Singlton<PackConfig> {
public:
    int levelsCount = 0;
    // Six hexadecimal digits each.
    std::string bgColor_levels_1;
    std::string bgColor_levels_2;
    std::string bgColor_play_1;
    std::string bgColor_play_2;
    // Opaque to the game; handed to the host.
    std::string mopubBanner;
    std::string mopubInterstitial;
    std::string mopubBannerTablet;
    std::string mopubInterstitialTablet;

    // Reads the configuration of the session's current pack. Names the file leaves out keep the values
    // of the pack loaded before, so call it after every change of the current pack.
    void loadWithCurrentPack();
};

#include "lexilink/ChallengeRewards.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/storage/UserDefault.h"
#include "lexilink/Session.h"

namespace lexiLink {

int ChallengeRewards::rewardFoundWord() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::optional<int> stored;
    if (store->hasKey(ChallengeProgress::CREDITS_KEY)) stored = store->getIntegerForKey(ChallengeProgress::CREDITS_KEY);
    const int credits = ChallengeProgress::creditsAfterFoundWord(stored);
    store->setIntegerForKey(ChallengeProgress::CREDITS_KEY, credits);
    return credits;
}

ChallengeProgress::Completion ChallengeRewards::completeLevel(ChallengeProgress::CURRENT track, std::int64_t now,
                                                              const std::string& languageCode, int levelsInFiles) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    ChallengeProgress::Completion completion;
    // The next level and the closed challenge land together or not at all.
    store->writeGroup([&] {
        Session* session = Session::getInstance();
        const auto [group, level] = session->getCurrentLevel(track);
        // A group the passed track's table lacked would end at this level, so the track moves on.
        const int levels =
            ChallengeProgress::levelsToPlay(track, languageCode, group, levelsInFiles).value_or(level + 1);
        completion = ChallengeProgress::completeLevel(track, group, level, levels);
        if (completion.passedGroupEnded) {
            session->setPassedLevelGroup(-1);
        } else {
            session->setCurrentLevel(track, {completion.group, completion.level});
        }
        // The store keeps 32-bit numbers; a time past their range stays at the top rather than wrapping to the past.
        const std::int64_t opens = std::min<std::int64_t>(ChallengeProgress::promoWillBeAvailable(now, completion.next),
                                                          std::numeric_limits<int>::max());
        store->setIntegerForKey(ChallengeProgress::PROMO_WILL_BE_AVAILABLE_KEY, static_cast<int>(opens));
        store->setBoolForKey(ChallengeProgress::PROMO_IS_AVAILABLE_KEY, false);
    });
    return completion;
}

}  // namespace lexiLink

#include "lexilink/ChallengeExit.h"

#include "engine/base/Log.h"

namespace lexiLink {

void ChallengeExit::toHome() {
    // The first loader is not part of the game yet; until it is, the way out stays where it is.
    engine::log("challenge: the way home opens once the first loader exists");
}

}  // namespace lexiLink

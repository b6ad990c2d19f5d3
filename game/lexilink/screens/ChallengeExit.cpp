/*
 * Hands the return home to the navigation, which goes through the loader.
 */
#include "lexilink/screens/ChallengeExit.h"

#include "ui/Navigation.h"

namespace lexiLink {

void ChallengeExit::toHome() {
    navigation().showHomeThroughLoader(1.0f);
}

}  // namespace lexiLink

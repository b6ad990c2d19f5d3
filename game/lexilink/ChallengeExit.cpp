/*
 * Leaves the challenge by showing the loader scene headed for home.
 */
#include "lexilink/ChallengeExit.h"

#include "scenes/LoaderScene.h"

namespace lexiLink {

void ChallengeExit::toHome() {
    LoaderScene::show(LoaderScene::FORWARD_HOME, 1.0f);
}

}  // namespace lexiLink

#pragma once

namespace lexiLink {

// Every way out of the challenge: through the first loader, which returns to the home screen.
class ChallengeExit {
public:
    static void toHome();
};

}  // namespace lexiLink

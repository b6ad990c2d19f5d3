#include "lexilink/LetterLabel.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "kit/ResolutionSuffix.h"
#include "lexilink/ChallengeAssets.h"

namespace lexiLink {

engine::Label* LetterLabel::create(const std::string& text) {
    return engine::Label::createWithBMFont(fontFile(), text, engine::TextHAlignment::LEFT, 0);
}

std::string LetterLabel::fontFile() {
    std::string found = kit::findFileWithResolutionSuffix(ChallengeAssets::LETTERS_FONT);
    // A board makes a label per cell: a missing font says so once, not per cell.
    static bool missingTold = false;
    if (found.empty() && !missingTold) {
        missingTold = true;
        engine::log("challenge letters font [%s] not found", ChallengeAssets::LETTERS_FONT);
    }
    return found;
}

}  // namespace lexiLink

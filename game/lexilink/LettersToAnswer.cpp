/*
 * Lowers a count that never goes negative, reporting when it empties.
 */
#include "lexilink/LettersToAnswer.h"

namespace lexiLink {

bool LettersToAnswer::subLettersToAnswerCount() {
    if (_count <= 0) return false;
    --_count;
    return _count == 0;
}

}  // namespace lexiLink

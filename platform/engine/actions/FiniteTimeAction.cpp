/*
 * Gives actions that define no opposite a null reverse, after calling the base version.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    Action::reverse();
    return nullptr;
}

}  // namespace engine

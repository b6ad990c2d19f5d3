/*
 * Computes where a board at double scale must stand to keep the touched point under the finger.
 */
#include "lexilink/BoardMagnifier.h"

namespace lexiLink {

Words::Position BoardMagnifier::validateTouchPosition(Words::Position touch) {
    if (touch.x < 100 || touch.x > 900 || touch.y < 710 || touch.y > 1310) return {0, 0};
    // Doubling doubles the point's distance from the rest centre, so the board shifts back by that
    // distance: a touch at (300, 1100) gives (700, 920). Here x stays within 100 to 900, so 0 can
    // mean inactive.
    return {2 * REST_POSITION.x - touch.x, 2 * REST_POSITION.y - touch.y};
}

}  // namespace lexiLink

/*
 * Shuffles the answer and three wrong options into slots 1 to 4 at construction, storing small
 * numbers rather than texts. Slot lookups later turn a number back into the icon's field, so the
 * order stays fixed while texts are read on demand.
 */
#include "quiz/SelectOptions.h"

#include <vector>

#include "kit/Conversions.h"

SelectOptions::SelectOptions(const IconInfo& icon, int count, const RandomDraw& draw) : _icon(icon) {
    const std::array<int, 4> first = arrangeFirstSlots(draw);
    for (int slot = 1; slot <= 4; ++slot) {
        _values[slot - 1] = first[slot - 1];
        if (first[slot - 1] == RIGHT_VALUE) _correctOptionName = optionName(slot);
    }
    if (count >= SLOTS) _values[SLOTS - 1] = FIFTH_VALUE;
}

std::array<int, 4> SelectOptions::arrangeFirstSlots(const RandomDraw& draw) {
    std::vector<int> pool = {1, 2, 3, 4, 5};
    std::array<int, 4> slots{};
    // Only the first four places are drawn from, so the fifth option never leaves its own slot.
    for (int slot = 0; slot < 3; ++slot) {
        // The upper bound drops with each erase to keep 5, always last in the pool, out of reach.
        // Draws 2, 0, 1 take 3, 1, 4 and leave {2, 5}, giving slots 3, 1, 4, 2.
        const int index = drawInRange(draw, 0, 3 - slot);
        slots[slot] = pool[index];
        pool.erase(pool.begin() + index);
    }
    slots[3] = pool.front();
    return slots;
}

std::string SelectOptions::displayText(const std::string& field) {
    return field == NONE_OF_THE_ABOVE ? NONE_OF_THE_ABOVE_KEY : field;
}

std::string SelectOptions::optionName(int slot) {
    return "answerOption" + kit::intToStr(slot);
}

std::string SelectOptions::slotName(int slot) {
    return "option" + kit::intToStr(slot);
}

const char* SelectOptions::layoutEvent() const {
    return hasFifthSlot() ? "onSetAsFiveOptions" : "onSetAsFourOptions";
}

int SelectOptions::valueInSlot(int slot) const {
    // Slots count from 1; one out of range yields 0, which textInSlot shows as empty text.
    if (slot < 1 || slot > SLOTS) return 0;
    return _values[slot - 1];
}

std::string SelectOptions::textInSlot(int slot) const {
    const int value = valueInSlot(slot);
    // Zero must stop here, because fieldOf maps every value outside 1 to 4 to the fifth option.
    if (value == 0) return "";
    return displayText(fieldOf(value));
}

const std::string& SelectOptions::fieldOf(int value) const {
    switch (value) {
        case 1:
            return _icon.answer;
        case 2:
            return _icon.wrongOption1;
        case 3:
            return _icon.wrongOption2;
        case 4:
            return _icon.wrongOption3;
        default:
            return _icon.fifthOption;
    }
}

#pragma once

#include <array>
#include <string>

#include "content/RandomDraw.h"
#include "quiz/IconInfo.h"

// The options of a multiple-choice question: the right answer and the three wrong ones in a random order in the
// first four slots, the fifth option always in the fifth slot, and which slot is right.
class SelectOptions {
public:
    // An option field with this text shows the localized text of NONE_OF_THE_ABOVE_KEY.
    static constexpr const char* NONE_OF_THE_ABOVE = "NONE_OF_THE_ABOVE";
    static constexpr const char* NONE_OF_THE_ABOVE_KEY = "#NONE_OF_THE_ABOVE#";
    static constexpr int SLOTS = 5;
    // Option values name the fields: 1 answer, 2 to 4 the wrong options, 5 the fifth option.
    static constexpr int RIGHT_VALUE = 1;
    static constexpr int FIFTH_VALUE = 5;

    // Fewer than five options fill the first four slots only.
    SelectOptions(const IconInfo& icon, int count, const RandomDraw& draw);

    // The slots (from 1) of the four options, drawn one by one from the first places of the pool 1 to 5.
    static std::array<int, 4> arrangeFirstSlots(const RandomDraw& draw);
    // The text a field shows before localization: the field, or the key of NONE_OF_THE_ABOVE.
    static std::string displayText(const std::string& field);
    // Callback text of a slot's menu item: "answerOption" + slot.
    static std::string optionName(int slot);
    // Name of a slot's menu item: "option" + slot.
    static std::string slotName(int slot);

    bool hasFifthSlot() const { return _values[SLOTS - 1] != 0; }
    // The event that lets the scene file arrange four or five slots.
    const char* layoutEvent() const;
    // The option value in a slot from 1 to 5; 0 for a slot left empty or outside 1 to 5.
    int valueInSlot(int slot) const;
    // The text of a slot to localize and show; empty for a slot left empty.
    std::string textInSlot(int slot) const;
    // The callback text of the slot holding the answer.
    const std::string& getCorrectOptionName() const { return _correctOptionName; }
    // Whether choosing the slot with this callback text is right.
    bool isRight(const std::string& optionName) const { return optionName == _correctOptionName; }

private:
    const std::string& fieldOf(int value) const;

    IconInfo _icon;
    std::array<int, SLOTS> _values{};
    std::string _correctOptionName;
};

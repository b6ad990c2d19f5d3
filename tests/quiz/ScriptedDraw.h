#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "content/RandomDraw.h"

namespace testsupport {

// Ranges a draw was asked for, in order.
using DrawRanges = std::vector<std::pair<int, int>>;

// A draw that answers `values` in turn (then `low`) and records each range it was asked for.
inline RandomDraw scriptedDraw(std::vector<int> values, std::shared_ptr<DrawRanges> asked = nullptr) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), asked, next](int low, int high) {
        if (asked) asked->emplace_back(low, high);
        return *next < values.size() ? values[(*next)++] : low;
    };
}

// A draw that always answers the top of the range: Fisher-Yates then swaps nothing.
inline RandomDraw highestDraw() {
    return [](int, int high) { return high; };
}

}  // namespace testsupport

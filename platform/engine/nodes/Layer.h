#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A full-screen grouping node: sized to the design resolution, placed by its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine

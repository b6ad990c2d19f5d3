#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of a screen's tree, sized to the design resolution; what the director runs.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // True for scenes that only play a change between two others.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "engine/renderer/RenderCommand.h"

namespace engine {

// Runs a function at its place in the sorted frame: state changes, uniforms, hand-made drawing.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::CUSTOM) {}

    void init(float globalZOrder, std::function<void()> function);
    void execute() const;
    // Free text shown in headless records, to tell custom commands apart in tests.
    void setLabel(std::string label) { _label = std::move(label); }
    const std::string& getLabel() const { return _label; }

    void describe(RenderRecord& record) const override;

private:
    std::function<void()> _function;
    std::string _label;
};

}  // namespace engine

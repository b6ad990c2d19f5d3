#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {
class EventListenerCustom;
class ProgramState;
class Sprite;
}  // namespace engine

// A fragment shader with its uniforms, drawn as an extra pass over a sprite or over every letter of a
// label. Effects are nodes so a light can have a position and run actions.
class Effect : public engine::Node {
public:
    // The place of the letter a label's pass draws over; a value of each draw rather than of the program, so
    // the passes over a label's letters can share one draw call.
    static constexpr const char* LETTER_POSITION_UNIFORM = "u_letterPos";

    // Reads the shader file and takes the state of its program, compiled once per file name through the
    // program cache. False when the file cannot be read or the program cannot be made.
    bool initGLProgramState(const std::string& fragmentFile);
    engine::ProgramState* getGLProgramState() const { return _glProgramState; }
    const std::string& getFragmentSource() const { return _fragSource; }

    // Node paths, from the node that declared the effect, of the nodes it is to be attached to.
    void addTargetPath(const std::string& path) { _targetPaths.push_back(path); }
    const std::vector<std::string>& getTargetPaths() const { return _targetPaths; }

    // A new autoreleased effect like this one, for one target to own; the base effect has none.
    virtual Effect* clone() const { return nullptr; }
    // Sets the uniforms for drawing over `sprite` in this frame.
    virtual void prepareForRender(engine::Sprite* sprite);

protected:
    Effect();
    ~Effect() override;

private:
    // After the graphics context was rebuilt the program is made again from the kept source.
    void rebuildProgram();

    engine::ProgramState* _glProgramState = nullptr;
    std::string _fragSource;
    std::vector<std::string> _targetPaths;
    engine::EventListenerCustom* _contextListener = nullptr;
};

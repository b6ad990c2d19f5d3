/*
 * Ties a fragment shader to a retained program state and feeds that state an animation angle
 * before drawing. Programs are shared through the cache by file name, while each effect creates
 * its own state for its uniforms. Until initGLProgramState has produced a state, preparing a frame
 * and rebuilding the program do nothing.
 */
#include "effects/Effect.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/FileUtils.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Renderer.h"

namespace {

// Effects rebuild their programs before anything else hears of the new context.
constexpr int CONTEXT_LISTENER_PRIORITY = -1;

}  // namespace

Effect::Effect() {
    _contextListener = engine::EventListenerCustom::create(engine::Renderer::EVENT_RENDERER_RECREATED,
                                                           [this](engine::EventCustom*) { rebuildProgram(); });
    _contextListener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_contextListener,
                                                                                             CONTEXT_LISTENER_PRIORITY);
}

Effect::~Effect() {
    // The listener's callback captures this, so it must be gone before the effect is.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_contextListener);
    _contextListener->release();
    if (_glProgramState) _glProgramState->release();
}

bool Effect::initGLProgramState(const std::string& fragmentFile) {
    std::optional<std::string> source = engine::FileUtils::getInstance()->readFile(fragmentFile);
    if (!source || source->empty()) {
        engine::log("cannot load shader [%s]", fragmentFile.c_str());
        // A state from an earlier call stays in use, so the result tells whether the effect has a
        // state at all.
        return _glProgramState != nullptr;
    }
    _fragSource = *source;

    engine::ProgramCache& cache = engine::ProgramCache::getInstance();
    engine::Program* program = cache.getProgram(fragmentFile);
    if (program == nullptr) {
        program = engine::Program::create(fragmentFile, engine::ProgramCache::getDefaultVertexSource(), _fragSource);
        if (program == nullptr) return _glProgramState != nullptr;
        program->setPerDrawUniforms({LETTER_POSITION_UNIFORM});
        cache.addProgram(program, fragmentFile);
    }
    // When the program is unchanged, the state is kept together with the uniforms set on it.
    if (_glProgramState == nullptr || _glProgramState->getProgram() != program) {
        engine::ProgramState* state = engine::ProgramState::create(program);
        // The effect holds its own reference to the new state before it lets go of the old one.
        state->retain();
        if (_glProgramState) _glProgramState->release();
        _glProgramState = state;
    }
    return _glProgramState != nullptr;
}

void Effect::prepareForRender(engine::Sprite*) {
    if (_glProgramState == nullptr) return;
    // Shaders animate on an angle that stays small enough for mediump floats on phones.
    double t = engine::Director::getInstance()->getAnimationInterval() *
               static_cast<double>(engine::Director::getInstance()->getTotalFrames());
    // Wraps the time into [0, 90) and keeps its fraction: t = 200.25 gives 0.25 + 20 = 20.25. The
    // arithmetic stays in double until the result is small.
    double whole = std::floor(t);
    double angle = (t - whole) + std::fmod(whole, 90.0);
    _glProgramState->setUniformFloat("u_timeAngle", static_cast<float>(angle));
}

void Effect::rebuildProgram() {
    if (_glProgramState == nullptr) return;
    // The program object is reset in place, so the state's pointer to it stays valid.
    _glProgramState->getProgram()->reset(engine::ProgramCache::getDefaultVertexSource(), _fragSource);
}

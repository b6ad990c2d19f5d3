#pragma once

#include <cstdint>

namespace engine {

struct RenderRecord;

// One unit of drawing queued during a visit. Commands are owned by the nodes that queue them and
// must stay alive until the frame has been rendered; the queue never owns them.
class RenderCommand {
public:
    // Backends switch on the type; new kinds of drawing add an enumerator here.
    enum class Type { CUSTOM, CLIP_PUSH, CLIP_POP, SOLID_RECT, QUAD, TRIANGLES };

    virtual ~RenderCommand() = default;

    Type getType() const { return _type; }
    // Frames draw in ascending global z; equal values keep the order in which they were queued.
    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
    // Position in the current frame's queue, set when the command is queued.
    uint64_t getArrival() const { return _arrival; }
    void setArrival(uint64_t arrival) { _arrival = arrival; }

    // Adds this command's own properties to a record; the headless renderer keeps such records.
    virtual void describe(RenderRecord& record) const;

protected:
    explicit RenderCommand(Type type) : _type(type) {}

private:
    Type _type;
    float _globalZOrder = 0;
    uint64_t _arrival = 0;
};

// Lower-case name of a command type as it appears in records ("custom", "quad", ...).
const char* renderCommandTypeName(RenderCommand::Type type);

}  // namespace engine

#pragma once

#include <functional>

namespace kit {

// The objects made once and kept for the process (single instances, kept screens), so a test can end them all
// between cases and the next case meets them fresh, as a new process would. The game itself never ends them.

// Records how to end one such object; called once, when it is made.
void addProcessInstance(std::function<void()> end);
// Ends every recorded object, the newest first; one made while ending is ended too.
void endProcessInstances();

}  // namespace kit

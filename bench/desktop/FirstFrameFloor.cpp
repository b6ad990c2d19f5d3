// What every start of the desktop runner pays before the game does anything: the process with the runner's
// libraries, Mesa's surfaceless GL context at the frame size, and one frame cleared and finished. It prints a
// "scene" line as brivo-play does after its first frame, so both are timed to the same line.
#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>
#include <string>

#include "desktop/OffscreenContext.h"

int main(int argc, char** argv) {
    int width = 1080;
    int height = 2340;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "first_frame_floor: the frame size is WIDTHxHEIGHT, not %s\n", argv[1]);
        return 2;
    }
    std::string error;
    std::unique_ptr<desktop::OffscreenContext> context = desktop::OffscreenContext::create(width, height, error);
    if (!context) {
        std::fprintf(stderr, "first_frame_floor: no offscreen drawing: %s\n", error.c_str());
        return 1;
    }
    context->bindDrawTarget();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    std::printf("scene floor\n");
    std::fflush(stdout);
    return 0;
}

/*
 * Compiles and links small shader programs in a 4 x 4 offscreen context, draws with one and reads
 * the pixels back, and checks the error text of builds that fail. The fixture creates the context
 * first, because GL calls need a current one.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "desktop/FrameCapture.h"
#include "desktop/OffscreenContext.h"
#include "gles2/GlProgram.h"

using gles2::GlProgram;

namespace {

const char* const VERTEX = R"(
attribute vec4 a_position;
void main() { gl_Position = a_position; }
)";

const char* const TINT = R"(
precision mediump float;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)";

class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = desktop::OffscreenContext::create(4, 4, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // context without checking it.
        ASSERT_TRUE(context) << error;
    }
    std::string error;
    std::unique_ptr<desktop::OffscreenContext> context;
};

}  // namespace

TEST_F(GlProgramTest, BuiltProgramDrawsWithItsUniform) {
    std::unique_ptr<GlProgram> program = GlProgram::build(VERTEX, TINT, error);
    ASSERT_TRUE(program) << error;
    int tint = program->uniformLocation("u_tint");
    ASSERT_GE(tint, 0);
    // GL reports a name that is not an active uniform as location -1.
    EXPECT_EQ(program->uniformLocation("u_missing"), -1);

    context->bindDrawTarget();
    glViewport(0, 0, 4, 4);
    glUseProgram(program->getId());
    glUniform4f(tint, 0, 1, 0, 1);
    const float square[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glEnableVertexAttribArray(GlProgram::POSITION_SLOT);
    // With no buffer bound, GL reads the array from memory at draw time, so it must stay alive
    // until glDrawArrays.
    glVertexAttribPointer(GlProgram::POSITION_SLOT, 2, GL_FLOAT, GL_FALSE, 0, square);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    desktop::FrameCapture capture = desktop::FrameCapture::read(4, 4);
    EXPECT_EQ(capture.pixelAt(2, 2)[1], 255);
    EXPECT_EQ(capture.pixelAt(2, 2)[0], 0);
}

TEST_F(GlProgramTest, BrokenSourcesSayWhichStageFailed) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* stage;
    };
    // The second source fails because an int cannot be assigned to a vec4. The third compiles but
    // has no main, so it fails only when linked.
    for (const Case& c : {Case{"void main() { nonsense }", TINT, "vertex shader"},
                          Case{VERTEX, "void main() { gl_FragColor = 1; }", "fragment shader"},
                          Case{VERTEX, "precision mediump float; void helper() {}", "link"}}) {
        error.clear();
        EXPECT_FALSE(GlProgram::build(c.vertex, c.fragment, error));
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the stage.
        EXPECT_EQ(error.rfind(c.stage, 0), 0u) << error;
    }
}

/*
 * Exercises the offscreen GL target on its own, with plain GL calls in place of a renderer:
 * create, bind, draw, present, then read the frame back. It also checks resizing, saving as PNG
 * and the answers to sizes that cannot work.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "desktop/FrameCapture.h"
#include "desktop/OffscreenContext.h"

using desktop::FrameCapture;
using desktop::OffscreenContext;

TEST(OffscreenContext, ClearedFrameReadsBackRowsFromTheTop) {
    std::string error;
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(8, 4, error);
    ASSERT_TRUE(context) << error;
    context->bindDrawTarget();
    glViewport(0, 0, 8, 4);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint GL's bottom row red: it must come back as the last row.
    glEnable(GL_SCISSOR_TEST);
    // glClear respects the scissor box, and GL counts rows from the bottom, so only GL row 0 turns
    // red.
    glScissor(0, 0, 8, 1);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    context->present();

    FrameCapture capture = FrameCapture::read(context->getWidth(), context->getHeight());
    EXPECT_EQ(capture.pixelAt(0, 0)[2], 255);
    EXPECT_EQ(capture.pixelAt(0, 0)[0], 0);
    // Row 3 of 4 from the top is GL row 0. A capture that was not flipped would show blue here and
    // red at 0,0.
    EXPECT_EQ(capture.pixelAt(7, 3)[0], 255);
    EXPECT_EQ(capture.pixelAt(7, 3)[2], 0);

    testsupport::TempDir dir;
    std::string path = (dir.path() / "frame.png").string();
    ASSERT_TRUE(capture.savePng(path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // The folder does not exist, and saving must report failure, not create it.
    EXPECT_FALSE(capture.savePng((dir.path() / "missing" / "frame.png").string(), error));
}

TEST(OffscreenContext, ResizeGivesATargetOfTheNewSizeAndRefusesImpossibleSizes) {
    std::string error;
    std::unique_ptr<OffscreenContext> context = OffscreenContext::create(8, 4, error);
    ASSERT_TRUE(context) << error;
    EXPECT_TRUE(context->resize(16, 32));
    EXPECT_EQ(context->getWidth(), 16);
    EXPECT_EQ(context->getHeight(), 32);
    EXPECT_FALSE(context->resize(0, 10));
    // A refused size keeps the previous target.
    EXPECT_EQ(context->getWidth(), 16);
    // The status call looks at whatever framebuffer is bound, so the target is bound first.
    context->bindDrawTarget();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

TEST(OffscreenContext, AnImpossibleFrameSizeIsAnError) {
    std::string error;
    EXPECT_FALSE(OffscreenContext::create(-1, 4, error));
    EXPECT_NE(error.find("-1 x 4"), std::string::npos) << error;
}

/*
 * Pushes and pops clip boxes on a ScissorStack and checks the top box, which is already cut to the
 * clips beneath it.
 */
#include <gtest/gtest.h>

#include "gles2/ScissorStack.h"

using gles2::ScissorStack;
using Box = ScissorStack::Box;

TEST(ScissorStack, NestedClipsIntersectAndPopRestoresTheOuterOne) {
    ScissorStack stack;
    EXPECT_TRUE(stack.empty());
    stack.push({10, 10, 100, 50});
    EXPECT_EQ(stack.top(), (Box{10, 10, 100, 50}));
    stack.push({50, 0, 100, 30});
    // x runs from 50 to min(110, 150) and y from 10 to min(60, 30), hence 60 by 20.
    EXPECT_EQ(stack.top(), (Box{50, 10, 60, 20}));
    // Disjoint from the clip around it: nothing shows.
    stack.push({500, 500, 10, 10});
    EXPECT_EQ(stack.top().width, 0);
    EXPECT_EQ(stack.top().height, 0);
    stack.pop();
    stack.pop();
    EXPECT_EQ(stack.top(), (Box{10, 10, 100, 50}));
    stack.pop();
    EXPECT_TRUE(stack.empty());
}

TEST(ScissorStack, AnUnmatchedPopIsIgnored) {
    ScissorStack stack;
    stack.pop();
    EXPECT_TRUE(stack.empty());
    // A negative width counts as 0.
    stack.push({0, 0, -5, 4});
    EXPECT_EQ(stack.top(), (Box{0, 0, 0, 4}));
}

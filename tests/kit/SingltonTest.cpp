/*
 * Checks that getInstance() builds the object on its first call and returns the same one later,
 * with onCreate() run once.
 */
#include <gtest/gtest.h>

#include "kit/Singlton.h"

namespace {

int creations = 0;

class Counted : public kit::Singlton<Counted> {
public:
    int createdAs = 0;

protected:
    void onCreate() override { createdAs = ++creations; }

    friend class kit::Singlton<Counted>;
};

}  // namespace

TEST(Singlton, CreatesOneInstanceLazilyAndRunsTheHookOnce) {
    // Needs to run before anything else asks for Counted.
    EXPECT_EQ(creations, 0);
    Counted* first = Counted::getInstance();
    Counted* second = Counted::getInstance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(first->createdAs, 1);
}

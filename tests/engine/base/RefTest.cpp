/*
 * Checks object ids and reference counting with a probe whose destructor bumps a counter owned by
 * the test, so a deletion can be seen without touching the dead object.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

struct ProbeRef : engine::Ref {
    explicit ProbeRef(int* deletions) : deletions(deletions) {}
    ~ProbeRef() override { ++*deletions; }
    int* deletions;
};

}  // namespace

TEST(Ref, EveryObjectGetsADistinctId) {
    int deletions = 0;
    auto* first = new ProbeRef(&deletions);
    auto* second = new ProbeRef(&deletions);
    EXPECT_NE(first->getObjectId(), second->getObjectId());
    first->release();
    second->release();
    EXPECT_EQ(deletions, 2);
}

TEST(Ref, AutoreleasedObjectLivesUntilThePoolIsClearedUnlessRetained) {
    int deletions = 0;
    auto* dropped = new ProbeRef(&deletions);
    auto* kept = new ProbeRef(&deletions);
    dropped->autorelease();
    kept->autorelease();
    kept->retain();

    EXPECT_EQ(deletions, 0);
    // Clearing gives back one reference per object: dropped goes from 1 to 0 and is deleted, kept
    // goes from 2 to 1 and needs the release below.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deletions, 2);
}

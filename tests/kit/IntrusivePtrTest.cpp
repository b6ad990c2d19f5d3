/*
 * Checks the reference counting of the handle with a probe whose destructor raises a shared
 * counter. Cases that look at the counter set it to 0 first, then compare it and the object's own
 * reference count as handles are made, copied, moved and dropped.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "kit/IntrusivePtr.h"

namespace {

int destroyed = 0;

struct Probe : engine::Ref {
    explicit Probe(int v = 0) : value(v) {}
    ~Probe() override { ++destroyed; }
    int value;
};

struct DerivedProbe : Probe {};

}  // namespace

TEST(IntrusivePtr, MakeIntrusiveAdoptsTheCreatorReference) {
    destroyed = 0;
    {
        // A new object already counts its creator's reference. The handle takes that one over, so
        // the count is 1; adding another would keep the probe alive after the block.
        kit::IntrusivePtr<Probe> handle = kit::make_intrusive<Probe>(7);
        EXPECT_EQ(handle->value, 7);
        EXPECT_EQ(handle->getReferenceCount(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(IntrusivePtr, CopiesShareTheObjectAndTheLastOneReleasesIt) {
    destroyed = 0;
    kit::IntrusivePtr<Probe> first = kit::make_intrusive<Probe>();
    {
        kit::IntrusivePtr<Probe> copy = first;
        EXPECT_EQ(first->getReferenceCount(), 2u);
        EXPECT_TRUE(copy == first);
    }
    EXPECT_EQ(first->getReferenceCount(), 1u);
    kit::IntrusivePtr<Probe> moved = std::move(first);
    // A move hands the reference over: the source becomes empty and the count stays at 1.
    EXPECT_FALSE(first);
    EXPECT_EQ(moved->getReferenceCount(), 1u);
    moved = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(IntrusivePtr, WrappingARawPointerTakesAReferenceOfItsOwn) {
    destroyed = 0;
    Probe* raw = new Probe();
    {
        kit::IntrusivePtr<Probe> handle(raw);
        // One reference belongs to the creator and one to the handle, so the object outlives the
        // block until release() below.
        EXPECT_EQ(raw->getReferenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 0);
    raw->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(IntrusivePtr, ConvertsToABaseHandleAndSelfAssignmentKeepsTheObject) {
    destroyed = 0;
    kit::IntrusivePtr<DerivedProbe> derived = kit::make_intrusive<DerivedProbe>();
    kit::IntrusivePtr<Probe> base = derived;
    EXPECT_EQ(base.get(), derived.get());
    EXPECT_EQ(base->getReferenceCount(), 2u);
    // The count must stay at 2. A lost reference would destroy the probe too early, and an extra
    // one would leave destroyed at 0 at the end.
    base = base;
    EXPECT_EQ(base->getReferenceCount(), 2u);
    derived.reset();
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(IntrusivePtr, AnEmptyHandleIsFalseAndReleasesNothing) {
    kit::IntrusivePtr<Probe> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    empty.reset();
    EXPECT_FALSE(empty);
}

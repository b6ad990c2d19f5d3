#pragma once

namespace engine {

// Base of every engine object: one intrusive reference count and a process-unique id.
// Copying is deleted; objects start with one reference owned by whoever created them.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands the creator's reference to the autorelease pool, drained once per frame.
    Ref* autorelease();

    unsigned getReferenceCount() const { return _referenceCount; }
    // Distinct for every object created in this process; listener lists are keyed by it.
    int getObjectId() const { return _objectId; }

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
    int _objectId;
};

}  // namespace engine

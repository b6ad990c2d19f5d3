#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the creator's reference of objects made by create() until the frame ends.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled object once; objects pooled while clearing wait for the next clear.
    void clear();
    // How many of the object's references the pool holds: they go at the frame's end, whoever else lets go.
    std::size_t countOf(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine

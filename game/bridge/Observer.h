#pragma once

#include <list>
#include <map>
#include <utility>

// A list of listeners keyed by the id of the engine object that registered them, called in ascending id order.
// Owner names the class whose events the list carries, so lists of equal signatures stay distinct types.
template <class Owner, class Function>
class Observer {
public:
    // Registers fn under id, replacing a listener already there; takes effect at once, even during a dispatch.
    void add(int id, const Function& fn) {
        listeners[id] = fn;
        // A listener registered again after asking to leave stays: the latest request wins.
        pendingRemovals.remove(id);
    }

    // During a dispatch the removal waits until the next push; the listener is not called again meanwhile.
    void remove(int id) {
        if (dispatching != 0) {
            pendingRemovals.push_back(id);
            return;
        }
        listeners.erase(id);
    }

    // Calls every listener with the arguments. A push made by a listener into the same list is dropped.
    template <class... Args>
    void pushEvent(Args&&... args) {
        if (dispatching == 0 && !pendingRemovals.empty()) {
            applyPendingRemovals();
        }
        if (dispatching != 0) {
            return;
        }
        dispatching = 1;
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (isPendingRemoval(it->first)) {
                continue;
            }
            // A copy, so that a listener replacing itself under its own id does not destroy the running callable.
            Function listener = it->second;
            listener(args...);
        }
        dispatching = 0;
    }

    bool hasListener(int id) const { return listeners.count(id) != 0; }
    bool isEmpty() const { return listeners.empty(); }

private:
    void applyPendingRemovals() {
        for (int id : pendingRemovals) {
            listeners.erase(id);
        }
        pendingRemovals.clear();
    }

    bool isPendingRemoval(int id) const {
        for (int pending : pendingRemovals) {
            if (pending == id) {
                return true;
            }
        }
        return false;
    }

    // Nesting depth of pushEvent; 0 when idle.
    int dispatching = 0;
    std::map<int, Function> listeners;
    // Ids whose removal was asked for during a dispatch.
    std::list<int> pendingRemovals;
};

#pragma once

// A play object the pool hands out again and again. The pool calls these on every component of the
// handed-out node that implements them.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    // Called each time the pool hands the object out, after it is shown and placed: reset for a new life.
    virtual void OnObjectSpawn() = 0;
    // Called when the pool hands this object out again while it is still active (recycled in flight):
    // a pickup or link credits its reward at once here. Default: nothing.
    virtual void OnRecycledInFlight() {}
};

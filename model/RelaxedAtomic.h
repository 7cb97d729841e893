#pragma once

#include "model/ModelEditCounter.h"
#include <atomic>

// A word-sized model field shared between the audio thread and the threads that
// write the models. Loads and stores are relaxed: every value is read whole, and
// a record may mix old and new values while it is being changed. Copying copies
// the value, so whole records (blocks, snapshots) can still be assigned. Every
// write counts as an edit (ModelEditCounter) except `publish`, which is for the
// positions the audio thread reports and no player reads back.
template <typename Type>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<Type>::is_always_lock_free, "model fields must be lock-free");

    constexpr RelaxedAtomic (Type initial = Type()) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.get()) {}

    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept  { set (other.get()); return *this; }
    RelaxedAtomic& operator= (Type newValue) noexcept               { set (newValue); return *this; }

    Type get() const noexcept             { return value.load (std::memory_order_relaxed); }
    void set (Type newValue) noexcept
    {
        value.store (newValue, std::memory_order_relaxed);
        ModelEditCounter::countEdit();
    }
    void publish (Type newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }
    operator Type() const noexcept        { return get(); }

    Type exchange (Type newValue) noexcept
    {
        const Type old = value.exchange (newValue, std::memory_order_relaxed);
        ModelEditCounter::countEdit();
        return old;
    }

    // Stores `desired` only when the field still holds `expected`; on failure
    // `expected` receives the value found.
    bool compareAndSet (Type& expected, Type desired) noexcept
    {
        if (! value.compare_exchange_strong (expected, desired, std::memory_order_relaxed))
            return false;
        ModelEditCounter::countEdit();
        return true;
    }

private:
    std::atomic<Type> value;
};

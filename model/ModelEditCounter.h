#pragma once

#include <atomic>
#include <cstdint>

// Counts the writes to model fields, so that the audio thread can tell with one
// load whether anything may have changed since it last read the models. A writer
// stores the field first and then counts (release); a reader that takes the count
// (acquire) before reading the fields sees every write counted up to then. One
// count serves every model in the process: an edit anywhere only costs a re-read.
class ModelEditCounter
{
public:
    static std::uint32_t current() noexcept { return edits.load (std::memory_order_acquire); }
    static void countEdit() noexcept { edits.fetch_add (1, std::memory_order_release); }

private:
    static inline std::atomic<std::uint32_t> edits { 0 };
};

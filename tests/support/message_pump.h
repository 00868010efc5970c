#pragma once
// The test thread's message loop, run between a test's steps: what the program's own loop would
// dispatch in that time is dispatched here.
#include <windows.h>

#include <functional>

// Sees each message as it is taken from the queue, before it is dispatched.
using message_observer = std::function<void(const MSG&)>;

// Dispatches every message waiting in this thread's queue.
void pump_pending(const message_observer& taken = {});

// Dispatches messages until `done` holds (asked after each round) or `timeout_ms` have passed;
// false when the time ran out. Without `done` it runs for the whole time.
bool pump_until(const std::function<bool()>& done, DWORD timeout_ms, const message_observer& taken = {});

// Dispatches messages for `ms` milliseconds: for time that must pass with the loop running, or
// for messages that must not come.
void pump_for(DWORD ms, const message_observer& taken = {});

#pragma once

// A broken precondition logs file:line and lets the caller recover; Debug and sanitizer builds
// abort so that tests catch it.
namespace lm::platform {
void reportSoftAssert(const char *condition, const char *file, int line);
}

#define LM_SOFT_ASSERT(cond)                                                                       \
    ((cond) ? true : (::lm::platform::reportSoftAssert(#cond, __FILE__, __LINE__), false))

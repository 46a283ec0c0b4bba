/*
 * Writes a failed condition and its place to stderr, then aborts without NDEBUG or with
 * LM_SOFT_ASSERT_ABORTS.
 */
#include "soft_assert.h"

#include <cstdio>
#include <cstdlib>

namespace lm::platform {

void reportSoftAssert(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: soft assert failed: %s\n", file, line, condition);
#if defined(LM_SOFT_ASSERT_ABORTS) || !defined(NDEBUG)
    std::abort();
#endif
}

} // namespace lm::platform

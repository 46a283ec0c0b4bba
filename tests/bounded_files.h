#pragma once

// Files at a reader's bounds and one step beyond them: real contents padded with blank lines to
// an exact number of lines and bytes, so each bound is met or passed on its own.

#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

namespace lm::testfiles {

/// `base` (whole lines, each ended) followed by blank lines, so that the file holds exactly
/// `lines` lines and `bytes` bytes: the last line takes up the bytes left in blanks.
inline std::string paddedFile(std::string base, std::size_t lines, std::size_t bytes)
{
    const std::size_t extra = lines - platform::countLines(base);
    EXPECT_GE(lines, platform::countLines(base) + 1);
    EXPECT_GE(bytes, base.size() + extra);
    base.append(extra - 1, '\n');
    base.append(bytes - base.size() - 1, ' ');
    base += '\n';
    return base;
}

/// How a padded file stands to its reader's bounds.
struct BoundCase
{
    const char *name;
    std::size_t lines;
    std::size_t bytes;
    bool reads;
};

/// At both bounds the file still reads; one line or one byte more and it does not. `base` must
/// leave room for the padding: fewer lines than the bound, and fewer bytes than half of it.
inline std::array<BoundCase, 3> boundCases(platform::TextBounds b, const std::string &base)
{
    const std::size_t fewLines = platform::countLines(base) + 2;
    const std::size_t fewBytes = base.size() + (b.maxBytes - base.size()) / 2;
    return {{
        {"at both bounds", b.maxLines, b.maxBytes, true},
        {"one line beyond", b.maxLines + 1, fewBytes, false},
        {"one byte beyond", fewLines, b.maxBytes + 1, false},
    }};
}

} // namespace lm::testfiles

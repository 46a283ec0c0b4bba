#pragma once

// Chains of symbolic links as long as the system follows (40) and one longer.

#include <filesystem>
#include <string>

namespace lm::testfiles {

/// The most links in a row the system follows to open a file.
inline constexpr int kLinksFollowed = 40;

/// Makes `path` the first of `links` symbolic links in a row ("path", "path.2", "path.3", …, each
/// leading to the next by a name relative to its folder), the last leading to `end`.
inline void makeLinkChain(const std::string &path, int links, const std::string &end)
{
    const auto nameOf = [&path](int link) {
        return link == 1 ? path : path + "." + std::to_string(link);
    };
    for (int link = 1; link <= links; ++link)
        std::filesystem::create_symlink(
            link == links ? end : std::filesystem::path(nameOf(link + 1)).filename().string(),
            nameOf(link));
}

} // namespace lm::testfiles

#pragma once

// What may stand where a reader expects a plain file and is none: an endless device, a FIFO
// nobody writes to, a folder. Each reader must pass over them at once, as over a missing file.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace lm::testfiles {

struct StandInFile
{
    const char *name;
    void (*make)(const std::string &path);
    std::filesystem::file_type left; ///< what stands at the path after the run
};

inline const std::array<StandInFile, 3> kStandInFiles = {{
    {"the endless device",
     [](const std::string &path) { std::filesystem::create_symlink("/dev/zero", path); },
     std::filesystem::file_type::symlink},
    {"a FIFO",
     [](const std::string &path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
     std::filesystem::file_type::fifo},
    {"a folder",
     [](const std::string &path) { std::filesystem::create_directory(path); },
     std::filesystem::file_type::directory},
}};

} // namespace lm::testfiles

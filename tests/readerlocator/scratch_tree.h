#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace lm::locator::testing {

/// A fresh folder of the test's own under the test output folder, with helpers to lay out a
/// desktop's settings in it.
class ScratchTree
{
public:
    ScratchTree()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char &c : name)
            if (c == '/')
                c = '_';
        m_root = std::string(LM_TEST_OUTPUT_DIR) + "/locator/" + name + "/";
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }

    /// The folder, ending in "/".
    const std::string &root() const { return m_root; }

    /// Writes `content` to `root + relative`, creating its folders; `executable` sets mode 0755.
    std::string
    write(const std::string &relative, const std::string &content, bool executable = false) const
    {
        std::string path = m_root + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        if (executable)
            std::filesystem::permissions(path, std::filesystem::perms(0755));
        return path;
    }

    /// An executable that does nothing, as a stand-in for a reader program.
    std::string program(const std::string &relative) const
    {
        return write(relative, "#!/bin/sh\nexit 0\n", true);
    }

    std::string folder(const std::string &relative) const
    {
        std::filesystem::create_directories(m_root + relative);
        return m_root + relative;
    }

private:
    std::string m_root;
};

} // namespace lm::locator::testing

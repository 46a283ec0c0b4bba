#pragma once

#include "platform/folders.h"

#include <gtest/gtest.h>

#include <string>

namespace lm::design::test {

/// A private folder for one test, removed with its files when the test ends.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-design-test");
        EXPECT_TRUE(dir.ok()) << dir.error();
        if (dir.ok())
            m_path = *dir;
    }

    ~ScratchFolder()
    {
        if (!m_path.empty())
            platform::removeFolderShallow(m_path);
    }

    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    /// The folder, ending in "/".
    const std::string &path() const { return m_path; }

    std::string file(const std::string &name) const { return m_path + name; }

private:
    std::string m_path;
};

} // namespace lm::design::test

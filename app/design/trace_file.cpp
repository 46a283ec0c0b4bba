#include "trace_file.h"

#include "platform/text_file.h"

#include <cstdio>

namespace lm::design {

void TraceFile::open(const std::string &path)
{
    close();
    m_open = true;
    m_path = path;
    m_lines.clear();
    m_current.clear();
    m_hasCurrent = false;
}

void TraceFile::put(const std::string &text)
{
    if (!m_open)
        return;
    m_current += text;
    m_hasCurrent = true;
}

void TraceFile::endLine()
{
    if (!m_open)
        return;
    m_lines.push_back(std::move(m_current));
    m_current.clear();
    m_hasCurrent = false;
}

std::vector<std::string> TraceFile::lines() const
{
    std::vector<std::string> all = m_lines;
    if (m_hasCurrent)
        all.push_back(m_current);
    return all;
}

platform::Status TraceFile::close()
{
    if (!m_open)
        return {};
    m_open = false;
    platform::Status s = platform::writeCp1250Lines(m_path, lines());
    if (!s.ok())
        std::fprintf(stderr, "trace file not written: %s\n", s.error().c_str());
    m_lines.clear();
    m_current.clear();
    m_hasCurrent = false;
    return s;
}

} // namespace lm::design

#include "trace_file.h"

#include "platform/text_file.h"

#include <algorithm>
#include <utility>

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
    m_lines.clear();
    m_current.clear();
    m_hasCurrent = false;
    return s;
}

platform::Status TraceFiles::close(int number)
{
    platform::Status s;
    if (auto it = m_files.find(number); it != m_files.end() && it->second.isOpen()) {
        s = it->second.close();
        keep(it->second, s);
    }
    return s;
}

platform::Status TraceFiles::closeAll()
{
    platform::Status first;
    for (auto &[n, f] : m_files) {
        // A file closed before has been judged by its own close.
        if (!f.isOpen())
            continue;
        platform::Status s = f.close();
        keep(f, s);
        if (first.ok())
            first = s;
    }
    return first;
}

void TraceFiles::keep(const TraceFile &f, const platform::Status &s)
{
    // A file is written whole at every close, so its last close is what stands on the disk: a
    // file rewritten for each scheme is listed once, with the cause of its last failure, and
    // not at all once a later close has written it.
    const auto same = std::find_if(m_unwritten.begin(), m_unwritten.end(), [&](const Unwritten &u) {
        return u.path == f.path();
    });
    if (s.ok()) {
        if (same != m_unwritten.end())
            m_unwritten.erase(same);
    } else if (same != m_unwritten.end()) {
        same->cause = s.cause();
    } else {
        m_unwritten.push_back({f.path(), s.cause()});
    }
}

std::vector<TraceFiles::Unwritten> TraceFiles::takeUnwritten()
{
    return std::exchange(m_unwritten, {});
}

bool showUnwrittenTraceFiles(TraceFiles &files, MessageBoxes &boxes)
{
    return showUnwrittenTraceFiles(files.takeUnwritten(), boxes);
}

bool showUnwrittenTraceFiles(const std::vector<TraceFiles::Unwritten> &unwritten,
                             MessageBoxes &boxes)
{
    if (unwritten.empty())
        return false;
    std::string text;
    for (const TraceFiles::Unwritten &u : unwritten)
        text += (text.empty() ? "" : "\r\n") + ("Nie można zapisać pliku " + u.path) + " ("
                + u.cause + ")";
    boxes.show("UWAGA!", text, MessageIcon::Exclamation);
    return true;
}

} // namespace lm::design

#pragma once

#include "platform/result.h"

#include <map>
#include <string>
#include <vector>

namespace lm::design {

/// A write-only listing of intermediate values. It is kept in memory while open and written
/// whole (code page 1250, CR LF) when closed, so a file is never left half written and every
/// run replaces it.
class TraceFile
{
public:
    TraceFile() = default;
    TraceFile(const TraceFile &) = delete;
    TraceFile &operator=(const TraceFile &) = delete;
    ~TraceFile() { close(); }

    /// Starts the file at `path` empty; an open file is closed (written) first.
    void open(const std::string &path);
    bool isOpen() const { return m_open; }
    const std::string &path() const { return m_path; }

    /// Appends text to the current line (UTF-8).
    void put(const std::string &text);
    /// Ends the current line.
    void endLine();
    /// Appends a whole line.
    void line(const std::string &text)
    {
        put(text);
        endLine();
    }

    /// Lines written so far, the unfinished one included.
    std::vector<std::string> lines() const;

    /// Writes the file whole and closes it; nothing when it is not open.
    platform::Status close();

private:
    bool m_open = false;
    std::string m_path;
    std::vector<std::string> m_lines;
    std::string m_current;
    bool m_hasCurrent = false;
};

/// Trace files by number, as the run and its procedures name them.
class TraceFiles
{
public:
    TraceFile &operator[](int number) { return m_files[number]; }
    bool isOpen(int number) const
    {
        auto it = m_files.find(number);
        return it != m_files.end() && it->second.isOpen();
    }
    void close(int number)
    {
        if (auto it = m_files.find(number); it != m_files.end())
            it->second.close();
    }
    void closeAll()
    {
        for (auto &[n, f] : m_files)
            f.close();
    }

private:
    std::map<int, TraceFile> m_files;
};

} // namespace lm::design

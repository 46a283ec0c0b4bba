#pragma once

#include "app/design/message_box.h"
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

    /// Writes and closes one file; a failure is kept for `showUnwrittenTraceFiles`.
    platform::Status close(int number);
    /// Writes and closes every open file; fails when one of them could not be written.
    platform::Status closeAll();

    struct Unwritten
    {
        std::string path;
        /// Why, without the sentence or the path the message says itself.
        std::string cause;
    };

    /// The files that could not be written since the last call, each once, in the order they
    /// first failed; a file written by a later close is not among them. The list is emptied.
    std::vector<Unwritten> takeUnwritten();

private:
    void keep(const TraceFile &f, const platform::Status &s);

    std::map<int, TraceFile> m_files;
    std::vector<Unwritten> m_unwritten;
};

/// Tells the trace files that could not be written, as the run tells a sketch it could not
/// save: one exclamation message titled "UWAGA!". True when it showed one.
bool showUnwrittenTraceFiles(TraceFiles &files, MessageBoxes &boxes);

/// The same message for files kept apart from a TraceFiles: each path with its cause once, on a
/// line of its own. True when it showed one (there was a file).
bool showUnwrittenTraceFiles(const std::vector<TraceFiles::Unwritten> &unwritten,
                             MessageBoxes &boxes);

} // namespace lm::design

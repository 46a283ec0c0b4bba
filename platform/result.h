#pragma once

#include <optional>
#include <string>
#include <utility>

namespace lm::platform {

/// A value or the reason it could not be had. Recoverable failures travel as values, never as
/// exceptions across a library's API.
template <typename T>
class Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {}

    static Result failure(std::string reason)
    {
        Result r;
        r.m_error = std::move(reason);
        return r;
    }

    bool ok() const { return m_value.has_value(); }

    explicit operator bool() const { return ok(); }

    const T &value() const { return *m_value; }

    T &value() { return *m_value; }

    const T &operator*() const { return *m_value; }

    const T *operator->() const { return &*m_value; }

    const std::string &error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

/// Success or a reason.
class Status
{
public:
    Status() = default;

    static Status failure(std::string reason) { return Status(std::move(reason)); }

    /// A failure whose `cause` is the reason without the sentence and the file's name, for a
    /// message that names the file itself ("brak miejsca na dysku").
    static Status failure(std::string reason, std::string cause)
    {
        Status s(std::move(reason));
        s.m_cause = std::move(cause);
        return s;
    }

    /// The same for a file written through symbolic links: `linkTarget` is where they lead, empty
    /// for links that lead nowhere (a loop, or more in a row than the system follows), and both
    /// `reason` and `cause` already tell it.
    static Status failure(std::string reason, std::string cause, std::string linkTarget)
    {
        Status s = failure(std::move(reason), std::move(cause));
        s.m_linkTarget = std::move(linkTarget);
        s.m_throughLinks = true;
        return s;
    }

    bool ok() const { return m_error.empty(); }

    explicit operator bool() const { return ok(); }

    const std::string &error() const { return m_error; }

    /// Where the symbolic links at the failed file's name lead, when it was reached through
    /// them; empty otherwise, and where they lead nowhere.
    const std::string &linkTarget() const { return m_linkTarget; }

    /// True when the failed file was reached through symbolic links, whether or not they lead
    /// anywhere: the file, not its folder, is the one to name.
    bool throughLinks() const { return m_throughLinks; }

    /// The cause alone where the failure knows it, else the whole reason.
    const std::string &cause() const { return m_cause.empty() ? m_error : m_cause; }

private:
    explicit Status(std::string reason)
        : m_error(std::move(reason))
    {
        if (m_error.empty())
            m_error = "nieznany błąd";
    }

    std::string m_error;
    std::string m_cause;
    std::string m_linkTarget;
    bool m_throughLinks = false;
};

} // namespace lm::platform

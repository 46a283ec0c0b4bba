/*
 * Finds the program that the desktop's settings assign to a MIME type by reading mimeapps.list
 * files and desktop entries directly. findMimeHandlerProgram drives the rest: it maps desktop file
 * ids to paths, parses the mimeapps.list files in order of precedence, then checks candidates one
 * at a time through readDesktopEntry, which resolves the Exec line to an installed program. A
 * candidate that fails a check is passed over and the search goes on. Nothing is cached between
 * calls, and the order of the folder lists decides which setting wins.
 */
#include "readerlocator/desktop_handler.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace lm::locator {

namespace {

namespace fs = std::filesystem;

// Returns an owned copy, so the result does not depend on the buffer behind the view; text of only
// blanks and tabs gives an empty string.
std::string trimmed(std::string_view s)
{
    auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// Items are trimmed and empty ones dropped, so "a; ;b;" gives "a" and "b". No returned item is
// empty, which lets folderList call front() without a check.
std::vector<std::string> splitList(std::string_view s, char separator)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // The bound is inclusive because a trailing separator leaves start equal to size(), which
    // substr still accepts; after the last item start is size() + 1 and the loop ends.
    while (start <= s.size()) {
        std::size_t end = s.find(separator, start);
        if (end == std::string_view::npos)
            end = s.size();
        std::string item = trimmed(s.substr(start, end - start));
        if (!item.empty())
            items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

/// The absolute folders of a colon-separated variable, or of `fallback` when it is unset or
/// empty; relative entries are ignored, as the XDG base-directory rules say.
std::vector<std::string>
folderList(const LocatorEnvironment &env, const std::string &name, std::string_view fallback)
{
    std::string value = env.variable(name).value_or("");
    // A variable that holds only relative entries does not bring the fallback back: the list is
    // then empty.
    if (value.empty())
        value = fallback;
    std::vector<std::string> folders;
    for (const auto &f : splitList(value, ':'))
        if (f.front() == '/')
            folders.push_back(platform::withTrailingSlash(f));
    return folders;
}

/// $name when it is an absolute path, else $HOME + `homeRelative`; nothing without either.
std::optional<std::string>
homeFolder(const LocatorEnvironment &env, const std::string &name, const std::string &homeRelative)
{
    std::string value = env.variable(name).value_or("");
    if (!value.empty() && value.front() == '/')
        return platform::withTrailingSlash(value);
    std::string home = env.variable("HOME").value_or("");
    if (home.empty() || home.front() != '/')
        return std::nullopt;
    // homeRelative must end in its own slash, since callers append names directly: HOME=/home/u
    // with ".config/" gives "/home/u/.config/".
    return platform::withTrailingSlash(home) + homeRelative;
}

/// Key file groups: group name -> key -> value (first occurrence of a key wins).
using KeyFile = std::map<std::string, std::map<std::string, std::string>>;

KeyFile readKeyFile(const std::string &path)
{
    KeyFile groups;
    // A file beyond the bounds reads as none, as an unreadable one does.
    auto bytes = platform::readTextFile(path, kKeyFileBounds);
    if (!bytes)
        return groups;
    std::string group;
    for (platform::LineCursor cursor(*bytes); auto raw = cursor.next();) {
        std::string line = trimmed(*raw);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // A header without its closing "]" clears the group, so the keys below it are dropped
            // instead of landing in the group before it.
            group = line.back() == ']' ? line.substr(1, line.size() - 2) : std::string();
            continue;
        }
        auto eq = line.find('=');
        if (group.empty() || eq == std::string::npos)
            continue;
        // emplace leaves an existing key alone, also when a group's header appears twice. Only the
        // first "=" splits the line, so a value may hold others.
        groups[group].emplace(trimmed(std::string_view(line).substr(0, eq)),
                              trimmed(std::string_view(line).substr(eq + 1)));
    }
    return groups;
}

std::vector<std::string>
listValue(const KeyFile &file, const std::string &group, const std::string &key)
{
    auto g = file.find(group);
    if (g == file.end())
        return {};
    auto k = g->second.find(key);
    return k == g->second.end() ? std::vector<std::string>{} : splitList(k->second, ';');
}

/// The key file's own escapes of a string value; an unknown escape is kept for the next level.
std::string unescapeValue(std::string_view v)
{
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        char c = v[++i];
        switch (c) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            // Keeping both characters lets a sequence such as \" or \$ reach the Exec quoting in
            // splitExecArguments intact.
            out += '\\';
            out += c;
        }
    }
    return out;
}

// The code must be the whole argument: "%U" matches, while "%%" and "--file=%f" do not.
bool isFieldCode(std::string_view arg)
{
    static constexpr std::string_view codes = "fFuUdDnNickvm";
    return arg.size() == 2 && arg[0] == '%' && codes.find(arg[1]) != std::string_view::npos;
}

/// Desktop file id -> path: the id of "applications/kde4/okular.desktop" is
/// "kde4-okular.desktop"; the first folder that holds an id wins.
std::map<std::string, std::string> desktopEntries(const std::vector<std::string> &folders)
{
    std::map<std::string, std::string> ids;
    for (const auto &folder : folders) {
        // With an error code a missing folder does not throw; the iterator is then at its end and
        // the folder adds no ids.
        std::error_code ec;
        fs::recursive_directory_iterator it(
            folder, fs::directory_options::skip_permission_denied, ec);
        std::vector<std::pair<std::string, std::string>> found;
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".desktop" || !it->is_regular_file(ec))
                continue;
            std::string id = it->path().lexically_relative(folder).generic_string();
            std::replace(id.begin(), id.end(), '/', '-');
            found.emplace_back(id, it->path().string());
        }
        // An id already present keeps its path, so an entry in an earlier folder hides its
        // namesakes even when it later proves hidden or not installed.
        for (auto &[id, path] : found)
            ids.emplace(id, path);
    }
    return ids;
}

// An entry that passed the checks of readDesktopEntry.
struct DesktopEntry
{
    std::string program;            ///< full path of the program to start
    std::vector<std::string> types; ///< its MimeType list
};

std::optional<DesktopEntry> readDesktopEntry(const LocatorEnvironment &env, const std::string &path)
{
    KeyFile file = readKeyFile(path);
    auto g = file.find("Desktop Entry");
    if (g == file.end())
        return std::nullopt;
    const auto &keys = g->second;
    auto value = [&](const std::string &key) {
        auto k = keys.find(key);
        return k == keys.end() ? std::optional<std::string>() : unescapeValue(k->second);
    };
    // An absent key compares unequal to any string, so an entry without Type is refused and one
    // without Hidden passes.
    if (value("Type") != "Application" || value("Hidden") == "true")
        return std::nullopt;
    if (auto tryExec = value("TryExec"); tryExec && !findExecutable(env, *tryExec))
        return std::nullopt;
    // Exec is taken raw and not through value(), because splitExecArguments unescapes it itself; a
    // second pass would consume backslashes meant for the quoting.
    auto exec = keys.find("Exec");
    if (exec == keys.end())
        return std::nullopt;
    auto program = execProgram(exec->second);
    if (!program)
        return std::nullopt;
    auto full = findExecutable(env, *program);
    if (!full)
        return std::nullopt;
    return DesktopEntry{*full, splitList(value("MimeType").value_or(""), ';')};
}

} // namespace

// Makes one pass over the unescaped text. For example, "/opt/my app/r" in double quotes followed
// by %U gives two arguments, the path with its blank and "%U".
std::optional<std::vector<std::string>> splitExecArguments(std::string_view exec)
{
    std::string s = unescapeValue(exec);
    std::vector<std::string> args;
    std::string current;
    // Kept apart from current being empty, so that a pair of quotes with nothing between them
    // still counts as an argument.
    bool inArg = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < s.size()
                       && std::string_view("\"`$\\").find(s[i + 1]) != std::string_view::npos) {
                // Inside quotes a backslash drops out only before one of these four characters;
                // before another it stays as text.
                current += s[++i];
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (inArg)
                args.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // argument is collected.
            current.clear();
            inArg = false;
        } else if (c == '"') {
            // Quotes may open in the middle of a word and do not end it: a"b c"d is the single
            // argument ab cd.
            inQuotes = true;
            inArg = true;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (inArg)
        args.push_back(std::move(current));
    return args;
}

std::optional<std::string> execProgram(std::string_view exec)
{
    auto args = splitExecArguments(exec);
    if (!args || args->empty())
        return std::nullopt;
    // One argument that is not a bare field code refuses the whole value: "evince %U" passes,
    // "evince --file=%f" does not.
    for (std::size_t i = 1; i < args->size(); ++i)
        if (!isFieldCode((*args)[i]))
            return std::nullopt;
    std::string program;
    const std::string &raw = args->front();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            program += raw[i];
        } else if (i + 1 < raw.size() && raw[i + 1] == '%') {
            program += '%';
            ++i;
        } else {
            return std::nullopt; // a field code cannot stand in the program's name
        }
    }
    // Reached when Exec begins with an empty pair of quotes.
    if (program.empty())
        return std::nullopt;
    return program;
}

// The user's folder comes first, and desktopEntries lets the first folder win, so a user's entry
// replaces a system one with the same id.
std::vector<std::string> applicationFolders(const LocatorEnvironment &env)
{
    std::vector<std::string> folders;
    if (auto dataHome = homeFolder(env, "XDG_DATA_HOME", ".local/share/"))
        folders.push_back(*dataHome + "applications/");
    for (const auto &dir : folderList(env, "XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"))
        folders.push_back(dir + "applications/");
    return folders;
}

// Configuration folders precede the application folders, and the resulting order is the precedence
// findMimeHandlerProgram follows. With XDG_CURRENT_DESKTOP=ubuntu:GNOME each folder is asked for
// ubuntu-mimeapps.list, gnome-mimeapps.list and then mimeapps.list.
std::vector<MimeAppsFile> mimeAppsFiles(const LocatorEnvironment &env)
{
    std::vector<std::string> desktops;
    for (auto name : splitList(env.variable("XDG_CURRENT_DESKTOP").value_or(""), ':')) {
        // Only ASCII letters are lowered; the bytes of a UTF-8 sequence pass unchanged. Taking
        // unsigned char keeps negative values away from tolower.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
            return c < 0x80 ? std::tolower(c) : c;
        });
        desktops.push_back(name);
    }
    std::vector<std::string> folders;
    if (auto configHome = homeFolder(env, "XDG_CONFIG_HOME", ".config/"))
        folders.push_back(*configHome);
    for (const auto &dir : folderList(env, "XDG_CONFIG_DIRS", "/etc/xdg/"))
        folders.push_back(dir);
    for (const auto &dir : applicationFolders(env))
        folders.push_back(dir);

    std::vector<MimeAppsFile> files;
    for (const auto &folder : folders) {
        for (const auto &desktop : desktops)
            if (platform::fileExists(folder + desktop + "-mimeapps.list"))
                files.push_back({folder + desktop + "-mimeapps.list", true});
        if (platform::fileExists(folder + "mimeapps.list"))
            files.push_back({folder + "mimeapps.list", false});
    }
    return files;
}

std::optional<std::string> findMimeHandlerProgram(const LocatorEnvironment &env,
                                                  std::string_view mimeType)
{
    const std::string type(mimeType);
    // Only paths are gathered here; an entry's contents are read when its turn as a candidate
    // comes.
    const auto ids = desktopEntries(applicationFolders(env));
    auto programOf = [&](const std::string &id) -> std::optional<std::string> {
        auto it = ids.find(id);
        if (it == ids.end())
            return std::nullopt;
        auto entry = readDesktopEntry(env, it->second);
        return entry ? std::optional<std::string>(entry->program) : std::nullopt;
    };

    // Parsed once, since both the defaults and the associations are read from these files.
    std::vector<std::pair<MimeAppsFile, KeyFile>> files;
    for (const auto &f : mimeAppsFiles(env))
        files.emplace_back(f, readKeyFile(f.path));

    // The defaults of every file are tried before any added association, and removals do not touch
    // them. An id without a usable entry just gives way to the next.
    for (const auto &[f, keys] : files)
        for (const auto &id : listValue(keys, "Default Applications", type))
            if (auto program = programOf(id))
                return program;

    // Added and removed associations count only in the plain mimeapps.list files; a removal
    // hides an entry from the files after it and from the entries' own lists.
    std::set<std::string> removed;
    for (const auto &[f, keys] : files) {
        if (f.desktopSpecific)
            continue;
        // A file's additions are handled before its own removals, so an id it lists in both can
        // still be chosen; removed holds only ids from earlier files at this point.
        for (const auto &id : listValue(keys, "Added Associations", type))
            if (!removed.count(id))
                if (auto program = programOf(id))
                    return program;
        for (const auto &id : listValue(keys, "Removed Associations", type))
            removed.insert(id);
    }

    // The last resort. The map is sorted by id, so the choice does not depend on the order in
    // which the directories were read.
    for (const auto &[id, path] : ids) {
        if (removed.count(id))
            continue;
        auto entry = readDesktopEntry(env, path);
        // The type must match exactly, letter case included.
        if (entry
            && std::find(entry->types.begin(), entry->types.end(), type) != entry->types.end())
            return entry->program;
    }
    return std::nullopt;
}

} // namespace lm::locator

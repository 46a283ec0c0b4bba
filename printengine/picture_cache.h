#pragma once

#include "platform/atomic_file.h"
#include "printengine/bitmap_file.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace lm::print {

/// What an entry costs besides its file's bytes, its path and why it did not read: the nodes that
/// hold it and its key. Counted so that a job naming a great many missing or tiny pictures is
/// bounded as well.
inline constexpr std::size_t kPictureEntryOverhead = 256;

/// What a job holds of its pictures at most: two of the largest the engine takes, each with the
/// most its entry costs besides (the path of a file that opened is shorter than PATH_MAX, and a
/// picture that reads has no problem to tell), so a picture drawn in turn with another is still
/// read once, while a job naming many large pictures keeps no more of them than a page needs.
inline constexpr std::size_t kPictureCacheBytes =
    2 * (kMaxBitmapFileSize + PATH_MAX + kPictureEntryOverhead);

/// The pictures of one job as read, known by the file itself (its device and inode) rather than
/// by how a command spells its path, so a picture named again, by any path, is read once while it
/// is held. A file is held as it was read: one whose size or times have changed since, rewritten
/// in place or a new file given the inode of one deleted, is read anew. What is held is bounded
/// by bytes: a reading counts its file's bytes and a little for its entry, and the picture drawn
/// longest ago goes first. A path that opens no file is known by its spelling and by what stood
/// there (nothing, or a file it could not open): nothing else tells it apart.
class PictureCache
{
public:
    using Reader = std::function<BitmapReading(const std::string &path)>;

    /// `read` reads a picture that is not held (readBitmapFile when empty); at most `budget` bytes
    /// are held.
    explicit PictureCache(Reader read = {}, std::size_t budget = kPictureCacheBytes);

    /// The reading of the picture at `path`: the one held, or one read now and held when it fits
    /// the budget at all (a larger one is handed out and not kept).
    std::shared_ptr<const BitmapReading> picture(const std::string &path);

    /// The bytes held now, as counted against the budget.
    std::size_t heldBytes() const { return m_held; }

private:
    /// A file by its device and inode; the state it was read in is its reading's.
    using FileKey = std::pair<std::uint64_t, std::uint64_t>;
    using Key = std::variant<FileKey, std::string>;

    struct Entry
    {
        Key key;
        std::shared_ptr<const BitmapReading> reading;
        std::size_t cost = 0;
        /// What stood at the path when it was read, for a reading that opened no file.
        std::optional<platform::FileIdentity> standing;
    };

    std::shared_ptr<const BitmapReading> use(std::list<Entry>::iterator entry);
    void drop(std::list<Entry>::iterator entry);

    Reader m_read;
    std::size_t m_budget;
    std::size_t m_held = 0;
    std::list<Entry> m_entries; ///< the most recently drawn first
    std::map<Key, std::list<Entry>::iterator> m_index;
};

} // namespace lm::print

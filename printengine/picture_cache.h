#pragma once

#include "platform/atomic_file.h"
#include "printengine/bitmap_file.h"

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace lm::print {

/// What a job holds of its pictures at most: two of the largest the engine takes, so a picture
/// drawn in turn with another is still read once, while a job naming many large pictures keeps
/// no more of them than a page needs.
inline constexpr std::size_t kPictureCacheBytes = 2 * kMaxBitmapFileSize;

/// The pictures of one job as read, known by the file itself (its device and inode) rather than
/// by how a command spells its path, so a picture named again, by any path, is read once while it
/// is held. What is held is bounded by bytes: a reading counts its file's bytes and a little for
/// its entry, and the picture drawn longest ago goes first. A path that opens no file is known by
/// its spelling: nothing else tells it apart.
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
    using Key = std::variant<platform::FileIdentity, std::string>;

    struct Entry
    {
        Key key;
        std::shared_ptr<const BitmapReading> reading;
        std::size_t cost = 0;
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

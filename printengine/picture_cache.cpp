/*
 * Looks a path up twice, first by the device and inode standing there now, then by its spelling,
 * and reads the picture only when neither finds a current entry. The list holds the entries in
 * order of use and the map points into it, so use, drop and picture must change both together,
 * with m_held following the sum of the entries' costs.
 */
#include "printengine/picture_cache.h"

namespace lm::print {

namespace {

std::size_t costOf(const BitmapReading &r, const std::string &path)
{
    return (r.image ? r.image->file.size() : 0) + r.problem.size() + path.size()
           + kPictureEntryOverhead;
}

} // namespace

PictureCache::PictureCache(Reader read, std::size_t budget)
    : m_read(std::move(read))
    , m_budget(budget)
{}

std::shared_ptr<const BitmapReading> PictureCache::picture(const std::string &path)
{
    const std::optional<platform::FileIdentity> standing = platform::fileIdentity(path);
    if (standing) {
        if (const auto held = m_index.find(Key{FileKey{standing->device, standing->inode}});
            held != m_index.end()) {
            if (held->second->reading->file == standing)
                return use(held->second);
            drop(held->second); // changed since it was read: what is held is no longer the file
        }
    }
    if (const auto held = m_index.find(Key{path}); held != m_index.end()) {
        if (held->second->standing == standing)
            return use(held->second);
        drop(held->second);
    }

    auto reading =
        std::make_shared<const BitmapReading>(m_read ? m_read(path) : readBitmapFile(path));
    const std::size_t cost = costOf(*reading, path);
    // This check also guarantees that the eviction loop below ends: with the list empty m_held is
    // 0 and the cost fits, so std::prev is never taken on an empty list.
    if (cost > m_budget)
        return reading;
    // Keyed by the file that was read, which may not be the one looked up if the path was
    // pointed elsewhere in between.
    const std::optional<platform::FileIdentity> &file = reading->file;
    Key key = file ? Key{FileKey{file->device, file->inode}} : Key{path};
    if (const auto stale = m_index.find(key); stale != m_index.end())
        drop(stale->second);
    while (m_held + cost > m_budget)
        drop(std::prev(m_entries.end()));
    m_entries.push_front({key, reading, cost, file ? std::nullopt : standing});
    // The entry above took a copy of the key, so it can be moved only now.
    m_index.emplace(std::move(key), m_entries.begin());
    m_held += cost;
    return reading;
}

std::shared_ptr<const BitmapReading> PictureCache::use(std::list<Entry>::iterator entry)
{
    // Splicing relinks the node without invalidating iterators, so the map needs no update.
    m_entries.splice(m_entries.begin(), m_entries, entry);
    return entry->reading;
}

void PictureCache::drop(std::list<Entry>::iterator entry)
{
    m_held -= entry->cost;
    // Goes before the list erase, since the key it reads lives in the entry.
    m_index.erase(entry->key);
    m_entries.erase(entry);
}

} // namespace lm::print

/*
 * Passes a preview picture between runs as one file with a fixed name, cleared before a run and
 * read back after it.
 */
#include "metafile_clipboard.h"

#include "platform/atomic_file.h"
#include "printengine/device_factory.h"
#include "printengine/emf/emf_reader.h"

namespace lm::print {

platform::Result<std::string> readMetafileClipboard(const std::string &temporaryFolder)
{
    std::string path = metafileClipboardPath(temporaryFolder);
    platform::Result<std::string> bytes = platform::readFileBytes(path, kMaxMetafileSize);
    if (!bytes)
        return platform::Result<std::string>::failure(bytes.error());
    // Parsing serves only as a check; the caller gets the file's bytes unchanged.
    platform::Result<EmfDocument> doc = EmfDocument::parse(*bytes);
    if (!doc)
        return platform::Result<std::string>::failure("metaplik " + path + ": " + doc.error());
    return std::move(bytes.value());
}

bool clearMetafileClipboard(const std::string &temporaryFolder)
{
    const std::string path = metafileClipboardPath(temporaryFolder);
    platform::removeFile(path);
    // The folder decides, not the removal, so a file that never existed counts as cleared.
    return !platform::fileExists(path);
}

} // namespace lm::print

#pragma once

#include "platform/result.h"

#include <string>

namespace lm::print {

/// The name of the metafile clipboard's file in the temporary folder.
inline constexpr const char *kMetafileClipboardName = "imprima-clipboard.emf";

/// What the report window reads back after a preview run of the engine: the metafile's bytes,
/// checked to be an Enhanced Metafile whose records all lie inside the file. `temporaryFolder`
/// is the folder the engine was given in TMPDIR (ending in "/").
platform::Result<std::string> readMetafileClipboard(const std::string &temporaryFolder);

/// Empties the metafile clipboard before a preview run, so a failed run leaves no stale picture.
/// True when no clipboard file is left.
bool clearMetafileClipboard(const std::string &temporaryFolder);

} // namespace lm::print

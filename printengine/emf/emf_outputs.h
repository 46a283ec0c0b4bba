#pragma once

#include "printengine/device_factory.h"
#include "printengine/emf/emf_reader.h"

#include <cstddef>
#include <memory>
#include <string>

namespace lm::print {

/// EMF pages written as files: page 0 to `firstPagePath`, page k to emfPagePath(firstPagePath, k),
/// each file written whole (a temporary name in the same folder, then renamed). A page that would
/// pass `maxPageBytes` is refused and its file removed.
std::unique_ptr<Device> makeEmfPageDevice(const std::string &firstPagePath,
                                          std::size_t maxPageBytes = kMaxMetafileSize);

/// One picture for the whole run, written whole to `clipboardPath` at endDocument(). A picture
/// that would pass `maxPictureBytes` is refused and no file is left at `clipboardPath`.
std::unique_ptr<Device> makeMetafileClipboardDevice(const std::string &clipboardPath,
                                                    std::size_t maxPictureBytes = kMaxMetafileSize);

/// An EMF of no drawing on a page of the EMF reference surface: what a page file holds from its
/// creation until the page is finished.
std::string blankEmfPage();

} // namespace lm::print

#pragma once

#include "printengine/device_factory.h"

#include <memory>
#include <string>

namespace lm::print {

/// EMF pages written as files: page 0 to `firstPagePath`, page k to emfPagePath(firstPagePath, k),
/// each file written whole (a temporary name in the same folder, then renamed).
std::unique_ptr<Device> makeEmfPageDevice(const std::string &firstPagePath);

/// One picture for the whole run, written whole to `clipboardPath` at endDocument().
std::unique_ptr<Device> makeMetafileClipboardDevice(const std::string &clipboardPath);

/// An EMF of no drawing on a page of the EMF reference surface: what a page file holds from its
/// creation until the page is finished.
std::string blankEmfPage();

} // namespace lm::print

// Start-up's read and the exit's write of the installed first settings file.

#include "app/design/message_box.h"
#include "app/design/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Each iteration loads the settings and saves them back to the same scratch folder, so later
// iterations read what the previous save left.
void BM_LoadAndSaveSettings(benchmark::State &state)
{
    using namespace lm::design;
    const std::string installed = std::string(LM_SOURCE_DIR) + "/data/";
    auto folder = lm::platform::createPrivateTemporaryDirectory("lm-design-bench");
    if (!folder) {
        state.SkipWithError(folder.error().c_str());
        return;
    }
    auto bytes = lm::platform::readFileBytes(installed + kSettingsFileName);
    // The timed loop works on a copy, which keeps its saves out of the source tree's data folder.
    if (!bytes || !lm::platform::writeFileAtomically(*folder + kSettingsFileName, *bytes)) {
        state.SkipWithError("the installed LM.cfg cannot be copied");
        return;
    }
    RecordingMessageBoxes boxes;
    for (auto _ : state) {
        // A new object each time, so no load starts from values left by the one before.
        DesignData d;
        LoadedSettings loaded = LoadSettings(d, *folder, installed, boxes);
        SaveSettings(d, settingsBoxesShowing(d, loaded.window.chkSpraw_podp), *folder, boxes);
        benchmark::DoNotOptimize(d.Thickness);
    }
    // Messages gather over all iterations; a single one marks the whole result as failed, with the
    // first text as the reason.
    if (!boxes.shown.empty())
        state.SkipWithError(boxes.shown.front().text.c_str());
    lm::platform::removeFolderShallow(*folder);
}

BENCHMARK(BM_LoadAndSaveSettings)->Unit(benchmark::kMicrosecond);

} // namespace

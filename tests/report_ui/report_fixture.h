#pragma once

// What the report window's tests share: a folder per test (program folder, session folder), the
// fake engine's log and answers, a preview metafile of a chosen size, and a composer that writes
// numbered command files.

#include "app/design/design_data.h"
#include "app/report/report_session.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/emf_writer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lm::report::testing {

namespace fs = std::filesystem;

/// The texts of a metafile's ExtTextOutW records, in their order (UTF-16 decoded).
inline std::vector<std::string> metafileTexts(const std::string &emf)
{
    std::vector<std::string> texts;
    auto doc = print::EmfDocument::parse(emf);
    if (!doc)
        return texts;
    for (const print::EmfRecord &r : doc->records()) {
        if (r.type() != print::kEmrExtTextOutW)
            continue;
        // EMR_EXTTEXTOUTW: the EMRTEXT from byte 36, its character count at 44, its offset at 48.
        auto count = r.u32(44);
        auto offset = r.u32(48);
        if (!count || !offset)
            continue;
        std::string text;
        for (std::uint32_t i = 0; i < *count; ++i)
            if (auto c = r.u16(*offset + 2 * i))
                platform::appendUtf8(text, *c);
        texts.push_back(text);
    }
    return texts;
}

/// The one Qt application of the test run (offscreen, as the test environment sets it).
inline QApplication &application()
{
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        static const fs::path runtime = fs::path(LM_TEST_OUTPUT_DIR) / "report_ui" / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    static int argc = 1;
    static char name[] = "report_ui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

/// A fresh folder under the test output for the running test, ending in "/".
inline std::string outputFolder(const std::string &name)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path p = fs::path(LM_TEST_OUTPUT_DIR) / "report_ui"
                 / (name + "-"
                    + (test ? std::string(test->test_suite_name()) + "." + test->name()
                            : std::string("setup")));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string() + "/";
}

/// The folders of one report window: the program folder, the session's temporary folder and
/// the folder of the engine (the fake one unless a test names the real one).
struct ReportFolders
{
    std::string root;
    PrintEngineFolders engine;
};

inline ReportFolders makeFolders(const std::string &name,
                                 const std::string &engineFolder = LM_FAKE_ENGINE_DIR "/")
{
    ReportFolders f;
    f.root = outputFolder(name);
    f.engine.engineFolder = engineFolder;
    f.engine.programFolder = f.root + "program/";
    f.engine.temporaryFolder = f.root + "tmp/";
    fs::create_directories(f.engine.programFolder);
    fs::create_directories(f.engine.temporaryFolder);
    fs::permissions(f.engine.temporaryFolder, fs::perms::owner_all);
    return f;
}

/// An EMF picture `widthMm` × `heightMm` on the engine's reference surface, framed by a
/// rectangle, as a preview run leaves it.
inline std::string previewMetafile(int widthMm, int heightMm)
{
    constexpr int kUnitsX = 4960, kUnitsY = 7015; // 210 x 297 mm at 600 units per inch
    auto ux = [](int mm) {
        return mm * kUnitsX / 210;
    };
    auto uy = [](int mm) {
        return mm * kUnitsY / 297;
    };
    print::EmfRecorder recorder(print::Size{kUnitsX, kUnitsY}, print::Size{210, 297});
    print::PenSpec pen;
    pen.width = 10;
    recorder.selectPen(pen);
    recorder.selectBrush(print::Brush::Hollow);
    recorder.rectangle(print::Rect{ux(10), uy(10), ux(widthMm - 10), uy(heightMm - 10)});
    return recorder.finish(print::Rect{0, 0, ux(widthMm), uy(heightMm)});
}

/// Puts the preview the fake engine leaves for a preview job.
inline void setFakePreview(const ReportFolders &f, int widthMm, int heightMm)
{
    ASSERT_TRUE(platform::writeFileAtomically(f.engine.programFolder + "fake-preview.emf",
                                              previewMetafile(widthMm, heightMm)));
}

/// Tells the fake engine how to answer (see fake_imprima.cpp).
inline void setFakeAnswers(const ReportFolders &f, const std::string &lines)
{
    ASSERT_TRUE(platform::writeFileAtomically(f.engine.programFolder + "fake-engine.cfg", lines));
}

/// The fake engine's log, one entry per line ("call", "arg ...", "job ...", "file ... | ...").
inline std::vector<std::string> fakeLog(const ReportFolders &f)
{
    auto bytes = platform::readFileBytes(f.engine.programFolder + "fake-engine.log");
    return bytes ? platform::splitLines(*bytes) : std::vector<std::string>{};
}

/// The log entries of the `n`-th call of the fake engine (0 first), without the "call" line.
inline std::vector<std::string> fakeCall(const ReportFolders &f, int n)
{
    std::vector<std::string> call;
    int index = -1;
    for (const std::string &line : fakeLog(f)) {
        if (line == "call") {
            ++index;
            continue;
        }
        if (index == n)
            call.push_back(line);
    }
    return call;
}

inline int fakeCallCount(const ReportFolders &f)
{
    int n = 0;
    for (const std::string &line : fakeLog(f))
        n += line == "call";
    return n;
}

/// A composer that writes "compose <n>" as the first line of LME.wyd and LME1.wyd, n counting
/// its calls, so the engine's log shows which composition it printed.
struct CountingComposer
{
    std::string programFolder;
    int calls = 0;
    bool fail = false;

    ComposeFunction function()
    {
        return [this](design::DesignData &) {
            if (fail) {
                return platform::Status::failure(
                    "Nie można zapisać plików raportu w folderze programu:\r\n" + programFolder);
            }
            ++calls;
            const std::string line = "compose " + std::to_string(calls);
            if (auto s = platform::writeCp1250Lines(programFolder + kHeaderFileName, {line}); !s)
                return s;
            return platform::writeCp1250Lines(programFolder + kCommandFileName, {line});
        };
    }
};

} // namespace lm::report::testing

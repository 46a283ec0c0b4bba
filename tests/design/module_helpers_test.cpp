/*
 * Checks small helpers that do not depend on one another: number texts with a fixed or a local
 * decimal sign, the fitting of a section into a picture, starting and waiting for child processes,
 * and the session's temporary folder. The process tests start real programs from /bin and measure
 * real time, so their limits are set wide. Tests that change process-wide state, the decimal
 * separator or TMPDIR, put it back before they end.
 */
#include "app/design/child_process.h"
#include "app/design/drawing_window.h"
#include "app/design/number_format.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace lm::design {
namespace {

TEST(FormatWithDot, AlwaysAPointWhateverTheLocale)
{
    for (char separator : {'.', ','}) {
        ScopedDecimalSeparator locale(separator);
        EXPECT_EQ(FormatWithDot(12.5f, "#0.000"), "12.500");
        // No decimals in the pattern means rounding, not cutting: 235.6 becomes 236.
        EXPECT_EQ(FormatWithDot(235.6f, "###0"), "236");
        EXPECT_EQ(FormatWithDot(-0.125f, "#0.0000"), "-0.1250");
    }
}

TEST(FormatSigned, SignThenMagnitudeInTheLocale)
{
    {
        // The braces end the comma's life before the point is set below, so the two settings never
        // overlap.
        ScopedDecimalSeparator locale(',');
        EXPECT_EQ(FormatSigned(-3.25f, "##0.00"), "-3,25");
        EXPECT_EQ(FormatSigned(0.0f, "##0.00"), "+0,00");
        // Negative zero compares equal to zero, so it takes the plus sign; testing the sign bit
        // instead would give a minus.
        EXPECT_EQ(FormatSigned(-0.0f, "##0.00"), "+0,00");
    }
    ScopedDecimalSeparator locale('.');
    EXPECT_EQ(FormatSigned(-3.25f, "##0.00"), "-3.25");
    EXPECT_EQ(FormatSigned(7.5f, "##0.0"), "+7.5");
    // The sign follows the value, not its rounded text.
    EXPECT_EQ(FormatSigned(-0.001f, "0.00"), "-0.00");
}

DesignData extent(float minY, float maxY, float minZ, float maxZ)
{
    DesignData d;
    d.ExtentMinY = minY;
    d.ExtentMaxY = maxY;
    d.ExtentMinZ = minZ;
    d.ExtentMaxZ = maxZ;
    return d;
}

TEST(FitDrawingWindow, HeightGoverns)
{
    auto w = FitDrawingWindow(extent(0, 100, 0, 100), 200, 100);
    ASSERT_TRUE(w.has_value());
    // Hand values: margins 0.15 * 100; width 1.3 * 200 * 100 / 100 = 260 spread from 0.
    EXPECT_FLOAT_EQ(w->bottom, -15);
    EXPECT_FLOAT_EQ(w->top, 115);
    // The spare width is split in the ratio of the extent's two sides of the origin, here 0 : 100,
    // so the whole 260 lies to the right.
    EXPECT_FLOAT_EQ(w->left, 0);
    EXPECT_FLOAT_EQ(w->right, 260);
    EXPECT_FLOAT_EQ(w->verticalExtent, 100);
}

TEST(FitDrawingWindow, WidthGovernsAndSpreadsAboutTheOrigin)
{
    // Extent 200 wide, 50 high about the centroid; picture 100 by 100.
    auto w = FitDrawingWindow(extent(-100, 100, -20, 30), 100, 100);
    ASSERT_TRUE(w.has_value());
    // The width of 1.3 * 200 = 260 is split 100 : 100, which gives 130 on either side.
    EXPECT_FLOAT_EQ(w->left, -130);
    EXPECT_FLOAT_EQ(w->right, 130);
    // Hw = 1.3 * 100 * 200 / 100 = 260, split 20 : 30 of the extent's 50.
    EXPECT_FLOAT_EQ(w->bottom, -104);
    EXPECT_FLOAT_EQ(w->top, 156);
    // This is the section's own height, 30 + 20, and not the window's 260.
    EXPECT_FLOAT_EQ(w->verticalExtent, 50);
}

TEST(FitDrawingWindow, NothingForAnEmptyBoxOrPicture)
{
    // One zero width is enough, in the extent or in the picture, so callers must test the result
    // before they use it.
    EXPECT_FALSE(FitDrawingWindow(extent(0, 0, 0, 100), 200, 100).has_value());
    EXPECT_FALSE(FitDrawingWindow(extent(0, 100, 0, 100), 0, 100).has_value());
}

TEST(WaitForProcess, WaitsForTheChildToEnd)
{
    // Timed from before the start: the child's 0.2 s cannot have passed before the clock is read.
    auto start = std::chrono::steady_clock::now();
    auto pid = StartProgram("/bin/sleep", {"0.2"}, platform::WindowStyle::Hidden);
    ASSERT_TRUE(pid.ok()) << pid.error();
    EXPECT_EQ(WaitForProcess(*pid, kInfinite), kTrue);
    // Slightly less than the child's 200 ms, to leave room for coarse timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

TEST(WaitForProcess, FailsAtOnceForNoSuchProcess)
{
    EXPECT_EQ(WaitForProcess(-1, kInfinite), kFalse);
    auto pid = StartProgram("/bin/true", {}, platform::WindowStyle::Minimised);
    ASSERT_TRUE(pid.ok());
    ASSERT_EQ(WaitForProcess(*pid, kInfinite), kTrue);
    // The first wait collected the child's exit status, after which the system no longer knows it
    // as a child. A process can therefore be waited for to its end just once.
    EXPECT_EQ(WaitForProcess(*pid, kInfinite), kFalse); // already reaped
}

TEST(WaitForProcess, ATimeOutEndsTheWait)
{
    // The child outlives the wait by far, so even a busy machine shows a wait that ignored its
    // time-out; the child is then ended rather than waited for.
    auto pid = StartProgram("/bin/sleep", {"120"}, platform::WindowStyle::Hidden);
    ASSERT_TRUE(pid.ok());
    auto start = std::chrono::steady_clock::now();
    // A time-out gives kTrue as well, so the result does not tell whether the child has ended.
    EXPECT_EQ(WaitForProcess(*pid, 50), kTrue);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    ::kill(*pid, SIGKILL);
    // Collects the killed child so that no zombie is left behind; an end by signal counts as an
    // end like any other.
    EXPECT_EQ(WaitForProcess(*pid, kInfinite), kTrue);
}

TEST(StartProgram, AMissingProgramIsAFailureNotACrash)
{
    auto pid = StartProgram("/nonexistent/imprima", {}, platform::WindowStyle::Hidden);
    EXPECT_FALSE(pid.ok());
}

TEST(TemporaryDirectory, TheSessionFolderIsPrivateAndNamedForTheChildren)
{
    const char *before = std::getenv("TMPDIR");
    // A copy, because the pointer from getenv may become invalid once the environment is changed.
    const std::string saved = before != nullptr ? before : "";
    auto folder = CreateSessionTemporaryDirectory();
    ASSERT_TRUE(folder.ok()) << folder.error();
    // With the closing slash a file name can be appended directly.
    EXPECT_EQ(folder->back(), '/');
    EXPECT_EQ(TemporaryDirectory(), *folder);

    struct stat info
    {};

    ASSERT_EQ(::stat(folder->c_str(), &info), 0);
    // The mask drops the file-type bits; what remains must give access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    platform::removeFolderShallow(*folder);
    if (before != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
} // namespace lm::design

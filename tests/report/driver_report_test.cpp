// The driver's "report" stage end to end: lamina-driver composes the report of a run on the
// installed settings, and imprima renders the files it left to EMF pages.

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/job_file.h"
#include "report_parse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace lm::report {
namespace {

class DriverReportTest : public ::testing::Test
{
protected:
    const std::string bin = std::string(LM_BIN_DIR) + "/";
    std::string folder;  ///< the program folder the driver works in
    std::string scratch; ///< captured output
    std::string out, err;

    void SetUp() override
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-driver-report");
        ASSERT_TRUE(dir.ok());
        folder = *dir;
        auto other = platform::createPrivateTemporaryDirectory("lm-driver-report-io");
        ASSERT_TRUE(other.ok());
        scratch = *other;
    }

    void TearDown() override
    {
        platform::removeFolderShallow(folder);
        platform::removeFolderShallow(scratch);
    }

    int run(const std::string &program, const std::string &args)
    {
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen " + bin
                                    + program + " " + args + " >" + scratch + "out.txt 2>" + scratch
                                    + "err.txt";
        const int raw = std::system(command.c_str());
        out = textOf(scratch + "out.txt");
        err = textOf(scratch + "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static std::string textOf(const std::string &path)
    {
        auto bytes = platform::readFileBytes(path);
        return bytes.ok() ? *bytes : std::string();
    }
};

/// The texts an EMF page draws, in UTF-8, one after another.
std::string pageTexts(const std::string &bytes)
{
    std::string texts;
    auto doc = print::EmfDocument::parse(bytes);
    if (!doc)
        return texts;
    for (const print::EmfRecord &r : doc->records()) {
        if (r.type() != print::kEmrExtTextOutW)
            continue;
        const auto n = r.u32(44); // EMRTEXT after bounds, mode, scales and the reference point
        const auto at = r.u32(48);
        if (!n || !at)
            continue;
        for (std::uint32_t k = 0; k < *n; ++k)
            if (const auto c = r.u16(*at + 2 * k))
                platform::appendUtf8(texts, *c);
        texts += '\n';
    }
    return texts;
}

int recordsOf(const std::string &bytes, std::uint32_t type)
{
    int n = 0;
    if (auto doc = print::EmfDocument::parse(bytes))
        for (const print::EmfRecord &r : doc->records())
            n += r.type() == type;
    return n;
}

TEST_F(DriverReportTest, AStoredFrenchOrGermanResultLanguageGivesItsReportAndStays)
{
    const struct
    {
        int code;
        const char *heading; ///< text 5 of the language's table
    } cases[] = {{3, "Vérification de la résistance selon EN 1993-1-3"},
                 {4, "Tragfähigkeitsnachweis nach EN 1993-1-3"}};

    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        auto installed = platform::readCp1250Lines(std::string(LM_SOURCE_DIR) + "/data/LM.cfg");
        ASSERT_TRUE(installed.ok());
        std::vector<std::string> cfg = *installed;
        cfg[3] = " " + std::to_string(k.code) + "            0=PL 1=P2 2=GB 3=FR 4=DE";
        ASSERT_TRUE(platform::writeCp1250Lines(folder + "LM.cfg", cfg));
        ASSERT_EQ(run("lamina-driver", "--until report " + folder), 0) << err;
        const auto body = platform::readFileBytes(folder + "LME.wyd");
        ASSERT_TRUE(body.ok());
        const test::ReadReport r = test::readReport(*body);
        EXPECT_TRUE(r.find(k.heading));
        EXPECT_FALSE(r.find("Wyniki sprawdzenia nośności elementu"));
        const auto saved = platform::readCp1250Lines(folder + "LM.cfg");
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ((*saved)[3], cfg[3]);
    }
}

TEST_F(DriverReportTest, TheReportStageLeavesBothCommandFilesAndThePreviewsJob)
{
    ASSERT_EQ(run("lamina-driver", "--until report --schemes 2 --dump " + folder), 0) << err;
    // The dump is taken after the composition.
    EXPECT_NE(out.find("\"CurrentScheme\""), std::string::npos);

    const auto job = platform::readFileBytes(folder + "W_KK.txt");
    ASSERT_TRUE(job.ok());
    EXPECT_EQ(*job, "3, 1.0, 0.5, 0.9\r\n" + folder + "LME.wyd\r\n");
    const auto frame = platform::readFileBytes(folder + "LME1.wyd");
    const auto body = platform::readFileBytes(folder + "LME.wyd");
    ASSERT_TRUE(frame.ok() && body.ok());
    EXPECT_TRUE(test::wellFormedFile(*frame));
    EXPECT_TRUE(test::wellFormedFile(*body));
    EXPECT_TRUE(body->starts_with(*frame));
    // Both schemes, in the installed Polish words.
    const test::ReadReport r = test::readReport(*body);
    EXPECT_TRUE(r.find("Schemat obciążenia nr 1:"));
    EXPECT_TRUE(r.find("Schemat obciążenia nr 2:"));
    EXPECT_TRUE(r.find("Wyniki sprawdzenia nośności elementu wg PN-EN 1993-1-3"));
    // Every picture it names is there: the run's sketches and the installed ones.
    for (const print::Command *c : r.commands(print::CommandCode::Bitmap)) {
        const std::string &path = std::get<print::BitmapFields>(c->fields).path;
        EXPECT_TRUE(platform::fileExists(path)) << path;
    }

    // imprima renders the files to EMF pages, the header replayed with its page number.
    ASSERT_TRUE(platform::writeCp1250Lines(
        folder + "W_KK.txt", {"-2, 1.0, 0.5, 0.9, 3", folder + "LME.wyd", folder + "LME1.wyd"}));
    ASSERT_EQ(run("imprima", folder + "W_KK.txt"), 0) << err;
    const auto first = platform::readFileBytes(folder + "$a1.emf");
    const auto second = platform::readFileBytes(folder + "$a1_1.emf");
    ASSERT_TRUE(first.ok() && second.ok());
    const std::string page1 = pageTexts(*first);
    const std::string page2 = pageTexts(*second);
    EXPECT_NE(page1.find("Strona 3"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Strona 4"), std::string::npos) << page2;
    EXPECT_NE(page1.find("Charakterystyki geometryczne przekroju brutto"), std::string::npos);
    EXPECT_NE(page2.find("Projekt"), std::string::npos); // the header line on every page
    // Logo, the two sketches, the bracing picture and the support sketch on the first page.
    EXPECT_EQ(recordsOf(*first, print::kEmrStretchDibits), 5);
    EXPECT_EQ(recordsOf(*second, print::kEmrStretchDibits), 1);
}

TEST_F(DriverReportTest, TheChecksStageComposesNoReport)
{
    ASSERT_EQ(run("lamina-driver", "--until checks " + folder), 0) << err;
    EXPECT_FALSE(platform::fileExists(folder + "LME.wyd"));
    EXPECT_FALSE(platform::fileExists(folder + "LME1.wyd"));
    EXPECT_FALSE(platform::fileExists(folder + "W_KK.txt"));
}

} // namespace
} // namespace lm::report

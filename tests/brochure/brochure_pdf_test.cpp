// The brochure the build typesets into the program folder.
#include "platform/atomic_file.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

/// The brochure's text in reading order with every run of blanks and line ends made one blank
/// (a hyphen at a line's end joins the two lines).
std::string brochureText(const std::string &pdf)
{
    const std::string out = std::string(LM_TEST_OUTPUT_DIR) + "/BroszuraLME.txt";
    auto status = lm::platform::runProcess(
        {.program = "/usr/bin/pdftotext", .arguments = {"-raw", "-enc", "UTF-8", pdf, out}});
    // ok() tells whether the program could be run, and only then is there an exit code to compare
    // with 0. A failure is recorded without ending the function, and a missing output file gives
    // an empty text, in which no phrase is found.
    EXPECT_TRUE(status.ok() && *status == 0) << (status.ok() ? "" : status.error());
    auto bytes = lm::platform::readFileBytes(out);
    if (!bytes)
        return {};
    std::string text;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        char c = (*bytes)[i];
        bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        // A blank is dropped after another blank, so "a \n b" becomes "a b". A line feed is also
        // dropped after a hyphen, and the hyphen stays: "4-" and "gięty" on two lines become
        // "4-gięty". A space after a hyphen is kept.
        if (blank && !text.empty() && (text.back() == ' ' || (c == '\n' && text.back() == '-')))
            continue;
        text += blank ? ' ' : c;
    }
    return text;
}

TEST(BrochurePdf, ExistsInTheProgramFolderAndHoldsItsText)
{
    const std::string pdf = std::string(LM_BIN_DIR) + "/Opis/BroszuraLME.pdf";
    auto bytes = lm::platform::readFileBytes(pdf);
    ASSERT_TRUE(bytes.ok()) << pdf;
    EXPECT_EQ(bytes->substr(0, 5), "%PDF-");
    // The skip stands below the checks of the file and its signature, so those two hold even where
    // the tool is absent.
    if (!lm::platform::fileExists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";

    const std::string text = brochureText(pdf);
    // Each phrase is written with single blanks, the form brochureText() leaves, so it is found
    // even where the page breaks its line.
    const char *mustHold[] = {"Ceownik 4-gięty",
                              "Ceownik 6-gięty(C+)",
                              "Sigma",
                              "Zetownik 4-gięty(Z+)",
                              "Rura prostokątna (RHS)",
                              "2 Ceowniki 4-gięte(2C)",
                              "2 Ceowniki 6-gięte(2C+)",
                              "2 Sigmy",
                              "PN-EN 1993-1-3",
                              "PN-EN 1993-1-5",
                              "Załącznika B normy PN-EN 1993-1-1",
                              "wymiary zewnętrzne (gabarytowe), a nie osiowe",
                              "Momenty My pomiędzy stężeniami",
                              "wartość ujemna oznacza ściskanie",
                              "moment dodatni ściska pas dolny",
                              "5. Raport",
                              "6. Konwencja znaków"};
    for (const char *phrase : mustHold) {
        SCOPED_TRACE(phrase);
        EXPECT_NE(text.find(phrase), std::string::npos);
    }
}

TEST(BrochurePdf, HasAFewPages)
{
    if (!lm::platform::fileExists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    // The name differs from the one brochureText() writes, so neither test overwrites the other's
    // output.
    const std::string out = std::string(LM_TEST_OUTPUT_DIR) + "/BroszuraLME-pages.txt";
    ASSERT_TRUE(lm::platform::runProcess(
                    {.program = "/usr/bin/pdftotext",
                     .arguments = {std::string(LM_BIN_DIR) + "/Opis/BroszuraLME.pdf", out}})
                    .ok());
    auto bytes = lm::platform::readFileBytes(out);
    ASSERT_TRUE(bytes.ok());
    // pdftotext ends every page with a form feed.
    const auto pages = std::count(bytes->begin(), bytes->end(), '\f');
    // Three pages give three form feeds; an empty output counts 0 and fails here.
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 10);
}

} // namespace

#include "app/report/compose_report.h"

#include "app/design/number_format.h"
#include "platform/text_file.h"
#include "report_fixtures.h"
#include "report_parse.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lm::report {
namespace {

using design::DesignData;

const ReportClock kClock{2026, 12, 16, 9, 5};
const ReportLocale kPolish{',', ".", ":"};
const ReportLocale kPoint{'.', "/", ":"};

ReportFolders folders()
{
    return {"/run/folder/", std::string(LM_BIN_DIR) + "/"};
}

ComposedReport compose(const DesignData &d, const ReportLocale &l = kPolish)
{
    design::RecordingMessageBoxes boxes;
    return composeReport(d, folders(), kClock, l, boxes);
}

TEST(ComposeReport, Smoke)
{
    const ComposedReport r = compose(test::lippedChannelInCompression());
    if (const char *dir = std::getenv("LM_REPORT_DUMP")) {
        design::DesignData d = test::lippedChannelInCompression();
        design::RecordingMessageBoxes boxes;
        (void)WriteReportFiles(d, {dir, std::string(LM_BIN_DIR) + "/"}, kClock, kPolish, boxes);
    }
    EXPECT_TRUE(test::wellFormedFile(r.body));
    EXPECT_TRUE(test::wellFormedFile(r.frame));
}

} // namespace
} // namespace lm::report

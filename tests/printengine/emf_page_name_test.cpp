/*
 * Checks in one table how emfPagePath turns the first page's path and a page number into that
 * page's path: page 0 keeps the path, later pages gain an underscore and the number.
 */
#include "printengine/emf_page_name.h"

#include "printengine/testing/recording_device.h"

#include <gtest/gtest.h>

namespace lm::print {
namespace {

struct PageNameCase
{
    const char *first;
    int page;
    const char *expected;
};

TEST(EmfPagePath, NumberGoesIntoTheFileNameOnly)
{
    // The number goes before the first dot of the file name, so raport.v1.emf becomes
    // raport_1.v1.emf. An underscore already there is cut with its tail, so raport_v2 on page 3
    // gives raport_3.
    const PageNameCase cases[] = {
        {"/tmp/out/$a1.emf", 0, "/tmp/out/$a1.emf"},
        {"/tmp/out/$a1.emf", 1, "/tmp/out/$a1_1.emf"},
        {"/tmp/out/$a1.emf", 9, "/tmp/out/$a1_9.emf"},
        // Past nine pages the whole number, not one digit.
        {"/tmp/out/$a1.emf", 10, "/tmp/out/$a1_10.emf"},
        {"/tmp/out/$a1.emf", 123, "/tmp/out/$a1_123.emf"},
        // A folder holding "." or "_" is left alone.
        {"/home/jan.kowalski/my_reports/raport.emf",
         2,
         "/home/jan.kowalski/my_reports/raport_2.emf"},
        {"/home/a.b/raport", 1, "/home/a.b/raport_1"},
        {"/home/a_b/raport_v2", 3, "/home/a_b/raport_3"},
        {"raport.v1.emf", 1, "raport_1.v1.emf"},
        {"$a2.emf", 4, "$a2_4.emf"},
    };
    for (const PageNameCase &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " page " + std::to_string(c.page));
        EXPECT_EQ(emfPagePath(c.first, c.page), c.expected);
    }
}

} // namespace
} // namespace lm::print

// The field list that the driver's dump walks names every field of the design data: every
// member declared in the record, and laid end to end by address the listed fields leave no gap.

#include "app/design/design_data_fields.h"

#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lm::design {
namespace {

// Checks the field list of DesignData from two sides. The first test works on memory: it notes
// where each visited field lies, sorts the fields by address and checks that only alignment
// padding separates them. The second reads the declarations out of the header's text and compares
// the names both ways. They complement each other: a small member that fits into padding moves no
// offset, so only its name tells that it is not listed.
struct FieldSpan
{
    std::size_t offset;
    std::size_t size;
    std::size_t align;
    std::string name;
};

TEST(DesignDataFields, TheListCoversEveryByteOfTheRecord)
{
    DesignData d;
    const auto *base = reinterpret_cast<const std::byte *>(&d);
    std::vector<FieldSpan> fields;
    std::set<std::string> names;
    visitDesignDataFields(d, [&](const char *name, const auto &field) {
        using T = std::decay_t<decltype(field)>;
        const auto *at = reinterpret_cast<const std::byte *>(&field);
        fields.push_back({static_cast<std::size_t>(at - base), sizeof(T), alignof(T), name});
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
    });
    // The gap check needs address order, and the visitor may hand out the fields in another.
    std::sort(fields.begin(), fields.end(), [](const FieldSpan &a, const FieldSpan &b) {
        return a.offset < b.offset;
    });
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front().offset, 0u) << "a field before " << fields.front().name;
    std::size_t end = 0;
    for (const FieldSpan &f : fields) {
        // The end of the previous field, rounded up to this field's alignment: with end 5 and
        // align 4, (5 + 3) / 4 * 4 = 8. A larger offset means that something unlisted lies
        // between.
        std::size_t expected = (end + f.align - 1) / f.align * f.align;
        EXPECT_EQ(f.offset, expected) << "a field missing before " << f.name;
        end = f.offset + f.size;
    }
    // The record's size is padded to its own alignment, so an end of 13 with alignment 4 gives 16.
    std::size_t total = (end + alignof(DesignData) - 1) / alignof(DesignData) * alignof(DesignData);
    EXPECT_EQ(total, sizeof(DesignData)) << "a field missing after " << fields.back().name;
}

TEST(DesignDataFields, EveryDeclaredMemberIsListed)
{
    auto header = platform::readFileBytes(std::string(LM_SOURCE_DIR) + "/app/design/design_data.h");
    ASSERT_TRUE(header.ok());
    // The search depends on the header's layout: the brace stands on the line after the struct's
    // name, and the first "};" at the start of a line closes the record.
    std::size_t start = header->find("struct DesignData\n{");
    ASSERT_NE(start, std::string::npos);
    std::size_t stop = header->find("\n};", start);
    std::string body = header->substr(start, stop - start);

    // One member a line: a type, its name, an optional initialiser, ";".
    const std::regex member(R"(^\s+[A-Za-z_][\w:<>, ]*[\s>]([A-Za-z_]\w*)\s*(=[^;]*|\{\})?;)");
    std::set<std::string> declared;
    std::size_t lineStart = 0;
    while (lineStart < body.size()) {
        std::size_t lineEnd = body.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = body.size();
        std::string line = body.substr(lineStart, lineEnd - lineStart);
        // The trailing comment goes first, so that a ";" or "(" in it cannot sway the match. A
        // line with "(" left is then passed over as a function.
        line = line.substr(0, line.find("//"));
        std::smatch m;
        if (line.find('(') == std::string::npos && std::regex_search(line, m, member))
            declared.insert(m[1]);
        lineStart = lineEnd + 1;
    }
    std::set<std::string> listed;
    DesignData d;
    visitDesignDataFields(d, [&](const char *name, const auto &) { listed.insert(name); });
    // A floor under the parse: were the pattern to match hardly anything, the first loop below
    // would have next to nothing to check.
    EXPECT_GT(declared.size(), 200u);
    for (const std::string &name : declared)
        EXPECT_TRUE(listed.count(name)) << "not in the field list: " << name;
    for (const std::string &name : listed)
        EXPECT_TRUE(declared.count(name)) << "listed but not declared: " << name;
}

} // namespace
} // namespace lm::design

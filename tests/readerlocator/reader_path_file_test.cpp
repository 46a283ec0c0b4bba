/*
 * Checks how registry values become the one line that names the reader. expandRegistryValue is
 * tested alone for quotes and %NAME% references; readerPathLine is then tested for which value it
 * picks and for the limits beyond which it answers kReaderNotFoundText. Variables come from maps
 * built by each test, never from the real process.
 */
#include "readerlocator/reader_path_file.h"

#include <gtest/gtest.h>

#include <map>

namespace lm::locator {
namespace {

// The lambda keeps its own copy of the map, so the result outlives the argument. A variable set
// empty stays distinct from an unset one, which gives nullopt.
LocatorEnvironment environmentOf(std::map<std::string, std::string> variables)
{
    LocatorEnvironment env;
    env.variable = [variables](const std::string &name) -> std::optional<std::string> {
        auto it = variables.find(name);
        return it == variables.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    env.programFolder = "/nonexistent/";
    return env;
}

// The result is as if quotes went first and references were read afterwards: %"X"% becomes %X% and
// then x. A name without its closing percent sign is dropped even though X is set.
TEST(ExpandRegistryValue, QuotesAndReferences)
{
    const auto env = environmentOf({{"ProgramFiles", "C:/Program Files"}, {"X", "x"}, {"E", ""}});

    struct Case
    {
        const char *name;
        // A std::string with an explicit length, because a plain literal would already end at the
        // NUL that one case puts in the middle.
        std::string data;
        std::string expected;
    } cases[] = {
        {"plain value unchanged", "/usr/bin/evince", "/usr/bin/evince"},
        {"quotes dropped", "\"/opt/My Reader/reader\"", "/opt/My Reader/reader"},
        {"quoted reference at the start",
         "\"%ProgramFiles%/Reader/reader\"",
         "C:/Program Files/Reader/reader"},
        {"unset variable leaves its part out",
         "%NoSuchVariable%/usr/bin/reader",
         "/usr/bin/reader"},
        {"variable set empty", "/a%E%/b", "/a/b"},
        {"two percent signs yield nothing", "/a%%b", "/ab"},
        {"name open at the end is dropped", "/a/%X", "/a/"},
        {"quote inside a name is dropped too", "%\"X\"%/y", "x/y"},
        {"references back to back", "%X%%X%", "xx"},
        {"data ends at its NUL", std::string("/a\0/b", 5), "/a"},
        {"comma kept", "/opt/a,b/reader", "/opt/a,b/reader"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expandRegistryValue(c.data, env), c.expected);
    }
}

// The default value is the one with an empty name, and it counts only at index 0 to 3.
TEST(ReaderPathLine, DefaultValueAmongTheFirstFour)
{
    const auto env = environmentOf({{"R", "/opt/r"}});
    const std::string notFound(kReaderNotFoundText);
    // Pins the length and leading blank of the text, so an edit to either fails here.
    EXPECT_EQ(notFound.size(), 36u);
    EXPECT_EQ(notFound.front(), ' ');

    struct Case
    {
        const char *name;
        // Order matters, as the position decides. A false third member turns expansion off, so
        // percent signs and quotes stay.
        std::vector<RegistryValue> values;
        std::string expected;
    } cases[] = {
        {"key absent", {}, notFound},
        {"default value first", {{"", "%R%/reader"}}, "/opt/r/reader"},
        {"named values skipped", {{"Path", "/x"}, {"", "\"/y\""}}, "/y"},
        {"default at index 3", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"", "/d"}}, "/d"},
        {"default at index 4 counts as not found",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"", "/e"}},
         notFound},
        {"only named values", {{"Path", "/x"}}, notFound},
        {"a desktop path is taken literally", {{"", "/opt/100%\"/r", false}}, "/opt/100%\"/r"},
        {"expansion to nothing is not a path", {{"", "%Unset%"}}, notFound},
        {"an empty default value is written as it is", {{"a", "1"}, {"", ""}}, ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readerPathLine(c.values, env), c.expected);
    }
}

TEST(ReaderPathLine, OverlongOrSplitValuesAreNotFound)
{
    // A path cut to fit, or broken over two lines, would name some other program.
    const auto env = environmentOf({{"NL", "a\nb"}, {"LONG", std::string(990, 'x')}});
    const std::string notFound(kReaderNotFoundText);
    // 999 characters with the slash, the longest path accepted; one more is refused.
    const std::string p999 = "/" + std::string(998, 'p');
    EXPECT_EQ(readerPathLine({{"", p999}}, env), p999);
    EXPECT_EQ(readerPathLine({{"", p999 + "q"}}, env), notFound);
    EXPECT_EQ(readerPathLine({{"", "/" + std::string(1023, 'p'), false}}, env), notFound);
    // The data is short, but expanded it has 7 + 990 + 7 = 1004 characters: the limit holds for
    // the result too.
    EXPECT_EQ(readerPathLine({{"", "/short/%LONG%/reader"}}, env), notFound);
    EXPECT_EQ(readerPathLine({{"", "/%NL%"}}, env), notFound);
}

TEST(ReaderPathLine, VariableNamesAndValuesUpTo256Characters)
{
    // Name and value both sit exactly at the limit of 256; the variants with one character more
    // are set as well, so only their length can make them fail.
    const std::string name256(256, 'N');
    const std::string value256 = "/" + std::string(255, 'v');
    const auto env = environmentOf(
        {{name256, "/n"}, {name256 + "X", "/n"}, {"V", value256}, {"W", value256 + "w"}});
    const std::string notFound(kReaderNotFoundText);
    EXPECT_EQ(readerPathLine({{"", "%" + name256 + "%/r"}}, env), "/n/r");
    EXPECT_EQ(readerPathLine({{"", "%" + name256 + "X%/r"}}, env), notFound);
    EXPECT_EQ(readerPathLine({{"", "%V%/r"}}, env), value256 + "/r");
    // The whole path would have just 259 characters, so it is the limit on a single value that
    // refuses it.
    EXPECT_EQ(readerPathLine({{"", "%W%/r"}}, env), notFound);
    // An unset name is looked up all the same, and so is held to its limit.
    EXPECT_EQ(readerPathLine({{"", "/a%" + std::string(257, 'u') + "%/r"}}, env), notFound);
    EXPECT_EQ(readerPathLine({{"", "/a%" + std::string(256, 'u') + "%/r"}}, env), "/a/r");
}

} // namespace
} // namespace lm::locator

/*
 * Checks how the program that opens PDF files is read out of a desktop's settings, from single
 * Exec values up to a whole desktop. The first tests hand literal strings to execProgram and
 * splitExecArguments. The parameterised test lays out a case's files and programs in a scratch
 * folder, builds an environment whose variables come from a fixed map, and compares the answer of
 * findMimeHandlerProgram with the program the case expects. The tree must be complete before that
 * call, since the answer depends on what is on disk.
 */
#include "readerlocator/desktop_handler.h"

#include "scratch_tree.h"

#include <gtest/gtest.h>

#include <map>

namespace lm::locator {
namespace {

// A program comes back only when the value holds nothing else but a field code such as %U. An
// argument of the command's own, like --draw, gives nullopt, because a bare path could not carry
// it; so do an open quote, a lone %f and a blank value.
TEST(ExecProgram, ProgramOfAnExecValue)
{
    // Beneath the C++ escapes, two layers are undone in turn. Four backslashes in a value become
    // two by the key file's rules, then one by the rules for quoted arguments; two before a dollar
    // sign become one, which then only escapes the dollar.
    struct Case
    {
        const char *exec;
        // Holds the program as written, with or without a folder: no lookup through PATH happens
        // at this level.
        std::optional<std::string> program;
    } cases[] = {
        {"evince %U", "evince"},
        {"/usr/bin/okular %f", "/usr/bin/okular"},
        {"reader", "reader"},
        {"\"/opt/My Reader/reader\" %f", "/opt/My Reader/reader"},
        {"/opt/My\\sReader/reader", std::nullopt}, // \s gives a blank that splits the argument
        {"\"/opt/My\\sReader/reader\"", "/opt/My Reader/reader"},
        {"\"/opt/a\\\\\\\\b/reader\" %U", "/opt/a\\b/reader"}, // key file \\ then Exec \\ .
        {"\"/opt/\\\\$x/reader\"", "/opt/$x/reader"},
        {"/opt/100%%/reader %u", "/opt/100%/reader"},
        {"libreoffice --draw %U", std::nullopt},
        {"flatpak run org.example.Reader %U", std::nullopt},
        {"\"/opt/unterminated %U", std::nullopt},
        {"%f", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(execProgram(c.exec), c.program);
    }
}

TEST(ExecProgram, QuotedArgumentsKeepTheirBlanks)
{
    // The two blanks before c separate just once, while the quoted empty string still counts as an
    // argument. %U comes back untouched.
    auto args = splitExecArguments("\"a b\"  c \"\" %U");
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, (std::vector<std::string>{"a b", "c", "", "%U"}));
}

// Text of a minimal desktop entry. `extra` lands in the same group after Exec, so each line in it
// has to bring its own newline.
std::string entry(const std::string &exec, const std::string &extra = "")
{
    return "[Desktop Entry]\nType=Application\nName=Reader\nExec=" + exec + "\n" + extra;
}

/// One desktop's settings: files (relative path, content), do-nothing programs, and the program
/// expected to open PDF files ("" for none); "{root}" in a file stands for the tree's folder.
struct HandlerCase
{
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> programs;
    // Relative to the tree's root, like the paths in `programs`.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandlerCase; without it a failure would show the struct as raw bytes.
void PrintTo(const HandlerCase &c, std::ostream *os)
{
    *os << c.name;
}

class MimeHandler : public ::testing::TestWithParam<HandlerCase>
{};

TEST_P(MimeHandler, FollowsTheDesktopsSettings)
{
    const HandlerCase &c = GetParam();
    // The folder is named after the running test, with slashes turned into underscores, so
    // instances such as NoSettings and OtherTypesOnly don't share files.
    testing::ScratchTree tree;
    for (const auto &[path, content] : c.files) {
        std::string text = content;
        // Replaces the first placeholder only. The root already ends in a slash, so "{root}My
        // Apps" needs none between.
        if (auto at = text.find("{root}"); at != std::string::npos)
            text.replace(at, 6, tree.root());
        tree.write(path, text);
    }
    for (const auto &p : c.programs)
        tree.program(p);
    // Gives PATH an existing folder even in cases that put no program there.
    tree.folder("bin");
    const std::string r = tree.root();
    // The relative entry between share1 and share2 must not keep share2 from being searched. With
    // "Unity:GNOME", gnome-mimeapps.list is reached through the second name, in lower case.
    const std::map<std::string, std::string> vars = {
        {"HOME", r + "home"},
        {"XDG_CONFIG_HOME", r + "config"},
        {"XDG_CONFIG_DIRS", r + "etc"},
        {"XDG_DATA_HOME", r + "data"},
        {"XDG_DATA_DIRS", r + "share1:relative/share:" + r + "share2"},
        {"PATH", r + "bin"},
        {"XDG_CURRENT_DESKTOP", "Unity:GNOME"}};
    LocatorEnvironment env;
    // Holds its own copy of the map; a name not listed reads as unset.
    env.variable = [vars](const std::string &name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    auto program = findMimeHandlerProgram(env, "application/pdf");
    // The message dereferences `program` only when the check fails, which is when it has a value.
    // In the other branch "(none)" turns a missing program into a readable mismatch.
    if (c.expected.empty())
        EXPECT_FALSE(program) << *program;
    else
        EXPECT_EQ(program.value_or("(none)"), r + c.expected);
}

// Stops after the equals sign so that a case can append its entry ids. Several are separated by
// semicolons and tried in order; a closing semicolon is optional.
const std::string pdfDefault = "[Default Applications]\napplication/pdf=";

// Many cases install a second program as a decoy, so a wrong order of precedence names that one
// instead. In HiddenOrUninstallableEntriesPassedOver, h is hidden, the TryExec of t is missing and
// the program of x isn't installed, which leaves b and thus bin/reader-b. Without a default, an
// added association wins over an entry's own MimeType, and a removal cancels that type unless it
// stands in the desktop-specific list. The closing lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    MimeHandler,
    ::testing::Values(
        HandlerCase{"NoSettings", {}, {}, ""},
        HandlerCase{"DefaultFoundThroughPath",
                    {{"config/mimeapps.list", pdfDefault + "a.desktop;\n"},
                     {"share1/applications/a.desktop", entry("reader-a %U")}},
                    {"bin/reader-a"},
                    "bin/reader-a"},
        HandlerCase{"UserDefaultBeatsDistributionDefault",
                    {{"share2/applications/mimeapps.list", pdfDefault + "b.desktop\n"},
                     {"config/mimeapps.list",
                      "[Default Applications]\ntext/plain=b.desktop\n"
                      "application/pdf=a.desktop\n"},
                     {"share1/applications/a.desktop", entry("reader-a %U")},
                     {"share1/applications/b.desktop", entry("reader-b %U")}},
                    {"bin/reader-a", "bin/reader-b"},
                    "bin/reader-a"},
        HandlerCase{"DefaultNotInstalledGivesTheNextInTheList",
                    {{"etc/mimeapps.list", pdfDefault + "gone.desktop;b.desktop;\n"},
                     {"share2/applications/b.desktop", entry("reader-b")}},
                    {"bin/reader-b"},
                    "bin/reader-b"},
        HandlerCase{"DesktopSpecificListFirst",
                    {{"config/mimeapps.list", pdfDefault + "a.desktop\n"},
                     {"config/gnome-mimeapps.list", pdfDefault + "b.desktop\n"},
                     {"share1/applications/a.desktop", entry("reader-a")},
                     {"share1/applications/b.desktop", entry("reader-b")}},
                    {"bin/reader-a", "bin/reader-b"},
                    "bin/reader-b"},
        HandlerCase{
            "HiddenOrUninstallableEntriesPassedOver",
            {{"config/mimeapps.list", pdfDefault + "h.desktop;t.desktop;x.desktop;b.desktop\n"},
             {"share1/applications/h.desktop", entry("reader-a", "Hidden=true\n")},
             {"share1/applications/t.desktop", entry("reader-a", "TryExec=missing\n")},
             {"share1/applications/x.desktop", entry("not-installed %f")},
             {"share1/applications/b.desktop", entry("reader-b")}},
            {"bin/reader-a", "bin/reader-b"},
            "bin/reader-b"},
        HandlerCase{"OwnArgumentsCannotBeNamedByAPath",
                    {{"config/mimeapps.list", pdfDefault + "f.desktop;b.desktop\n"},
                     {"share1/applications/f.desktop", entry("reader-a --new-window %U")},
                     {"share1/applications/b.desktop", entry("reader-b %U")}},
                    {"bin/reader-a", "bin/reader-b"},
                    "bin/reader-b"},
        HandlerCase{"AbsoluteExecWithBlanksAndComma",
                    {{"config/mimeapps.list", pdfDefault + "a.desktop\n"},
                     {"share1/applications/a.desktop", entry("\"{root}My Apps/a,b reader\" %F")}},
                    {"My Apps/a,b reader"},
                    "My Apps/a,b reader"},
        HandlerCase{"EntryInASubfolderHasAPrefixedId",
                    {{"config/mimeapps.list", pdfDefault + "kde-reader.desktop\n"},
                     {"share2/applications/kde/reader.desktop", entry("reader-a")}},
                    {"bin/reader-a"},
                    "bin/reader-a"},
        HandlerCase{"UserEntryShadowsSystemEntry",
                    {{"config/mimeapps.list", pdfDefault + "a.desktop\n"},
                     {"data/applications/a.desktop", entry("reader-b")},
                     {"share1/applications/a.desktop", entry("reader-a")}},
                    {"bin/reader-a", "bin/reader-b"},
                    "bin/reader-b"},
        HandlerCase{
            "AddedAssociationWithoutDefault",
            {{"config/mimeapps.list", "[Added Associations]\napplication/pdf=b.desktop;\n"},
             {"share1/applications/a.desktop", entry("reader-a", "MimeType=application/pdf;\n")},
             {"share1/applications/b.desktop", entry("reader-b")}},
            {"bin/reader-a", "bin/reader-b"},
            "bin/reader-b"},
        HandlerCase{
            "RemovedAssociationHidesTheEntrysOwnType",
            {{"config/mimeapps.list", "[Removed Associations]\napplication/pdf=a.desktop;\n"},
             {"share1/applications/a.desktop",
              entry("reader-a", "MimeType=image/png;application/pdf;\n")},
             {"share1/applications/c.desktop", entry("reader-b", "MimeType=application/pdf\n")}},
            {"bin/reader-a", "bin/reader-b"},
            "bin/reader-b"},
        HandlerCase{
            "RemovalInDesktopSpecificListIgnored",
            {{"config/gnome-mimeapps.list", "[Removed Associations]\napplication/pdf=a.desktop;\n"},
             {"share1/applications/a.desktop", entry("reader-a", "MimeType=application/pdf;\n")}},
            {"bin/reader-a"},
            "bin/reader-a"},
        HandlerCase{"OtherTypesOnly",
                    {{"config/mimeapps.list", "[Default Applications]\nimage/png=a.desktop\n"},
                     {"share1/applications/a.desktop", entry("reader-a", "MimeType=image/png;\n")}},
                    {"bin/reader-a"},
                    ""}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace lm::locator

// The installed pictures: every name the main window and its dialogs can ask for is a file under
// data/pictures that QtSvg reads, draws something in its box and fills the box's shape, and the
// build copies each one unchanged into the program folder, where the program looks for it.

#include "app/design/gui/pictures.h"

#include "app/design/main_window_tables.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

const std::string kSourceContent = std::string(LM_SOURCE_DIR) + "/data/";
const std::string kProgramContent = std::string(LM_BIN_DIR) + "/";

constexpr std::array<Int16, 8> kProfileCodes{6, 7, 8, 10, 12, 14, 15, 19};

/// One picture and the box the windows draw it in (pixels, as in the window code).
struct Picture
{
    std::string name;
    QSize box;
};

std::vector<Picture> everyPicture()
{
    std::vector<Picture> list;
    for (Int16 code : kProfileCodes) {
        list.push_back({profilePictureName(code), QSize(40, 32)});        // icbProfil icon size
        list.push_back({sketchPictureName(true, code), QSize(300, 300)}); // Picture1
        list.push_back({sketchPictureName(false, code), QSize(300, 300)});
        list.push_back({supportPictureName(0, code), QSize(150, 100)}); // Picture5
        list.push_back({supportPictureName(1, code), QSize(150, 100)});
    }
    // Nr_znaku runs through 0..2 (CycleSignConvention) into Picture4(5).
    for (Int16 n = 0; n < 3; ++n)
        list.push_back({signPictureName(n), QSize(96, 96)});
    for (int item = 1; item <= 3; ++item)
        list.push_back({flangeSchemePictureName(item), QSize(120, 36)}); // icbSchemat icons
    list.push_back({"Picture6", QSize(150, 56)});
    list.push_back({"Picture2", QSize(150, 56)});
    list.push_back({"Picture8", QSize(360, 200)});
    list.push_back({"LME_mi", QSize(640, 400)});
    for (const char *button :
         {"cmdExit", "cmdAkcept", "Command1", "cmdOblicz", "cmdWroc", "cmdZapisz"})
        list.push_back({button, QSize(64, 40)});
    list.push_back({"cmdWspolmi", QSize(40, 30)});
    // The member checks' windows: the Table 6.6 sketches (Picture2 of the LTB dialogs), the
    // sections of LM_SkrB (Picture9), the support sketches, the load characters of LM_MzRHS and
    // the button faces.
    for (int n = 1; n <= 8; ++n) {
        list.push_back({"imlRmwz1_" + std::to_string(n), QSize(121, 73)});
        list.push_back({"imlRmwz2_" + std::to_string(n), QSize(121, 73)});
    }
    for (int n = 1; n <= 2; ++n)
        list.push_back({"imlRmwz0_" + std::to_string(n), QSize(121, 73)});
    for (int n = 1; n <= 6; ++n)
        list.push_back({"ilsMe_" + std::to_string(n), QSize(117, 142)});
    list.push_back({"LME_Podpar0", QSize(240, 160)});
    list.push_back({"LME_Podpar", QSize(320, 160)});
    list.push_back({"Picture2Mz", QSize(225, 84)});
    for (const char *button : {"cmdWrocText", "cmdDalej", "cmdkc", "cmdKoniec", "cmdPomin"})
        list.push_back({button, QSize(64, 40)});
    return list;
}

class PicturesTest : public ::testing::TestWithParam<Picture>
{
protected:
    static void SetUpTestSuite()
    {
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "pictures_tests";
            static char *argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
};

// The file is there and is an SVG document QtSvg accepts.
TEST_P(PicturesTest, IsInstalledAndReads)
{
    const Picture &p = GetParam();
    const std::string path = picturePath(kSourceContent, p.name);
    ASSERT_TRUE(platform::fileExists(path)) << path;
    QSvgRenderer renderer(QString::fromStdString(path));
    EXPECT_TRUE(renderer.isValid()) << path;
    EXPECT_FALSE(renderer.defaultSize().isEmpty()) << path;
}

// Drawn at its box the picture is not blank: a drawing whose elements QtSvg cannot show
// (a pattern, a marker, an unknown element) would leave an empty box without any error.
TEST_P(PicturesTest, DrawsSomethingInItsBox)
{
    const Picture &p = GetParam();
    const QPixmap pixmap = loadPicture(kSourceContent, p.name, p.box);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), p.box);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 128 && c.lightness() < 160)
                ++dark;
        }
    // A few dozen pixels of ink is the least any picture here carries (the check mark).
    EXPECT_GT(dark, 30) << p.name;
}

// loadPicture keeps the drawing's proportions, so a drawing of another shape than its box is
// shown smaller, with empty bands; its symbols then become too small to read.
TEST_P(PicturesTest, FillsItsBox)
{
    const Picture &p = GetParam();
    QSvgRenderer renderer(QString::fromStdString(picturePath(kSourceContent, p.name)));
    ASSERT_TRUE(renderer.isValid());
    QSizeF drawn = renderer.viewBoxF().size();
    drawn.scale(QSizeF(p.box), Qt::KeepAspectRatio);
    // 80 %: a sketch may leave a band of a fifth; beyond that the picture visibly shrinks.
    EXPECT_GE(drawn.width(), 0.8 * p.box.width()) << p.name;
    EXPECT_GE(drawn.height(), 0.8 * p.box.height()) << p.name;
}

// The program reads the pictures from its own folder; the build must copy them there whole.
TEST_P(PicturesTest, IsCopiedIntoTheProgramFolder)
{
    const Picture &p = GetParam();
    const auto source = platform::readFileBytes(picturePath(kSourceContent, p.name));
    const auto installed = platform::readFileBytes(picturePath(kProgramContent, p.name));
    ASSERT_TRUE(source.ok());
    ASSERT_TRUE(installed.ok()) << picturePath(kProgramContent, p.name);
    EXPECT_TRUE(source.value() == installed.value()) << p.name;
}

INSTANTIATE_TEST_SUITE_P(EveryName,
                         PicturesTest,
                         ::testing::ValuesIn(everyPicture()),
                         [](const ::testing::TestParamInfo<Picture> &row) {
                             return row.param.name;
                         });

// Each file under data/pictures is one the windows ask for: a picture numbered wrongly (a
// support sketch by profile code instead of code - 4) would sit unused while its box stays empty.
TEST(PicturesFolder, HoldsOnlyPicturesTheWindowsName)
{
    std::set<std::string> named;
    for (const Picture &p : everyPicture())
        named.insert(p.name + ".svg");
    const QDir folder(QString::fromStdString(kSourceContent + "pictures"));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files)
        EXPECT_TRUE(named.count(file.toStdString()) == 1) << file.toStdString();
}

// The texts of an SVG document, one per <text> element with its <tspan> parts joined ("r" with
// the subscript "1" gives "r1").
std::set<std::string> textsOf(const std::string &path)
{
    const auto bytes = platform::readFileBytes(path);
    std::set<std::string> texts;
    if (!bytes.ok())
        return texts;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes.value()));
    int depth = 0;
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("text")) {
            depth = 1;
            current.clear();
        } else if (depth > 0 && xml.isCharacters()) {
            current += xml.text();
        } else if (depth > 0 && xml.isEndElement() && xml.name() == QStringLiteral("text")) {
            depth = 0;
            texts.insert(current.trimmed().toStdString());
        }
    }
    return texts;
}

// The symbol a caption ends with: "Półka górna b1 " gives "b1".
std::string captionSymbol(const char *caption)
{
    std::istringstream words(caption);
    std::string word, last;
    while (words >> word)
        last = word;
    return last;
}

// The symbols next to the boxes the section tab shows for a profile: the height, the dimension
// rows, the lip, the lip angle, the thickness and the radius, and with individual radii r1..rn.
std::set<std::string> symbolsOfTheInputs(Int16 code, bool oneRadius)
{
    const ProfileInputs &in = profileInputs(code);
    std::set<std::string> symbols{"h", "t", "r"};
    for (int i = 0; i < in.rows; ++i)
        symbols.insert(captionSymbol(in.captions[static_cast<std::size_t>(i)]));
    if (in.hasEdgeStiffener)
        symbols.insert(captionSymbol(in.lipCaption));
    if (in.hasLipAngle == kTrue)
        symbols.insert("α");
    if (!oneRadius)
        for (int i = 1; i <= in.bendRadiusCount; ++i)
            symbols.insert("r" + std::to_string(i));
    return symbols;
}

// A sketch names exactly the dimensions the user types for that profile: a missing symbol
// leaves a box unexplained, a stray one (E on a channel, r2 with one radius) misleads.
TEST(ProfileSketches, NameExactlyTheSymbolsOfTheInputBoxes)
{
    for (Int16 code : kProfileCodes)
        for (bool oneRadius : {true, false}) {
            const std::string name = sketchPictureName(oneRadius, code);
            SCOPED_TRACE(name);
            const std::set<std::string> expected = symbolsOfTheInputs(code, oneRadius);
            const std::set<std::string> drawn = textsOf(picturePath(kSourceContent, name));
            for (const std::string &symbol : expected)
                EXPECT_EQ(drawn.count(symbol), 1u) << "missing " << symbol;
            for (const std::string &text : drawn)
                EXPECT_EQ(expected.count(text), 1u) << "not an input of this profile: " << text;
        }
}

} // namespace
} // namespace lm::design::test

/*
 * Drives the section window without a user and checks what it shows, what it tells a screen
 * reader, how it can be left and what its OK writes. A test runs RunGrossSection on a fixture
 * profile, builds SectionWindow from the data and the result, then sends key events or clicks the
 * button and looks at the window, the folder and the recorded messages. The callback given to the
 * window counts how often the section is handed over. The last two tests draw the sketch directly
 * and load the window after a run that stops.
 */
#include "app/section/ui/section_window.h"

#include "app/design/number_format.h"
#include "app/section/gui/section_sketch.h"
#include "section_fixtures.h"
#include "tests/accessible_names.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lm::section {
namespace {

// The first call creates the one application object, later calls return it.
QApplication &App()
{
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static;
    // name is an array because argv needs writable characters.
    static int argc = 1;
    static char name[] = "section_ui_tests";
    static char *argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects outlive the test program's statics.
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Emptied before each use, so files and folders from an earlier case cannot affect the next; the
// loops below rely on this when they reuse one name.
std::string Folder(const char *name)
{
    const std::string f = std::string(LM_TEST_OUTPUT_DIR) + "/section_window_" + name + "/";
    std::filesystem::remove_all(f);
    std::filesystem::create_directories(f);
    return f;
}

// A label that is not found gives a text no check expects, so the test fails with a readable value
// and not on a null pointer.
QString LabelText(const QWidget &w, const char *name)
{
    auto *label = w.findChild<QLabel *>(QString::fromUtf8(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

class SectionWindowTest : public ::testing::Test
{
protected:
    // Qt allows no widget before the application object exists, so it is made before any test body
    // runs.
    void SetUp() override { App(); }

    design::ScopedDecimalSeparator separator{'.'};
};

TEST_F(SectionWindowTest, ShowsTheValuesAndSavesTheSketchOnOk)
{
    const std::string folder = Folder("ok");
    auto dd = testing::MakeSection({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    design::RecordingMessageBoxes messages;
    const GrossSectionResult result = RunGrossSection(*dd, messages, folder);
    ASSERT_TRUE(result.completed);
    int enabled = 0;
    // The window is declared after the data, folder and messages it is given and so is destroyed
    // before them; keep that order.
    SectionWindow window(*dd, result, folder, messages, [&] { ++enabled; });
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("LM2"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Właściwości przekroju"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // No frame of the window manager, which might add a close box anyway: a title bar of its own.
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    ASSERT_NE(window.findChild<QLabel *>(QStringLiteral("titleBar")), nullptr);
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("titleBar"))->text(), window.windowTitle());
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("lblJxy"))->text().left(20),
              QStringLiteral("Moment dewiacji Iyz "));

    // By hand: the straight mid-lines are 190 + 2 * 60 + 2 * 15 = 340 mm, the four bends of radius
    // 4 add 25.13 mm, and 365.13 * 2 = 730.3 mm2, shown as 7.30 cm2.
    const QString area = LabelText(window, "lblA");
    EXPECT_TRUE(area.startsWith(QStringLiteral("Pole przekroju A ="))) << area.toStdString();
    EXPECT_TRUE(area.endsWith(QStringLiteral("7.30 cm2"))) << area.toStdString();
    // Iy = 443.43 cm4, the shear centre 49.73 mm behind the centroid, Iw = 3756 cm6.
    const QString iy = LabelText(window, "lblJx");
    EXPECT_TRUE(iy.startsWith(QStringLiteral("Moment bezwładności Iy ="))
                && iy.contains(QStringLiteral(" 443.4")) && iy.endsWith(QStringLiteral(" cm4")))
        << iy.toStdString();
    // Sign and digits are checked apart, so the spacing between them does not matter.
    const QString ys = LabelText(window, "lblxssp");
    EXPECT_TRUE(ys.contains(QStringLiteral("-")) && ys.endsWith(QStringLiteral("49.73 mm")))
        << ys.toStdString();
    // The thousands are set off by a space, and the last digit of 3 756 is left open to rounding.
    const QString iw = LabelText(window, "lblIw");
    EXPECT_TRUE(iw.contains(QStringLiteral("3 75")) && iw.endsWith(QStringLiteral(" cm6")))
        << iw.toStdString();
    EXPECT_TRUE(LabelText(window, "Label2(1)").startsWith(QStringLiteral("ymax = ")));
    EXPECT_TRUE(LabelText(window, "lblfya")
                    .startsWith(QStringLiteral("Średnia granica plastyczności fya = ")));

    // Esc leaves the window open.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A plain QDialog answers both Esc and close() by rejecting itself and hiding, so the window
    // has to refuse each of them. sendEvent delivers at once, which is why the result can be
    // checked on the next line.
    QApplication::sendEvent(&window, &esc);
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_TRUE(window.isVisible());
    // The refused attempts must not hand the section over either.
    EXPECT_EQ(enabled, 0);

    auto *ok = window.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    // click() runs the connected code before it returns, so the checks below need no event loop.
    ok->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(window.result(), QDialog::Accepted);

    const QString bmp = QString::fromStdString(folder + "LMrysrob.bmp");
    QImage saved(bmp, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), window.sketch().size());
    QFile file(bmp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The 54 bytes are the 14 of the BMP file header and the 40 of the info header. Byte 14 starts
    // the info header's size, byte 28 the bits per pixel and byte 30 the compression, each stored
    // low byte first.
    const QByteArray head = file.read(54);
    EXPECT_EQ(head.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(head[14]), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(static_cast<unsigned char>(head[28]), 24u);
    EXPECT_EQ(static_cast<unsigned char>(head[30]), 0u) << "uncompressed";
    EXPECT_EQ(saved.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(std::filesystem::exists(folder + "Opis.lmx"));
    EXPECT_TRUE(std::filesystem::exists(folder + "Geom.lmx"));
    EXPECT_TRUE(messages.shown.empty());
}

// The units' powers, printed on the line, are told a reader as powers, the printed texts as
// they are; a text with no power is told as printed.
TEST_F(SectionWindowTest, TheUnitsPowersAreHeardAsPowers)
{
    const std::string folder = Folder("powers");
    auto dd = testing::MakeSection({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    design::RecordingMessageBoxes messages;
    const GrossSectionResult result = RunGrossSection(*dd, messages, folder);
    ASSERT_TRUE(result.completed);
    SectionWindow window(*dd, result, folder, messages, [] {});
    window.show();

    const struct
    {
        const char *label;
        const char *printed;
        const char *heard;
    } cases[] = {
        {"lblA", " cm2", " cm²"},
        {"lblJx", " cm4", " cm⁴"},
        {"lblJxy", " cm4", " cm⁴"},
        {"lblIw", " cm6", " cm⁶"},
        {"lblIs", " cm4", " cm⁴"},
        {"lblfya", " N/mm2", " N/mm²"},
        {"lblxssp", " mm", " mm"},
        {"Label2(0)", " mm", " mm"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        auto *label = window.findChild<QLabel *>(QString::fromUtf8(c.label));
        ASSERT_NE(label, nullptr);
        const QString printed = label->text();
        EXPECT_TRUE(printed.endsWith(QString::fromUtf8(c.printed))) << printed.toStdString();
        const QString heard = test::spokenName(label);
        // Only the unit is swapped, and the whole text is compared, so the rest must be spoken as
        // printed: a text ending in "7.30 cm2" is expected to end in "7.30 cm²". The length is
        // taken from the QString, in its own characters and not in UTF-8 bytes.
        const QString expected = printed.left(printed.size() - QString::fromUtf8(c.printed).size())
                                 + QString::fromUtf8(c.heard);
        EXPECT_EQ(heard, expected);
    }
}

// An OK whose files cannot all be written says so in the window's own message: the files that
// failed, each with its path and why, once; the others are written and the section is handed
// over all the same.
TEST_F(SectionWindowTest, AnOkThatCannotWriteItsFilesNamesEachThatFailedWithItsCause)
{
    const struct
    {
        const char *what;
        std::vector<const char *> folders; ///< the files a folder stands in place of
        // The @ marks where the folder's path goes, as it is known only when the test runs.
        std::vector<std::string> lines;    ///< after the program folder's path
    } cases[] = {
        {"the sketch alone",
         {"LMrysrob.bmp"},
         {"Nie można zapisać szkicu przekroju @LMrysrob.bmp (w miejscu pliku jest folder)"}},
        {"a description file alone",
         {"Geom.lmx"},
         {"Nie można zapisać pliku opisu przekroju @Geom.lmx (w miejscu pliku jest folder)"}},
        {"a description file and the sketch",
         {"Opis.lmx", "LMrysrob.bmp"},
         {"Nie można zapisać pliku opisu przekroju @Opis.lmx (w miejscu pliku jest folder)",
          "Nie można zapisać szkicu przekroju @LMrysrob.bmp (w miejscu pliku jest folder)"}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = Folder("unsaved");
        // None of these names is a trace file of the run, so RunGrossSection still completes
        // without a message and the single one expected below comes from the OK.
        for (const char *name : c.folders)
            ASSERT_TRUE(std::filesystem::create_directory(folder + name));
        auto dd = testing::MakeSection({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
        design::RecordingMessageBoxes messages;
        const GrossSectionResult result = RunGrossSection(*dd, messages, folder);
        ASSERT_TRUE(result.completed);
        int enabled = 0;
        SectionWindow window(*dd, result, folder, messages, [&] { ++enabled; });
        window.show();
        window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        EXPECT_EQ(enabled, 1);
        EXPECT_FALSE(window.isVisible());

        std::string expected;
        // Taken by value because the @ is replaced in it. Each line must contain one, or replace
        // would throw.
        for (std::string line : c.lines) {
            line.replace(line.find('@'), 1, folder);
            expected += (expected.empty() ? "" : "\r\n") + line;
        }
        // Ended as the other such messages are.
        expected += ".";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "UWAGA:");
        EXPECT_EQ(messages.shown[0].icon, design::MessageIcon::Critical);
        EXPECT_EQ(messages.shown[0].text, expected);
        for (const char *name : {"Opis.lmx", "Geom.lmx", "LMrysrob.bmp"}) {
            // The names are compared as std::string, since == on two char pointers would compare
            // addresses.
            const bool failed = std::find_if(c.folders.begin(),
                                             c.folders.end(),
                                             [&](const char *f) { return std::string(f) == name; })
                                != c.folders.end();
            EXPECT_EQ(std::filesystem::is_regular_file(folder + name), !failed) << name;
        }
    }
}

// Enter presses the window's OK, its one way out, which hands the section over.
TEST_F(SectionWindowTest, EnterPressesOk)
{
    const std::string folder = Folder("enter");
    auto dd = testing::MakeSection({.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
    design::RecordingMessageBoxes messages;
    const GrossSectionResult result = RunGrossSection(*dd, messages, folder);
    ASSERT_TRUE(result.completed);
    int enabled = 0;
    SectionWindow window(*dd, result, folder, messages, [&] { ++enabled; });
    window.show();
    // Its one control, the OK, is spoken by name.
    lm::test::expectNoSharedSpokenNames(window);
    // Sent to the window and not to the button, so Enter has to work through the window itself.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(enabled, 1);
}

TEST_F(SectionWindowTest, SketchShowsWallsAndTheShearCentreForEveryProfile)
{
    // Fields left out keep the defaults of Dims, so a case names just what its profile needs
    // changed.
    const testing::Dims cases[] = {
        {.code = 6},
        {.code = 7, .c = 15, .D = 25},
        {.code = 8, .D = 50, .E = 50, .F = 22},
        {.code = 10, .b = 70, .c = 20, .D = 60, .alphaDeg = 30},
        {.code = 12, .h = 150, .b = 100, .t = 4, .r = 4},
        {.code = 14},
        {.code = 15, .c = 15, .D = 25},
        {.code = 19, .D = 50, .E = 50, .F = 22},
    };
    for (const auto &d : cases) {
        SCOPED_TRACE(d.code);
        auto dd = testing::MakeSection(d);
        design::RecordingMessageBoxes messages;
        // The run comes before the drawing: DrawSectionSketch gets nothing but the section data
        // the run has worked on.
        RunGrossSection(*dd, messages, Folder("sketch"));
        const QImage image = DrawSectionSketch(*dd);
        ASSERT_EQ(image.size(), QSize(kSketchSize, kSketchSize));
        int grey = 0, red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Colours must match exactly, so a blended edge pixel counts for neither. The low
                // limits below show that walls and mark are drawn, not that their shape or place
                // is right.
                grey += c == QColor(192, 192, 192);
                red += c == QColor(255, 0, 0);
            }
        EXPECT_GT(grey, 100) << "walls drawn";
        EXPECT_GT(red, 5) << "shear centre marked";
    }
}

// These are the dimensions with which the trace tests expect the run to end uncompleted. Loading
// must then give back no window, leave the callback uncalled and have ShowSectionWindow at kFalse.
TEST_F(SectionWindowTest, LoadShowsNoWindowAfterTheZedStop)
{
    auto dd = testing::MakeSection({.code = 10, .h = 100, .b = 120, .c = 40, .D = 120, .t = 3});
    design::RecordingMessageBoxes messages;
    int enabled = 0;
    EXPECT_FALSE(LoadSectionWindow(*dd, messages, Folder("zstop"), [&] { ++enabled; }));
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(dd->ShowSectionWindow, design::kFalse);
}

} // namespace
} // namespace lm::section

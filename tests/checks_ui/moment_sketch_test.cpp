// DrawMomentSketch: the scheme's moment sketch as the LTB dialog draws it, from the layout the
// dialog's core gives (tested with the core), and the axis alone for a diagram without moment.

#include "app/checks/ui/moment_sketch.h"

#include "checks_ui_fixture.h"

#include <cmath>

namespace lm::checks::test {
namespace {

constexpr int W = 180, H = 105;

int darkPixelsOnRow(const QImage &image, int y)
{
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)).lightness() < 60)
            ++dark;
    return dark;
}

class MomentSketchDrawing : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        d.Dlugosc = 4500;
    }

    QImage draw(int type, int character, float M1, float M2, float Ms)
    {
        d.MomentYDiagram[1][1] = static_cast<design::Int16>(type);
        d.LoadCharacterMy[0] = static_cast<design::Int16>(character);
        d.MomentYEnd1[1] = M1;
        d.MomentYEnd2[1] = M2;
        d.MomentYSpan[1] = Ms;
        QImage image = momentSketchBackground(W, H);
        DrawMomentSketch(image, d, 1, QFont());
        return image;
    }
};

TEST_F(MomentSketchDrawing, BaselineWhereTheDiagramPutsIt)
{
    // type B, distributed, M1 = 20, M2 = -10, Ms = 5: the baseline at 0.61 H rounded down
    const QImage image = draw(1, 1, 20, -10, 5);
    const int y0 = static_cast<int>(std::floor(0.61 * H));
    EXPECT_GT(darkPixelsOnRow(image, y0), 0.85 * W);
    // the left ordinate rises 0.56 H above it at 4 % of the width
    const int x = static_cast<int>(0.04 * W);
    int ink = 0;
    for (int y = static_cast<int>(y0 - 0.5 * H); y < y0; ++y)
        if (QColor(image.pixel(x, y)).lightness() < 60)
            ++ink;
    EXPECT_GT(ink, 0.4 * H);
}

TEST_F(MomentSketchDrawing, NoMomentDrawsTheAxisAlone)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const QImage image = draw(type, 1, 0, 0, 0);
        const int axis = static_cast<int>(std::floor(0.4 * H));
        EXPECT_GT(darkPixelsOnRow(image, axis), 0.85 * W);
        // nothing else in the diagram's band above the length text
        int other = 0;
        for (int y = 0; y < static_cast<int>(0.75 * H); ++y)
            if (std::abs(y - axis) > 1)
                other += darkPixelsOnRow(image, y);
        EXPECT_EQ(other, 0);
    }
}

TEST_F(MomentSketchDrawing, TypeADrawsNoDiagram)
{
    const QImage image = draw(0, 0, 5, 3, 0);
    int ink = 0;
    for (int y = 0; y < static_cast<int>(0.75 * H); ++y)
        ink += darkPixelsOnRow(image, y);
    EXPECT_EQ(ink, 0);
}

} // namespace
} // namespace lm::checks::test

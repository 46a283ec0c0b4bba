/*
 * Draws the gross section into an image and writes the files of the section window's OK. The
 * drawing first settles the extent in the design data, fits a window in section units to it, and
 * then UserCoordinates turns section points into pixels. Scale bar, axes, walls and shear centre
 * go on in that order, so later ones cover earlier ones. WallStrokes breaks the wall model into
 * straight strokes once, and both wall passes reuse them. ConfirmSection collects the files that
 * failed, and unsavedSectionText turns such a list into one message.
 */
#include "app/section/gui/section_sketch.h"

#include "app/design/drawing_window.h"
#include "app/design/gui/picture_file.h"
#include "app/design/profile_codes.h"
#include "app/section/chord_walk.h"
#include "app/section/gross_section.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lm::section {

namespace {

using design::DesignData;

// Colours of the 16-colour palette the drawing uses.
const QColor kAxisColour(0, 128, 128);
const QColor kWallFill(192, 192, 192);
const QColor kWallLine(0, 0, 128);
const QColor kShearCentreColour(255, 0, 0);

class UserCoordinates
{
public:
    UserCoordinates(const design::DrawingWindow &w, int width, int height)
        : m_w(w)
        , m_width(width)
        , m_height(height)
    {}

    QPointF map(double y, double z) const
    {
        const double sx = m_width / static_cast<double>(m_w.right - m_w.left);
        const double sz = m_height / static_cast<double>(m_w.top - m_w.bottom);
        // Pixel rows grow downwards while z grows upwards, so z is measured from the top edge. In
        // a window from -100 to 100 drawn 167 pixels wide, y = 0 lands at 100 * 0.835 = 83.5.
        return {(y - static_cast<double>(m_w.left)) * sx, (static_cast<double>(m_w.top) - z) * sz};
    }

    double length(double d) const
    {
        // Takes the horizontal scale alone, so a circle gets the same radius in pixels both ways.
        return d * m_width / static_cast<double>(m_w.right - m_w.left);
    }

private:
    design::DrawingWindow m_w;
    int m_width, m_height;
};

// The walls as the drawing walks them: a bend in Int(|sweep| / 0.4488) + 1 chords.
std::vector<std::pair<QPointF, QPointF>> WallStrokes(const DesignData &dd)
{
    std::vector<std::pair<QPointF, QPointF>> strokes;
    const auto &g = dd.ElementGeometry;
    for (int e = 1; e <= dd.ElementCount; ++e) {
        if (!IsBend(dd, e)) {
            strokes.push_back({{g[e][1], g[e][2]}, {g[e][3], g[e][4]}});
            continue;
        }
        const double theta = g[e][1], sweep = g[e][2], r = g[e][5];
        // The added 1 keeps n at least 1, so a zero sweep does not divide by zero below. A quarter
        // turn gives 1.5708 / 0.4488 = 3.5, hence 4 chords of 0.3927 rad each.
        const int n = static_cast<int>(std::floor(std::fabs(sweep) / 0.4488)) + 1;
        const double d = sweep / n;
        // A bend's row is read for angles and radius, not for a start point, so the bend continues
        // from the end of the element before it, which must be a straight one.
        QPointF p(g[e - 1][3], g[e - 1][4]);
        for (int j = 1; j <= n; ++j) {
            // A chord runs parallel to the tangent at the middle of its arc: the first of four in
            // a left quarter turn points at theta + 0.196. The sign of d sets the turning
            // direction, while the length uses |d| to stay positive.
            const double dir = theta + (2 * j - 1) * d / 2;
            const double len = 2 * r * std::sin(std::fabs(d) / 2);
            const QPointF q(p.x() + len * std::cos(dir), p.y() + len * std::sin(dir));
            strokes.push_back({p, q});
            p = q;
        }
    }
    return strokes;
}

// The result stays in the design data. A second call with the same section changes nothing more,
// since the pair's values follow from its dimensions and min and max keep what they already took
// in.
void ExtendExtent(DesignData &dd)
{
    if (dd.ProfileCount == 2) {
        dd.ExtentMaxY = dd.FlangeWidth;
        dd.ExtentMinY = -dd.FlangeWidth;
        dd.ExtentMinZ = -dd.SectionHeight / 2;
        dd.ExtentMaxZ = dd.SectionHeight / 2;
        return;
    }
    dd.ExtentMinY = std::min(dd.ExtentMinY, dd.ShearCentreY);
    dd.ExtentMaxY = std::max(dd.ExtentMaxY, dd.ShearCentreY);
    dd.ExtentMinZ = std::min(dd.ExtentMinZ, dd.ShearCentreZ);
    dd.ExtentMaxZ = std::max(dd.ExtentMaxZ, dd.ShearCentreZ);
}

} // namespace

QImage DrawSectionSketch(design::DesignData &dd, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    ExtendExtent(dd);
    const auto window = design::FitDrawingWindow(
        dd, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
    if (!window)
        return image;
    const UserCoordinates uc(*window, width, height);
    const double dZ = window->verticalExtent;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);

    // Scale bar.
    const double step = dZ > 1000 ? 1000 : dZ > 100 ? 100 : 50;
    // Uses the same thresholds as step, and the two must change together. An extent of 250 gets a
    // 100 mm bar; exactly 100 still gets 50, as the comparison is strict.
    const QString stepText = dZ > 1000  ? QStringLiteral("1000")
                             : dZ > 100 ? QStringLiteral("100")
                                        : QStringLiteral("50");
    const double x0 = 0.95 * static_cast<double>(window->left);
    const double z0 = 0.94 * static_cast<double>(window->bottom);
    const double dot = uc.length(0.01 * dZ);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawEllipse(uc.map(x0, z0), dot, dot);
    p.drawEllipse(uc.map(x0 + step, z0), dot, dot);
    p.drawLine(uc.map(x0, z0), uc.map(x0 + step, z0));
    const QPointF labelTopLeft = uc.map(x0, z0 + 0.1 * dZ);
    p.drawText(QRectF(labelTopLeft, QSizeF(width, height)),
               Qt::AlignLeft | Qt::AlignTop,
               stepText + QStringLiteral(" mm"));
    p.setBrush(Qt::NoBrush);

    // Centroidal axes, and the principal axes of the Z profile.
    QPen axisPen(kAxisColour, 1, Qt::DashDotLine);
    p.setPen(axisPen);
    const double maxY = dd.ExtentMaxY, minY = dd.ExtentMinY;
    const double maxZ = dd.ExtentMaxZ, minZ = dd.ExtentMinZ;
    const QPointF origin = uc.map(0, 0);
    p.drawLine(origin, uc.map(std::floor(1.05 * maxY), 0));
    // floor moves a negative end outwards but a positive one inwards: 1.08 * -51 = -55.08 becomes
    // -56, while 1.05 * 51 = 53.55 becomes 53.
    p.drawLine(origin, uc.map(std::floor(1.08 * minY), 0));
    p.drawLine(origin, uc.map(0, std::floor(1.05 * maxZ)));
    p.drawLine(origin, uc.map(0, std::floor(1.07 * minZ)));
    const QFontMetricsF fm(font);
    auto text = [&](double y, double z, const QString &s) {
        // The point is the text's top left corner, as a picture box prints.
        p.drawText(uc.map(y, z) + QPointF(0, fm.ascent()), s);
    };
    text(1.1 * maxY, 0.2 * maxZ, QStringLiteral("y"));
    text(0.1 * maxY, 1.15 * maxZ, QStringLiteral("z"));
    if (design::isZ(dd)) {
        const double a = dd.PrincipalAxisAngle;
        // Each principal axis is drawn from the origin to one side only, and both lengths follow
        // maxY, whatever the height of the section.
        for (double angle : {a, a + std::numbers::pi / 2}) {
            p.drawLine(origin,
                       uc.map(std::floor(1.1 * maxY * std::cos(angle)),
                              std::floor(1.1 * maxY * std::sin(angle))));
        }
        text(1.15 * maxY * std::cos(a), 1.15 * maxY * std::sin(a), QStringLiteral("y'"));
        text(1.15 * maxY * std::cos(a + std::numbers::pi / 2),
             1.15 * maxY * std::sin(a + std::numbers::pi / 2),
             QStringLiteral("z'"));
    }

    // Walls: a wide light-grey stroke under a thin dotted blue one; a pair also mirrored.
    const auto strokes = WallStrokes(dd);
    const bool pair = dd.ProfileCount == 2;
    auto drawStrokes = [&](const QPen &pen) {
        p.setPen(pen);
        for (const auto &[a, b] : strokes) {
            p.drawLine(uc.map(a.x(), a.y()), uc.map(b.x(), b.y()));
            if (pair)
                p.drawLine(uc.map(-a.x(), a.y()), uc.map(-b.x(), b.y()));
        }
    };
    // Pen widths are in pixels and do not follow the wall thickness. Each stroke is drawn on its
    // own, so the round caps fill the notches where neighbours meet at an angle.
    drawStrokes(QPen(kWallFill, 4, Qt::SolidLine, Qt::RoundCap));
    drawStrokes(QPen(kWallLine, 1, Qt::DotLine));

    // Shear centre.
    p.setPen(QPen(kShearCentreColour, 1));
    p.setBrush(Qt::NoBrush);
    const double ring = uc.length(0.02 * dZ);
    p.drawEllipse(uc.map(dd.ShearCentreY, dd.ShearCentreZ), ring, ring);
    text(static_cast<double>(dd.ShearCentreY) + 0.05 * dZ, dd.ShearCentreZ, QStringLiteral("SSP"));
    return image;
}

std::vector<UnsavedSectionFile>
ConfirmSection(const design::DesignData &dd, const QImage &sketch, const std::string &programFolder)
{
    std::vector<UnsavedSectionFile> unsaved;
    for (design::TraceFiles::Unwritten &u : WriteSectionOkTraces(dd, programFolder))
        unsaved.push_back({std::move(u.path), std::move(u.cause), false});
    // No separator is added here, so programFolder must already end in one.
    const std::string bitmap = programFolder + "LMrysrob.bmp";
    if (const platform::Status saved = design::SavePictureBmp(sketch, bitmap); !saved)
        unsaved.push_back({bitmap, saved.cause(), true});
    return unsaved;
}

// Entries are joined by line breaks, with one full stop after the last. An empty list gives the
// full stop alone, so call it only when something failed.
std::string unsavedSectionText(const std::vector<UnsavedSectionFile> &unsaved)
{
    std::string text;
    for (const UnsavedSectionFile &u : unsaved)
        text += std::string(text.empty() ? "" : "\r\n")
                + (u.sketch ? "Nie można zapisać szkicu przekroju "
                            : "Nie można zapisać pliku opisu przekroju ")
                + u.path + " (" + u.cause + ")";
    return text + ".";
}

} // namespace lm::section

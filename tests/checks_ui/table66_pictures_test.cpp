// The installed Table 6.6 sketches (EN 1993-1-1 Table 6.6) read as an engineer reads them: the
// sign of the diagram at each end and in the span, where the peak lies, the sign marks and the
// kc label, taken from the SVG files themselves.

#include "app/design/gui/pictures.h"
#include "checks_ui_fixture.h"
#include "platform/atomic_file.h"

#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <set>

namespace lm::checks::test {
namespace {

/// The diagram of a sketch: its outline's points (the first and the last on the axis) and its
/// texts.
struct Sketch
{
    std::vector<QPointF> outline;
    std::multiset<std::string> texts;
};

Sketch readSketch(const std::string &name)
{
    Sketch s;
    const auto bytes = platform::readFileBytes(design::picturePath(kContent, name));
    EXPECT_TRUE(bytes.ok()) << name;
    if (!bytes.ok())
        return s;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes.value()));
    QString text;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"path"_qs
            && xml.attributes().value(u"fill"_qs) == u"#ffd6d6"_qs) {
            static const QRegularExpression point(u"[ML]([-0-9.]+),([-0-9.]+)"_qs);
            auto it = point.globalMatch(xml.attributes().value(u"d"_qs).toString());
            while (it.hasNext()) {
                const auto m = it.next();
                s.outline.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            }
        } else if (xml.isStartElement() && xml.name() == u"text"_qs) {
            inText = true;
            text.clear();
        } else if (inText && xml.isCharacters()) {
            text += xml.text();
        } else if (inText && xml.isEndElement() && xml.name() == u"text"_qs) {
            inText = false;
            s.texts.insert(text.trimmed().toStdString());
        }
    }
    return s;
}

/// +1 above the axis (a positive moment), -1 below, 0 on it.
int signAt(double y, double axis)
{
    return std::fabs(y - axis) < 0.5 ? 0 : (y < axis ? 1 : -1);
}

struct Expected
{
    const char *name;
    int left, span, right; ///< sign at the left end, in the span's peak, at the right end
    const char *kc;
    double peakFrom, peakTo; ///< where along the span (0..1) the span's peak lies
};

TEST(Table66Pictures, DiagramsHaveTheShapeAndSignOfTheirBeams)
{
    const Expected table[] = {
        {"imlRmwz1_1", 0, -1, 0, "= 0.94", 0.45, 0.55},
        {"imlRmwz1_2", 0, 1, 0, "= 0.94", 0.45, 0.55},
        {"imlRmwz1_3", -1, 1, -1, "= 0.90", 0.45, 0.55},
        {"imlRmwz1_4", 1, -1, 1, "= 0.90", 0.45, 0.55},
        // propped cantilever: the span's peak at 5/8 of the span from the fixed end (the flat
        // top of a drawn parabola spreads it by a few per cent)
        {"imlRmwz1_5", -1, 1, 0, "= 0.91", 0.58, 0.67},
        {"imlRmwz1_6", 1, -1, 0, "= 0.91", 0.58, 0.67},
        {"imlRmwz1_7", 0, 1, -1, "= 0.91", 0.33, 0.42},
        {"imlRmwz1_8", 0, -1, 1, "= 0.91", 0.33, 0.42},
        {"imlRmwz2_1", 0, -1, 0, "= 0.86", 0.49, 0.51},
        {"imlRmwz2_2", 0, 1, 0, "= 0.86", 0.49, 0.51},
        {"imlRmwz2_3", -1, 1, -1, "= 0.77", 0.49, 0.51},
        {"imlRmwz2_4", 1, -1, 1, "= 0.77", 0.49, 0.51},
        // the peak nearer the end without moment
        {"imlRmwz2_5", -1, 1, 0, "= 0.82", 0.55, 0.95},
        {"imlRmwz2_6", 1, -1, 0, "= 0.82", 0.55, 0.95},
        {"imlRmwz2_7", 0, 1, -1, "= 0.82", 0.05, 0.45},
        {"imlRmwz2_8", 0, -1, 1, "= 0.82", 0.05, 0.45},
        {"imlRmwz0_1", 1, 1, 1, "= 1.00", 0, 1},
        {"imlRmwz0_2", -1, -1, -1, "= 1.00", 0, 1},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.name);
        const Sketch s = readSketch(e.name);
        ASSERT_GE(s.outline.size(), 4u);
        const double axis = s.outline.front().y();
        const QPointF &left = s.outline[1];
        const QPointF &right = s.outline[s.outline.size() - 2];
        EXPECT_EQ(signAt(left.y(), axis), e.left);
        EXPECT_EQ(signAt(right.y(), axis), e.right);
        // the span's peak: the point farthest from the axis with the span's sign, off the ends
        double best = -1, at = 0;
        for (std::size_t i = 2; i + 2 < s.outline.size(); ++i) {
            const double v = (axis - s.outline[i].y()) * e.span;
            if (v > best) {
                best = v;
                at = (s.outline[i].x() - left.x()) / (right.x() - left.x());
            }
        }
        EXPECT_GT(best, 0.5);
        if (e.peakTo - e.peakFrom < 1) {
            EXPECT_GE(at, e.peakFrom);
            EXPECT_LE(at, e.peakTo);
        }
        EXPECT_EQ(s.texts.count(e.kc), 1u);
        EXPECT_EQ(s.texts.count("k c") + s.texts.count("kc"), 1u);
        // a sign mark for the span, and one for every end with a moment
        const std::size_t plus = s.texts.count("+"), minus = s.texts.count("−");
        EXPECT_GE(e.span > 0 ? plus : minus, 1u);
        const int ends = (e.left != 0 && e.left != e.span) + (e.right != 0 && e.right != e.span);
        EXPECT_EQ(e.span > 0 ? minus : plus, static_cast<std::size_t>(ends));
    }
}

// A sheet of every picture the member checks' windows show, for a person to look at.
TEST(Table66Pictures, SheetForAPersonToLookAt)
{
    ensureApplication();
    std::vector<std::string> names;
    for (int list : {1, 2})
        for (int n = 1; n <= 8; ++n)
            names.push_back("imlRmwz" + std::to_string(list) + "_" + std::to_string(n));
    names.push_back("imlRmwz0_1");
    names.push_back("imlRmwz0_2");
    for (int n = 1; n <= 6; ++n)
        names.push_back("ilsMe_" + std::to_string(n));
    for (const char *n : {"LME_Podpar0",
                          "LME_Podpar",
                          "Picture2Mz",
                          "cmdWrocText",
                          "cmdDalej",
                          "cmdkc",
                          "cmdKoniec",
                          "cmdPomin"})
        names.push_back(n);
    const int cell = 250, columns = 6;
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cell,
                  y = static_cast<int>(i / columns) * cell;
        const QPixmap picture =
            design::loadPicture(kContent, names[i], QSize(cell - 10, cell - 30));
        EXPECT_FALSE(picture.isNull()) << names[i];
        painter.drawPixmap(x + 5, y + 5, picture);
        painter.drawText(x + 5, y + cell - 8, QString::fromStdString(names[i]));
        painter.drawRect(x, y, cell - 1, cell - 1);
    }
    painter.end();
    QDir().mkpath(QStringLiteral(LM_TEST_OUTPUT_DIR "/checks_ui"));
    EXPECT_TRUE(sheet.save(QStringLiteral(LM_TEST_OUTPUT_DIR "/checks_ui/installed_pictures.png")));
}

} // namespace
} // namespace lm::checks::test

#include "emf_player.h"

#include "printengine/emf/emf_reader.h"
#include "printengine/emf/emf_text_decoder.h"
#include "printengine/emf/font_metrics.h"
#include "printengine/little_endian.h"
#include "printengine/page_geometry.h"

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace lm::print {

namespace {

constexpr std::uint32_t kStockObject = 0x80000000u;
constexpr std::uint32_t kPenNull = 5; // PS_NULL
// A stretched picture larger than this is not drawn: no page of ours holds one.
constexpr std::int64_t kMaxDibPixels = 64LL * 1024 * 1024;

// The reference device and frame a page can have. The drawing's scale comes from the header, and
// a header far from any page (a device kilometres wide, text thousands of times wider than tall)
// makes the glyph loader crash or the painter work for minutes: such a picture is refused, as one
// too large is. Our own pictures carry 210 x 297 mm at 600 units per inch.
// A side of 1 mm to 5 m: every paper from a label to a plotter's roll.
constexpr double kMinDeviceMm = 1;
constexpr double kMaxDeviceMm = 5000;
// 1 to 1000 units per mm: from a coarse screen (25 per inch) beyond any printer (25 400 per inch).
constexpr double kMinUnitsPerMm = 1;
constexpr double kMaxUnitsPerMm = 1000;
// A printer's two resolutions differ at most some threefold (240 x 72 per inch); four holds them.
constexpr double kMaxResolutionRatio = 4;
// The preview is one strip down all the report's pages, so its frame runs far below the device:
// 100 m, some 300 pages, is more than the pixel bound ever lets be drawn.
constexpr double kMaxFrameMm = 100000;

// Qt's glyph cache fails on glyphs stretched far (it reads a null glyph when the loader gives up on
// one some 20 times wider than tall), at limits that are its own and not known here. The report's
// pages stretch no glyph beyond these bounds, in pixels: text within them goes through the cache,
// text beyond is drawn as its outline, which takes any proportions.
constexpr double kMinCachedStretch = 0.25;
constexpr double kMaxCachedStretch = 4;
// The length of the pieces an underline or strike-out of text drawn as outlines is filled in, in
// pixels, and the most pieces a bar is cut into: a bar longer than that many pieces lies mostly
// outside any picture, and its pieces are longer.
constexpr double kBarPiecePixels = 256;
constexpr double kMaxBarPieces = 4096;

/// How many times wider than tall, relative to its face, a font `xScale` times as wide as its
/// face comes out through `toPixels`: a device with unequal resolutions stretches the glyphs too,
/// along the text's own direction when it is turned.
double pixelStretch(double xScale, const QTransform &toPixels)
{
    const double across = std::hypot(toPixels.m11(), toPixels.m12());
    const double down = std::hypot(toPixels.m21(), toPixels.m22());
    return across > 0 && down > 0 ? xScale * across / down : xScale;
}

bool withinPage(const EmfHeader &h, const QRectF &frameUnits)
{
    auto between = [](double v, double low, double high) {
        return v >= low && v <= high;
    };
    const double mmX = h.deviceMm.cx, mmY = h.deviceMm.cy;
    if (!between(mmX, kMinDeviceMm, kMaxDeviceMm) || !between(mmY, kMinDeviceMm, kMaxDeviceMm))
        return false;
    const double perMmX = h.deviceSize.cx / mmX, perMmY = h.deviceSize.cy / mmY;
    if (!between(perMmX, kMinUnitsPerMm, kMaxUnitsPerMm)
        || !between(perMmY, kMinUnitsPerMm, kMaxUnitsPerMm))
        return false;
    if (std::max(perMmX, perMmY) > kMaxResolutionRatio * std::min(perMmX, perMmY))
        return false;
    for (double x : {frameUnits.left(), frameUnits.right()})
        if (!between(x / perMmX, -kMaxFrameMm, kMaxFrameMm))
            return false;
    for (double y : {frameUnits.top(), frameUnits.bottom()})
        if (!between(y / perMmY, -kMaxFrameMm, kMaxFrameMm))
            return false;
    return true;
}

struct PenObject
{
    QColor colour;
    int width = 1;
    bool null = false;
};

QColor colourAt(const EmfRecord &r, std::size_t offset)
{
    auto red = r.u8(offset), green = r.u8(offset + 1), blue = r.u8(offset + 2);
    if (!red || !green || !blue)
        return Qt::black;
    return QColor(*red, *green, *blue);
}

class Player
{
public:
    explicit Player(QPainter &painter)
        : m_painter(painter)
    {
        m_pen.colour = Qt::black;
    }

    void play(const EmfRecord &r)
    {
        // A line starts where the current position stood before its record moves it.
        const Point from = m_text.position();
        const std::optional<EmfPlacedText> placed = m_text.read(r);
        switch (r.type()) {
        case kEmrCreatePen:
            createPen(r);
            break;
        case kEmrExtCreateFontIndirectW:
            // The font the decoder keeps takes the number from a pen made on it before.
            if (auto ih = r.u32(8); ih && m_text.holdsFont(*ih))
                m_pens.erase(*ih);
            break;
        case kEmrSelectObject:
            if (auto ih = r.u32(8))
                select(*ih);
            break;
        case kEmrDeleteObject:
            if (auto ih = r.u32(8))
                m_pens.erase(*ih);
            break;
        case kEmrSetTextColor:
            if (r.size() >= 12)
                m_textColour = colourAt(r, 8);
            break;
        case kEmrLineTo:
            if (auto p = r.point(8)) {
                applyPen();
                m_painter.drawLine(QPointF(from.x, from.y), QPointF(p->x, p->y));
            }
            break;
        case kEmrPolyline:
        case kEmrPolyline16:
            polyline(r, r.type() == kEmrPolyline16);
            break;
        case kEmrEllipse:
        case kEmrRectangle:
            shape(r);
            break;
        case kEmrExtTextOutW:
            if (placed)
                drawText(*placed);
            break;
        case kEmrStretchDibits:
            stretchDibits(r);
            break;
        default:
            // The header, EOF, map and background modes, and kinds we never write; the text
            // alignment and a move are the decoder's alone.
            break;
        }
    }

private:
    void createPen(const EmfRecord &r)
    {
        auto ih = r.u32(8), style = r.u32(12);
        auto width = r.i32(16);
        if (!ih || !style || !width || r.size() < 28)
            return;
        PenObject pen;
        pen.colour = colourAt(r, 24);
        pen.width = std::max(*width, 1);
        pen.null = (*style & 0x0F) == kPenNull;
        m_pens[*ih] = pen;
    }

    void select(std::uint32_t ih)
    {
        if (ih & kStockObject) {
            switch (ih & ~kStockObject) {
            case 0: // WHITE_BRUSH
                m_brush = QBrush(Qt::white);
                break;
            case 1: // LTGRAY_BRUSH
                m_brush = QBrush(QColor(192, 192, 192));
                break;
            case 2: // GRAY_BRUSH
                m_brush = QBrush(QColor(128, 128, 128));
                break;
            case 3: // DKGRAY_BRUSH
                m_brush = QBrush(QColor(64, 64, 64));
                break;
            case 4: // BLACK_BRUSH
                m_brush = QBrush(Qt::black);
                break;
            case 5: // NULL_BRUSH
                m_brush = Qt::NoBrush;
                break;
            case 6: // WHITE_PEN
                m_pen = PenObject{Qt::white, 1, false};
                break;
            case 7: // BLACK_PEN
                m_pen = PenObject{Qt::black, 1, false};
                break;
            case 8: // NULL_PEN
                m_pen = PenObject{Qt::black, 1, true};
                break;
            default:
                break;
            }
            return;
        }
        // A font of the number is the decoder's to select.
        if (auto it = m_pens.find(ih); it != m_pens.end())
            m_pen = it->second;
    }

    void applyPen()
    {
        if (m_pen.null) {
            m_painter.setPen(Qt::NoPen);
            return;
        }
        QPen pen(m_pen.colour, m_pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // As a GDI playback does, a pen never gets thinner than one pixel of the target: a
        // reduced preview still shows its hairlines.
        const QTransform &t = m_painter.worldTransform();
        const double scale = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
        if (m_pen.width * scale < 1.0) {
            pen.setWidth(1);
            pen.setCosmetic(true);
        }
        m_painter.setPen(pen);
    }

    void polyline(const EmfRecord &r, bool shortPoints)
    {
        auto count = r.u32(24);
        if (!count)
            return;
        std::size_t pointSize = shortPoints ? 4 : 8;
        if (*count > (r.size() - std::min<std::size_t>(r.size(), 28)) / pointSize)
            return; // more points than the record holds
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(*count));
        for (std::uint32_t i = 0; i < *count; ++i) {
            std::size_t at = 28 + pointSize * i;
            if (shortPoints)
                polygon << QPointF(*r.i16(at), *r.i16(at + 2));
            else
                polygon << QPointF(*r.i32(at), *r.i32(at + 4));
        }
        applyPen();
        m_painter.drawPolyline(polygon);
    }

    void shape(const EmfRecord &r)
    {
        auto box = r.rect(8);
        if (!box)
            return;
        // Corners, not a size: right - left of a crafted box does not fit an int.
        const QRectF rect(QPointF(box->left, box->top), QPointF(box->right, box->bottom));
        applyPen();
        m_painter.setBrush(m_brush);
        if (r.type() == kEmrEllipse)
            m_painter.drawEllipse(rect);
        else
            m_painter.drawRect(rect);
    }

    void drawText(const EmfPlacedText &t)
    {
        const EmfFontObject &object = m_text.font();
        const ResolvedFont &f = object.resolved;
        const QString text = QStringView(t.text).toString();
        QFont font(QString::fromStdString(f.face.family));
        // The em of a height of INT_MIN is one beyond an int.
        font.setPixelSize(static_cast<int>(std::lround(
            std::clamp(f.emSize, 1.0, static_cast<double>(std::numeric_limits<int>::max())))));
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(object.request.underline);
        font.setStrikeOut(object.request.strikeOut);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);

        m_painter.save();
        m_painter.translate(t.origin.x, t.origin.y);
        // Negated as a real: the field may hold INT_MIN.
        m_painter.rotate(-(object.request.escapement / 10.0));
        const double stretch = pixelStretch(f.xScale, m_painter.worldTransform());
        const bool cached = stretch >= kMinCachedStretch && stretch <= kMaxCachedStretch;
        if (cached) {
            font.setStretch(static_cast<int>(std::lround(f.xScale * 100)));
            m_painter.setFont(font);
            m_painter.setPen(m_textColour);
        }
        double x = t.start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            if (cached)
                m_painter.drawText(QPointF(x, t.baseline), text.mid(i, n));
            else
                fillOutline(font, f.xScale, QPointF(x, t.baseline), text.mid(i, n));
            for (qsizetype k = 0; k < n; ++k)
                x += t.advances[static_cast<std::size_t>(i + k)];
            i += n - 1;
        }
        m_painter.restore();
    }

    /// One glyph of `font`, stretched `xScale` times across, its base line's start at `at`: the
    /// outline of the face's glyph scaled, then filled, and its underline and strike-out. The
    /// glyph is filled by the winding rule, as the glyph cache fills it, and the bars apart from
    /// it: in one path, where a bar crosses a stroke of the letter neither would be filled.
    void fillOutline(const QFont &font, double xScale, QPointF at, const QString &glyph)
    {
        QFont face = font;
        face.setUnderline(false);
        face.setStrikeOut(false);
        QPainterPath outline;
        outline.addText(0, 0, face, glyph);
        const QTransform toPlace =
            QTransform::fromScale(xScale, 1) * QTransform::fromTranslate(at.x(), at.y());
        QPainterPath placed = toPlace.map(outline);
        placed.setFillRule(Qt::WindingFill);
        m_painter.fillPath(placed, m_textColour);
        if (!font.underline() && !font.strikeOut())
            return;
        // The bars where Qt draws them for text in the font, across the glyph's advance: the
        // underline centred half a unit below its position taken up to a whole unit, within the
        // descent; the strike-out centred a third of the ascent above the base line.
        const QFontMetricsF metrics(face);
        const double advance = metrics.horizontalAdvance(glyph);
        const double thickness = metrics.lineWidth();
        QPainterPath bars;
        bars.setFillRule(Qt::WindingFill);
        if (font.underline()) {
            double middle = std::ceil(metrics.underlinePos()) + 0.5;
            if (metrics.underlinePos() <= metrics.descent())
                middle = std::min(middle, metrics.descent() - 0.5);
            addBar(bars, toPlace, QRectF(0, middle - thickness / 2, advance, thickness));
        }
        if (font.strikeOut())
            addBar(bars,
                   toPlace,
                   QRectF(0, -metrics.strikeOutPos() - thickness / 2, advance, thickness));
        m_painter.fillPath(bars, m_textColour);
    }

    /// Adds `bar`, placed by `toPlace`, to `bars` in pieces of at most kBarPiecePixels along it.
    /// Qt's antialiased fill of a polygon costs as the area of its box: a bar 8000 pixels long
    /// turned 33 degrees takes some 70 ms filled whole and 2 ms in pieces. Filled
    /// in one path by the winding rule, the pieces leave no seam.
    void addBar(QPainterPath &bars, const QTransform &toPlace, const QRectF &bar) const
    {
        const QRectF placed = toPlace.mapRect(bar);
        const QTransform &toPixels = m_painter.worldTransform();
        const double pixelsLong = placed.width() * std::hypot(toPixels.m11(), toPixels.m12());
        const double pieces = pixelsLong > kBarPiecePixels
                                  ? std::min(std::ceil(pixelsLong / kBarPiecePixels), kMaxBarPieces)
                                  : 1;
        const double step = placed.width() / pieces;
        for (int i = 0; i < static_cast<int>(pieces); ++i)
            bars.addRect(QRectF(placed.left() + i * step, placed.top(), step, placed.height()));
    }

    void stretchDibits(const EmfRecord &r)
    {
        auto dest = r.point(24), src = r.point(32), srcSize = r.point(40);
        auto offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
        auto destSize = r.point(72);
        if (!dest || !src || !srcSize || !offBmi || !cbBmi || !offBits || !cbBits || !destSize)
            return;
        auto bmi = r.bytes(*offBmi, *cbBmi);
        auto bits = r.bytes(*offBits, *cbBits);
        if (!bmi || !bits || bmi->size() < 40)
            return;
        std::int64_t w = static_cast<std::int32_t>(le32(bmi->data() + 4));
        std::int64_t h = static_cast<std::int32_t>(le32(bmi->data() + 8));
        if (w <= 0 || h == 0 || w * std::llabs(h) > kMaxDibPixels)
            return;
        // A BMP file around the record's DIB, so Qt's checked reader decodes it.
        QByteArray file;
        const std::uint32_t headerSize = 14;
        const std::uint32_t total =
            headerSize + static_cast<std::uint32_t>(bmi->size() + bits->size());
        const std::uint32_t pixelOffset = headerSize + static_cast<std::uint32_t>(bmi->size());
        file.append('B');
        file.append('M');
        for (std::uint32_t v : {total, 0u, pixelOffset})
            for (int b = 0; b < 4; ++b)
                file.append(static_cast<char>((v >> (8 * b)) & 0xFF));
        file.append(reinterpret_cast<const char *>(bmi->data()),
                    static_cast<qsizetype>(bmi->size()));
        file.append(reinterpret_cast<const char *>(bits->data()),
                    static_cast<qsizetype>(bits->size()));
        QImage image;
        if (!image.loadFromData(file, "BMP"))
            return;
        QRectF target(dest->x, dest->y, destSize->x, destSize->y);
        QRectF source(src->x, src->y, srcSize->x, srcSize->y);
        m_painter.drawImage(target, image, source);
    }

    QPainter &m_painter;
    EmfTextDecoder m_text;
    std::map<std::uint32_t, PenObject> m_pens;
    PenObject m_pen;
    QBrush m_brush{Qt::white};
    QColor m_textColour{Qt::black};
};

} // namespace

namespace {

void playDocument(QPainter &painter, const EmfDocument &doc)
{
    painter.save();
    Player player(painter);
    for (const EmfRecord &record : doc.records())
        player.play(record);
    painter.restore();
}

QRectF frameInDeviceUnits(const EmfHeader &h)
{
    if (h.deviceMm.cx > 0 && h.deviceMm.cy > 0 && h.frame.right > h.frame.left
        && h.frame.bottom > h.frame.top) {
        double ux = h.deviceSize.cx / (100.0 * h.deviceMm.cx);
        double uy = h.deviceSize.cy / (100.0 * h.deviceMm.cy);
        return QRectF(QPointF(h.frame.left * ux, h.frame.top * uy),
                      QPointF(h.frame.right * ux, h.frame.bottom * uy));
    }
    return QRectF(QPointF(h.bounds.left, h.bounds.top), QPointF(h.bounds.right, h.bounds.bottom));
}

/// The picture's scale from the reference device's millimetres, its origin at the frame's
/// top-left corner. The header names a reference device.
QTransform imageTransform(const EmfHeader &h, const QRectF &frame, double pixelsPerMm)
{
    QTransform t;
    t.scale(pixelsPerMm * h.deviceMm.cx / h.deviceSize.cx,
            pixelsPerMm * h.deviceMm.cy / h.deviceSize.cy);
    t.translate(-frame.left(), -frame.top());
    return t;
}

} // namespace

platform::Status playEmf(QPainter &painter, std::string_view emfBytes)
{
    platform::Result<EmfDocument> doc = EmfDocument::parse(emfBytes);
    if (!doc)
        return platform::Status::failure(doc.error());
    playDocument(painter, *doc);
    return {};
}

QRectF emfFrameInDeviceUnits(std::string_view emfBytes)
{
    platform::Result<EmfDocument> doc = EmfDocument::parse(emfBytes);
    if (!doc)
        return {};
    return frameInDeviceUnits(doc->header());
}

platform::Result<QImage> renderEmfToImage(std::string_view emfBytes, double pixelsPerMm)
{
    using R = platform::Result<QImage>;
    // Parsed once for the frame and the drawing: its record list costs a few bytes a byte.
    platform::Result<EmfDocument> doc = EmfDocument::parse(emfBytes);
    if (!doc)
        return R::failure(doc.error());
    const EmfHeader &h = doc->header();
    if (h.deviceSize.cx <= 0 || h.deviceMm.cx <= 0 || h.deviceSize.cy <= 0 || h.deviceMm.cy <= 0)
        return R::failure("metaplik nie podaje urządzenia odniesienia");
    const QRectF frame = frameInDeviceUnits(h);
    if (!withinPage(h, frame))
        return R::failure(
            "nagłówek metapliku podaje wymiary urządzenia lub ramki, jakich nie może mieć żadna "
            "strona");
    const QTransform toImage = imageTransform(h, frame, pixelsPerMm);
    // Sized as reals: a frame of any 32-bit corners is judged before it becomes pixels.
    const double pixelsWide = std::max(1.0, std::ceil(frame.width() * toImage.m11()));
    const double pixelsHigh = std::max(1.0, std::ceil(frame.height() * toImage.m22()));
    if (!(pixelsWide * pixelsHigh <= static_cast<double>(kMaxDibPixels)))
        return R::failure("rysunek byłby zbyt duży");
    const int width = static_cast<int>(pixelsWide);
    const int height = static_cast<int>(pixelsHigh);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setWorldTransform(toImage);
    playDocument(painter, *doc);
    painter.end();
    return image;
}

QTransform emfToImageTransform(std::string_view emfBytes, double pixelsPerMm)
{
    platform::Result<EmfDocument> doc = EmfDocument::parse(emfBytes);
    if (!doc)
        return {};
    const EmfHeader &h = doc->header();
    if (h.deviceSize.cx <= 0 || h.deviceMm.cx <= 0 || h.deviceSize.cy <= 0 || h.deviceMm.cy <= 0)
        return {};
    return imageTransform(h, frameInDeviceUnits(h), pixelsPerMm);
}

} // namespace lm::print

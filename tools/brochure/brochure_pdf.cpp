// Build-time tool: typesets the brochure's HTML source into the PDF the program installs.
// Usage: lm_brochure_pdf <source.html> <output.pdf>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "lm_brochure_pdf: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The tool draws no window; it must also run where no display exists, as in CI.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return fail(QStringLiteral("usage: lm_brochure_pdf <source.html> <output.pdf>"));
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + sourcePath);
    const QString html = QString::fromUtf8(source.readAll());

    // Written whole: a failed run leaves the previous brochure, never half a file.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + outputPath);
    {
        QPdfWriter writer(&output);
        writer.setTitle(QStringLiteral("Lamina — broszura programu"));
        writer.setCreator(QStringLiteral("Lamina"));
        writer.setResolution(300);
        // The document lays its pages out with margins of its own (2 cm, page number below).
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));

        QTextDocument document;
        // Liberation Sans carries every Polish letter and is installed with the program's fonts.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(10.5);
        document.setDefaultFont(font);
        document.setDefaultStyleSheet(
            QStringLiteral("h1 { font-size: 22pt; } h2 { font-size: 14pt; margin-top: 12px; } "
                           "h3 { font-size: 11.5pt; } th { background-color: #e8e8e8; }"));
        document.setHtml(html);
        document.print(&writer);
    }
    if (!output.commit())
        return fail(QStringLiteral("cannot finish ") + outputPath);
    return 0;
}

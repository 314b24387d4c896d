// Build tool: renders the program's line icons from SVG into PNG files, one
// per button state, so the resources need no image editor.
// Usage: lotqr_icon_renderer MANIFEST OUTPUT_DIR
// Each manifest line: <svg file> <png name> <#colour> <size>; the colour
// replaces "currentColor" in the SVG, the size is "N" (N x N pixels) or
// "WxH". A drawing keeps its aspect ratio, centred in the picture.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

// "N" or "WxH", each above 0.
static bool parseSize(const QString& text, int* width, int* height)
{
    const QStringList dims = text.split(QLatin1Char('x'));
    if (dims.size() > 2)
        return false;
    bool widthOk = false;
    bool heightOk = false;
    *width = dims.value(0).toInt(&widthOk);
    *height = dims.size() == 2 ? dims.value(1).toInt(&heightOk) : *width;
    if (dims.size() == 1)
        heightOk = widthOk;
    return widthOk && heightOk && *width > 0 && *height > 0;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MANIFEST OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QTextStream lines(&manifest);
    int lineNo = 0;
    while (!lines.atEnd()) {
        ++lineNo;
        const QStringList f = lines.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        QFile svg(f.value(0));
        int width = 0;
        int height = 0;
        if (f.size() != 4 || !parseSize(f.value(3), &width, &height) || !svg.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s:%d: bad entry or unreadable SVG\n", argv[1], lineNo);
            return 1;
        }
        QByteArray text = svg.readAll();
        text.replace("currentColor", f.value(2).toLatin1());
        QSvgRenderer renderer(text);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s:%d: invalid SVG %s\n", argv[1], lineNo, qPrintable(f.value(0)));
            return 1;
        }
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString out = outDir + QLatin1Char('/') + f.value(1);
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}

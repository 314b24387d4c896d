#include "device/ImageSource.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

#include <OxaLog.h>

#include "ZevToolsImages.h"

namespace camsim {

std::vector<uint8_t> encodeJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void padJpeg(std::vector<uint8_t>& jpeg, size_t size)
{
    constexpr size_t kMarker = 2, kSegmentHeader = 4, kMaxSegment = kMarker + 0xFFFF;
    if (jpeg.size() < kMarker || jpeg.size() >= size)
        return;
    std::vector<uint8_t> padding;
    size_t missing = std::max(size - jpeg.size(), kSegmentHeader);
    padding.reserve(missing);
    while (missing > 0) {
        size_t segment = std::min(missing, kMaxSegment);
        if (missing - segment > 0 && missing - segment < kSegmentHeader)
            segment -= kSegmentHeader; // leave enough for one more header
        const size_t length = segment - kMarker; // the length field counts itself
        padding.insert(padding.end(), {0xFF, 0xFE, uint8_t(length >> 8), uint8_t(length)});
        padding.insert(padding.end(), segment - kSegmentHeader, 0);
        missing -= segment;
    }
    jpeg.insert(jpeg.begin() + kMarker, padding.begin(), padding.end());
}

QImage ImageSource::drawPart(int index, bool colour, int* objects, QSize size)
{
    const int w = kDrawnSize.width(), h = kDrawnSize.height();
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour ? QColor(40, 60, 90) : QColor(30, 30, 30));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(size.width()) / w, double(size.height()) / h);
    // The part: a plate with straight edges, slightly turned per image.
    p.save();
    p.translate(w / 2, h / 2);
    p.rotate(-6 + 3 * (index % 5));
    p.setPen(Qt::NoPen);
    p.setBrush(colour ? QColor(200, 170, 60) : QColor(190, 190, 190));
    p.drawRect(-220, -150, 440, 300);
    // Holes to count: their number changes from image to image.
    int holes = 3 + index % 4;
    p.setBrush(colour ? QColor(20, 20, 140) : QColor(15, 15, 15));
    for (int i = 0; i < holes; ++i)
        p.drawEllipse(QPointF(-170 + i * 62, -80), 22, 22);
    // A printed code: a fixed finder frame and a data pattern from the index.
    p.setBrush(Qt::black);
    const int cell = 10, ox = 60, oy = 10;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            bool finder = r == 9 || c == 0 || (r == 0 && c % 2 == 0) || (c == 9 && r % 2 == 1);
            bool data = ((r * 7 + c * 3 + index) * 2654435761u >> 7) & 1u;
            if (finder || (r > 0 && r < 9 && c > 0 && c < 9 && data))
                p.drawRect(ox + c * cell, oy + r * cell, cell, cell);
        }
    // A lot number as a bar code (no text: fonts need a GUI application).
    p.setBrush(colour ? QColor(120, 0, 0) : Qt::black);
    int x = -150;
    for (int bit = 0; bit < 16; ++bit) {
        int width = (((1000 + index) >> bit) & 1) ? 6 : 3;
        p.drawRect(x, 100, width, 36);
        x += width + 4;
    }
    p.restore();
    p.end();
    if (objects)
        *objects = holes;
    return colour ? img : TQRInterface::convertedImage(img, QImage::Format_Grayscale8);
}

ImageSource::ImageSource(const std::string& folder, uint32_t jpegBytes, QSize generated)
{
    if (!folder.empty()) {
        QDir dir(QString::fromStdString(folder));
        const QStringList files = dir.entryList({"*.jpg", "*.jpeg", "*.png", "*.bmp"}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            QImageReader reader(dir.filePath(f));
            QImage img = reader.read();
            if (img.isNull()) {
                OXA_LOG_Format(oxalog::Warn, "camsim", "image %s unreadable: %s", f.toLocal8Bit().constData(),
                               reader.errorString().toLocal8Bit().constData());
                continue;
            }
            SourceImage s{encodeJpeg(img), uint32_t(img.width()), uint32_t(img.height()), 0, f.toStdString()};
            if (!s.jpeg.empty())
                m_images.push_back(std::move(s));
        }
        if (m_images.empty())
            OXA_LOG_Format(oxalog::Warn, "camsim", "no images in %s: using the built-in set", folder.c_str());
    }
    if (m_images.empty())
        for (int i = 0; i < 8; ++i) {
            int objects = 0;
            QImage img = drawPart(i, i % 2 == 1, &objects, generated);
            m_images.push_back({encodeJpeg(img), uint32_t(img.width()), uint32_t(img.height()), objects,
                                "part" + std::to_string(i)});
        }
    if (jpegBytes)
        for (auto& image : m_images)
            padJpeg(image.jpeg, jpegBytes);
}

size_t ImageSource::largestJpeg() const
{
    size_t n = 0;
    for (const auto& i : m_images)
        n = std::max(n, i.jpeg.size());
    return n;
}

} // namespace camsim

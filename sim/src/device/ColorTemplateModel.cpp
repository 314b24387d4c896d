#include "device/ColorTemplateModel.h"

#include <QByteArray>
#include <QColor>
#include <QPainter>

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "ZevToolsImages.h"

#include "device/ListQuery.h"
#include "device/Pictures.h"

namespace camsim {

namespace {
constexpr char kColorMagic[8] = {'L', 'O', 'C', 'O', 'L', 'T', 'P', 'L'};
constexpr uint32_t kColorVersion = 1;
constexpr size_t kColorHeaderSize = sizeof kColorMagic + 8;

void colorPutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t colorGetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool colorPositiveId(const Json::Value& v) { return v.isInt() && v.asInt() > 0; }
} // namespace

std::vector<uint8_t> encodeColorTemplate(const std::vector<ColorLabel>& labels)
{
    Json::Value list(Json::arrayValue);
    for (const ColorLabel& label : labels) {
        Json::Value entry(Json::objectValue);
        entry["label_id"] = label.id;
        entry["label_name"] = label.name;
        entry["samples"] = Json::Value(Json::arrayValue);
        for (const ColorSample& sample : label.samples) {
            Json::Value s(Json::objectValue);
            s["sample_id"] = sample.id;
            const QByteArray raw(reinterpret_cast<const char*>(sample.picture.data()), int(sample.picture.size()));
            s["picture"] = raw.toBase64().toStdString();
            entry["samples"].append(s);
        }
        list.append(entry);
    }
    Json::Value doc(Json::objectValue);
    doc["labels"] = list;
    const std::vector<uint8_t> body = compactJson(doc);
    std::vector<uint8_t> out(kColorMagic, kColorMagic + sizeof kColorMagic);
    colorPutU32(out, kColorVersion);
    colorPutU32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::vector<ColorLabel>> decodeColorTemplate(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kColorHeaderSize || std::memcmp(bytes.data(), kColorMagic, sizeof kColorMagic) != 0 ||
        colorGetU32(bytes.data() + 8) != kColorVersion || colorGetU32(bytes.data() + 12) != bytes.size() - kColorHeaderSize)
        return std::nullopt;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    const char* begin = reinterpret_cast<const char*>(bytes.data()) + kColorHeaderSize;
    if (!reader->parse(begin, begin + (bytes.size() - kColorHeaderSize), &doc, nullptr) || !doc.isObject() ||
        !doc["labels"].isArray() || doc["labels"].size() > unsigned(kColorMaxLabels))
        return std::nullopt;
    std::vector<ColorLabel> labels;
    std::set<int> labelIds, sampleIds;
    for (const Json::Value& entry : doc["labels"]) {
        if (!entry.isObject() || !colorPositiveId(entry["label_id"]) || !entry["label_name"].isString() ||
            entry["label_name"].asString().empty() || !entry["samples"].isArray() ||
            entry["samples"].size() > unsigned(kColorMaxSamples) || !labelIds.insert(entry["label_id"].asInt()).second)
            return std::nullopt;
        ColorLabel label{entry["label_id"].asInt(), entry["label_name"].asString(), {}};
        for (const Json::Value& s : entry["samples"]) {
            if (!s.isObject() || !colorPositiveId(s["sample_id"]) || !s["picture"].isString() ||
                !sampleIds.insert(s["sample_id"].asInt()).second)
                return std::nullopt;
            const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(s["picture"].asString()));
            if (decodePicture(reinterpret_cast<const uint8_t*>(raw.constData()), size_t(raw.size())).isNull())
                return std::nullopt;
            label.samples.push_back({s["sample_id"].asInt(), std::vector<uint8_t>(raw.begin(), raw.end())});
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

Rgb meanColour(const QImage& picture, const QRect& rect)
{
    const QImage rgb = TQRInterface::convertedImage(picture, QImage::Format_RGB32);
    const QRect area = (rect.isNull() ? rgb.rect() : rect).intersected(rgb.rect());
    Rgb sum{0, 0, 0};
    if (area.isEmpty())
        return sum;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            sum[0] += qRed(row[x]);
            sum[1] += qGreen(row[x]);
            sum[2] += qBlue(row[x]);
        }
    }
    const double n = double(area.width()) * area.height();
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

double colourDistance(const Rgb& a, const Rgb& b, int space, bool ignoreBrightness)
{
    auto coordinates = [space, ignoreBrightness](const Rgb& c) -> Rgb {
        if (space == 1) {
            const QColor hsv = QColor::fromRgbF(c[0] / 255, c[1] / 255, c[2] / 255).toHsv();
            // Hue on a circle, so that red next to red is near.
            const double hue = std::max(0.0, hsv.hueF()) * 2 * M_PI;
            const double s = hsv.saturationF() * 127.5;
            return {std::cos(hue) * s + 127.5, std::sin(hue) * s + 127.5, ignoreBrightness ? 0 : hsv.valueF() * 255};
        }
        if (!ignoreBrightness)
            return c;
        const double total = c[0] + c[1] + c[2];
        if (total <= 0)
            return {85, 85, 85};
        return {c[0] / total * 255, c[1] / total * 255, c[2] / total * 255};
    };
    const Rgb x = coordinates(a), y = coordinates(b);
    return std::sqrt((x[0] - y[0]) * (x[0] - y[0]) + (x[1] - y[1]) * (x[1] - y[1]) + (x[2] - y[2]) * (x[2] - y[2]));
}

QImage cutBox(const QImage& picture, double centerX, double centerY, double width, double height, double angle)
{
    const int w = int(std::lround(width * picture.width()));
    const int h = int(std::lround(height * picture.height()));
    if (picture.isNull() || w <= 0 || h <= 0)
        return QImage();
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(w / 2.0, h / 2.0);
    painter.rotate(-angle);
    painter.translate(-centerX * picture.width(), -centerY * picture.height());
    painter.drawImage(0, 0, picture);
    painter.end();
    return out;
}

} // namespace camsim

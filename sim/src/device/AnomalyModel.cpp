#include "device/AnomalyModel.h"

#include <cstdlib>
#include <cstring>

#include "ZevToolsImages.h"

namespace camsim {

namespace {
constexpr char kMagic[8] = {'L', 'O', 'A', 'N', 'O', 'M', 'D', 'L'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = sizeof kMagic + 5 * 4;

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

std::vector<uint8_t> encodeAnomalyModel(const AnomalyModel& model)
{
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    putU32(out, kVersion);
    putU32(out, model.okCount);
    putU32(out, model.ngCount);
    putU32(out, kModelWidth);
    putU32(out, kModelHeight);
    out.insert(out.end(), model.mean.begin(), model.mean.end());
    return out;
}

std::optional<AnomalyModel> decodeAnomalyModel(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != kHeaderSize + size_t(kModelWidth * kModelHeight) ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const uint8_t* p = bytes.data() + sizeof kMagic;
    if (getU32(p) != kVersion || getU32(p + 12) != uint32_t(kModelWidth) || getU32(p + 16) != uint32_t(kModelHeight))
        return std::nullopt;
    AnomalyModel model;
    model.okCount = getU32(p + 4);
    model.ngCount = getU32(p + 8);
    model.mean.assign(bytes.begin() + long(kHeaderSize), bytes.end());
    return model;
}

std::vector<uint8_t> modelThumbnail(const QImage& picture)
{
    const QImage grey = TQRInterface::convertedImage(picture, QImage::Format_Grayscale8);
    const QImage small = TQRInterface::smoothlyScaledImage(grey, kModelWidth, kModelHeight, Qt::IgnoreAspectRatio);
    std::vector<uint8_t> out;
    out.reserve(size_t(kModelWidth * kModelHeight));
    for (int y = 0; y < kModelHeight; ++y) {
        const uchar* row = small.constScanLine(y);
        out.insert(out.end(), row, row + kModelWidth);
    }
    return out;
}

std::optional<double> anomalyScore(const std::vector<uint8_t>& mean, const QImage& picture)
{
    if (mean.size() != size_t(kModelWidth * kModelHeight) || picture.isNull())
        return std::nullopt;
    const std::vector<uint8_t> thumb = modelThumbnail(picture);
    double sum = 0;
    for (size_t i = 0; i < mean.size(); ++i)
        sum += std::abs(int(thumb[i]) - int(mean[i]));
    return sum / double(mean.size());
}

std::string meanToText(const std::vector<uint8_t>& mean)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : mean) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::vector<uint8_t> meanFromText(const std::string& text)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const char pair[3] = {text[i], text[i + 1], 0};
        char* end = nullptr;
        const long v = std::strtol(pair, &end, 16);
        if (end != pair + 2)
            return {};
        out.push_back(uint8_t(v));
    }
    return out;
}

} // namespace camsim

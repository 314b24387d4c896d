#pragma once
// The camera's own colour-template file: "LOCOLTPL", little-endian u32
// version (1) and u32 length, then that many bytes of compact JSON:
// {"labels": [{"label_id", "label_name", "samples": [{"sample_id",
// "picture": base64 JPEG}]}]}. A run compares the mean colour of the
// inspected region with each tag's mean sample colour.
#include <QImage>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace camsim {

inline constexpr int kColorMaxLabels = 8;
inline constexpr int kColorMaxSamples = 5;

struct ColorSample {
    int id = 0;
    std::vector<uint8_t> picture; // JPEG
};

struct ColorLabel {
    int id = 0;
    std::string name;
    std::vector<ColorSample> samples;
};

using Rgb = std::array<double, 3>;

std::vector<uint8_t> encodeColorTemplate(const std::vector<ColorLabel>& labels);
// Nothing for bytes that are not a whole template file of this camera: a
// wrong header or length, more tags or samples than the camera keeps, an id
// that is not positive or repeats, or a picture that does not decode.
std::optional<std::vector<ColorLabel>> decodeColorTemplate(const std::vector<uint8_t>& bytes);

// The mean colour of the rectangle's pixels (the whole picture for a null one).
Rgb meanColour(const QImage& picture, const QRect& rect = QRect());
// How far apart two colours are: RGB (0) or HSV (1) coordinates scaled to
// 0..255, the brightness left out when asked.
double colourDistance(const Rgb& a, const Rgb& b, int space, bool ignoreBrightness);
// The part of `picture` under a box of normalised centre, size and angle
// (degrees), upright; null for an empty box.
QImage cutBox(const QImage& picture, double centerX, double centerY, double width, double height, double angle);

} // namespace camsim

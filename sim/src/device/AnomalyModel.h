#pragma once
// The camera's own anomaly-detection model file: "LOANOMDL", then little-
// endian u32 version (1), OK image count, NG image count, width and height
// of the mean picture, then its width x height grey bytes: the mean of the
// OK images, each shrunk to that size. A run scores the mean grey
// difference of its picture (shrunk alike) to that mean.
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace camsim {

struct AnomalyModel {
    uint32_t okCount = 0;
    uint32_t ngCount = 0;
    std::vector<uint8_t> mean; // kModelWidth x kModelHeight grey
};

inline constexpr int kModelWidth = 32;
inline constexpr int kModelHeight = 24;

std::vector<uint8_t> encodeAnomalyModel(const AnomalyModel& model);
// Nothing for bytes that are not a whole model of this camera.
std::optional<AnomalyModel> decodeAnomalyModel(const std::vector<uint8_t>& bytes);
// The picture shrunk to the model's size, grey.
std::vector<uint8_t> modelThumbnail(const QImage& picture);
// The mean absolute grey difference (0 to 255); nothing for a mean of the wrong size.
std::optional<double> anomalyScore(const std::vector<uint8_t>& mean, const QImage& picture);
// The mean as the module keeps it in its parameters, and back.
std::string meanToText(const std::vector<uint8_t>& mean);
std::vector<uint8_t> meanFromText(const std::string& text);

} // namespace camsim

#pragma once
// Every picture the camera decodes (a host's uploads, colour templates,
// training, test and base images, its own folder's frames) goes through the
// project's bounded decoder (CameraPicture.h): its size is read from the
// header before a pixel is allocated and a JPEG's scans are counted from its
// markers, so a few hundred bytes cannot take the camera's memory or time.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace camsim {

// What the camera decodes by default: what a host may send it.
inline constexpr const char* kPictureFormats = "jpeg,png,bmp,gif";
// What it takes as a test or base image.
inline constexpr const char* kUploadedImageFormats = "jpeg,png,bmp";

// The picture, or a null image for bytes that are no picture of `formats`
// within the limits.
QImage decodePicture(const uint8_t* data, size_t size, const char* formats = kPictureFormats);
QImage decodePicture(const std::vector<uint8_t>& bytes, const char* formats = kPictureFormats);
// Whether the camera keeps an upload of `formats`: its signature names one of
// them, and its header and markers claim nothing beyond the limits (a header
// that cannot be read claims nothing: the picture is kept as it came, and
// what decodes it later refuses it). Nothing of the picture is allocated.
bool pictureAcceptable(const std::vector<uint8_t>& bytes, const char* formats);

} // namespace camsim

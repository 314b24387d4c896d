#pragma once
// The pixel work behind the camera's tools, on 8-bit grey images: a region
// clipped to the picture, threshold and connected regions, the first edge
// along a direction, the mean grey value and the camera's own bar code.
#include <QImage>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace camsim::inspect {

struct Region {
    Region() = default;
    Region(int left, int top, int w, int h, QImage leftOut = QImage())
        : x(left), y(top), width(w), height(h), skip(std::move(leftOut))
    {
    }
    int x = 0, y = 0, width = 0, height = 0;
    // Picture-sized, non-zero where a pixel is left out (under a mask
    // region); null when none is.
    QImage skip;
    bool empty() const { return width <= 0 || height <= 0; }
    bool skipped(int px, int py) const { return !skip.isNull() && skip.constScanLine(py)[px] != 0; }
};

// `wanted` clipped to the picture (its skipped pixels kept); empty when they
// do not overlap.
Region clip(const Region& wanted, const QImage& grey);
Region whole(const QImage& grey);

struct Blob {
    int area = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive bounds, image pixels
    double centreX = 0, centreY = 0;
};

// Connected regions (4-neighbourhood) of the pixels above `threshold`
// (bright) or below it (dark) inside `r` and not skipped, each at least `minArea` pixels,
// in the order of their first pixel (row by row); with `ignoreBorder`, none
// that touches the edge of `r`. `mask`, when given, becomes an r-sized
// picture with the kept regions white.
std::vector<Blob> findBlobs(const QImage& grey, const Region& r, int threshold, bool bright, int minArea,
                            bool ignoreBorder, QImage* mask = nullptr);

enum class Direction { LeftToRight, TopToBottom };
struct Edge {
    double position = 0; // image coordinate along the direction, between the two pixels
    double across = 0;   // centre of the region across the direction
    int contrast = 0;    // grey step found, signed
};
enum class EdgePolarity { Any, DarkToBright, BrightToDark };
// The first place where the mean grey of neighbouring columns (rows) of `r`,
// skipped pixels left out, changes by at least `threshold` in the way
// `polarity` asks.
std::optional<Edge> findEdge(const QImage& grey, const Region& r, int threshold, Direction d,
                             EdgePolarity polarity = EdgePolarity::Any);

// Of the pixels of `r` that are not skipped; 0 without any.
double meanGrey(const QImage& grey, const Region& r);

struct BarCode {
    std::string text;
    Region box;
};
// The camera's lot-number bar code: 16 dark bars, a wide bar a set bit, the
// lowest bit first (left), read on the rows of `r` (skipped pixels read as
// quiet background).
std::optional<BarCode> readBarCode(const QImage& grey, const Region& r);

} // namespace camsim::inspect

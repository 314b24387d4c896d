#include "device/Inspection.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace camsim::inspect {

Region whole(const QImage& grey) { return {0, 0, grey.width(), grey.height()}; }

Region clip(const Region& wanted, const QImage& grey)
{
    int left = std::max(wanted.x, 0);
    int top = std::max(wanted.y, 0);
    int right = std::min<long long>(static_cast<long long>(wanted.x) + wanted.width, grey.width());
    int bottom = std::min<long long>(static_cast<long long>(wanted.y) + wanted.height, grey.height());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top, wanted.skip};
}

std::vector<Blob> findBlobs(const QImage& grey, const Region& r, int threshold, bool bright, int minArea,
                            bool ignoreBorder, QImage* mask)
{
    std::vector<Blob> blobs;
    if (mask) {
        *mask = QImage(std::max(r.width, 1), std::max(r.height, 1), QImage::Format_Grayscale8);
        mask->fill(0);
    }
    if (r.empty())
        return blobs;
    auto inside = [&](int x, int y) {
        if (r.skipped(r.x + x, r.y + y))
            return false;
        int p = grey.constScanLine(r.y + y)[r.x + x];
        return bright ? p > threshold : p < threshold;
    };
    // 0: not yet seen, -1: background or a region too small, else region number.
    std::vector<int> label(size_t(r.width) * size_t(r.height), 0);
    std::vector<std::pair<int, int>> stack, members;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            size_t at = size_t(y) * size_t(r.width) + size_t(x);
            if (label[at] != 0)
                continue;
            if (!inside(x, y)) {
                label[at] = -1;
                continue;
            }
            int number = int(blobs.size()) + 1;
            Blob b{0, x, y, x, y, 0, 0};
            double sumX = 0, sumY = 0;
            members.clear();
            stack.assign(1, {x, y});
            label[at] = number;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                members.push_back({cx, cy});
                ++b.area;
                sumX += cx;
                sumY += cy;
                b.left = std::min(b.left, cx);
                b.right = std::max(b.right, cx);
                b.top = std::min(b.top, cy);
                b.bottom = std::max(b.bottom, cy);
                const int nx[4] = {cx - 1, cx + 1, cx, cx};
                const int ny[4] = {cy, cy, cy - 1, cy + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= r.width || ny[k] >= r.height)
                        continue;
                    size_t n = size_t(ny[k]) * size_t(r.width) + size_t(nx[k]);
                    if (label[n] == 0 && inside(nx[k], ny[k])) {
                        label[n] = number;
                        stack.push_back({nx[k], ny[k]});
                    }
                }
            }
            const bool onBorder = b.left == 0 || b.top == 0 || b.right == r.width - 1 || b.bottom == r.height - 1;
            if (b.area < minArea || (ignoreBorder && onBorder)) {
                for (auto [mx, my] : members)
                    label[size_t(my) * size_t(r.width) + size_t(mx)] = -1;
                continue;
            }
            if (mask)
                for (auto [mx, my] : members)
                    mask->scanLine(my)[mx] = 255;
            b.centreX = r.x + sumX / b.area;
            b.centreY = r.y + sumY / b.area;
            b.left += r.x;
            b.right += r.x;
            b.top += r.y;
            b.bottom += r.y;
            blobs.push_back(b);
        }
    return blobs;
}

std::optional<Edge> findEdge(const QImage& grey, const Region& r, int threshold, Direction d, EdgePolarity polarity)
{
    if (r.empty())
        return std::nullopt;
    bool across = d == Direction::LeftToRight;
    int length = across ? r.width : r.height;
    std::vector<double> profile(size_t(length), 0.0);
    std::vector<int> counted(size_t(length), 0);
    for (int y = 0; y < r.height; ++y) {
        const uchar* line = grey.constScanLine(r.y + y) + r.x;
        for (int x = 0; x < r.width; ++x) {
            if (r.skipped(r.x + x, r.y + y))
                continue;
            profile[size_t(across ? x : y)] += line[x];
            ++counted[size_t(across ? x : y)];
        }
    }
    for (size_t i = 0; i < profile.size(); ++i)
        profile[i] = counted[i] ? profile[i] / counted[i] : -1.0;
    for (int i = 0; i + 1 < length; ++i) {
        // A column (row) wholly under a mask has no grey to compare.
        if (profile[size_t(i)] < 0 || profile[size_t(i) + 1] < 0)
            continue;
        double step = profile[size_t(i) + 1] - profile[size_t(i)];
        const bool wanted = polarity == EdgePolarity::Any || (polarity == EdgePolarity::DarkToBright) == (step > 0);
        if (wanted && std::abs(step) >= threshold) {
            Edge e;
            e.position = (across ? r.x : r.y) + i + 0.5;
            e.across = across ? r.y + r.height / 2.0 : r.x + r.width / 2.0;
            e.contrast = int(step);
            return e;
        }
    }
    return std::nullopt;
}

double meanGrey(const QImage& grey, const Region& r)
{
    if (r.empty())
        return 0.0;
    double sum = 0;
    double counted = 0;
    for (int y = 0; y < r.height; ++y) {
        const uchar* line = grey.constScanLine(r.y + y) + r.x;
        for (int x = 0; x < r.width; ++x)
            if (!r.skipped(r.x + x, r.y + y)) {
                sum += line[x];
                ++counted;
            }
    }
    return counted > 0 ? sum / counted : 0.0;
}

namespace {
constexpr int kBars = 16;

struct Run {
    int start, length;
};

// The code on one row, if its dark runs hold exactly one group of 16 bars.
std::optional<std::pair<int, Run>> readRow(const uchar* line, int width, int threshold)
{
    std::vector<Run> runs;
    for (int x = 0; x < width;) {
        if (line[x] >= threshold) {
            ++x;
            continue;
        }
        int start = x;
        while (x < width && line[x] < threshold)
            ++x;
        runs.push_back({start, x - start});
    }
    for (size_t first = 0; first + kBars <= runs.size(); ++first) {
        int narrow = runs[first].length, wide = narrow;
        for (int i = 0; i < kBars; ++i) {
            narrow = std::min(narrow, runs[first + size_t(i)].length);
            wide = std::max(wide, runs[first + size_t(i)].length);
        }
        // Two bar widths, and gaps no wider than two wide bars inside the
        // group but wider before and after it (the quiet zones).
        if (wide * 10 < narrow * 14 || wide > narrow * 4)
            continue;
        auto gap = [&](size_t i) { return runs[i + 1].start - runs[i].start - runs[i].length; };
        bool together = true;
        for (int i = 0; i + 1 < kBars && together; ++i)
            together = gap(first + size_t(i)) <= 2 * wide;
        bool quietBefore = first == 0 || gap(first - 1) > 2 * wide;
        bool quietAfter = first + kBars == runs.size() || gap(first + kBars - 1) > 2 * wide;
        if (!together || !quietBefore || !quietAfter)
            continue;
        int value = 0;
        for (int i = 0; i < kBars; ++i)
            if (runs[first + size_t(i)].length * 2 > narrow + wide)
                value |= 1 << i;
        const Run& last = runs[first + kBars - 1];
        return std::make_pair(value, Run{runs[first].start, last.start + last.length - runs[first].start});
    }
    return std::nullopt;
}
} // namespace

std::optional<BarCode> readBarCode(const QImage& grey, const Region& r)
{
    if (r.empty())
        return std::nullopt;
    if (!r.skip.isNull()) {
        QImage quiet = grey.copy();
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (r.skipped(x, y))
                    quiet.scanLine(y)[x] = 255;
        return readBarCode(quiet, Region{r.x, r.y, r.width, r.height});
    }
    int low = 255, high = 0;
    for (int y = 0; y < r.height; ++y) {
        const uchar* line = grey.constScanLine(r.y + y) + r.x;
        auto [mn, mx] = std::minmax_element(line, line + r.width);
        low = std::min<int>(low, *mn);
        high = std::max<int>(high, *mx);
    }
    if (high - low < 40)
        return std::nullopt;
    int threshold = (low + high) / 2;
    struct Seen {
        int rows = 0;
        Region box;
    };
    std::map<int, Seen> seen;
    for (int y = 0; y < r.height; ++y) {
        auto row = readRow(grey.constScanLine(r.y + y) + r.x, r.width, threshold);
        if (!row)
            continue;
        Seen& s = seen[row->first];
        int left = r.x + row->second.start, right = left + row->second.length;
        if (s.rows++ == 0) {
            s.box = {left, r.y + y, right - left, 1};
        } else {
            int x0 = std::min(s.box.x, left), x1 = std::max(s.box.x + s.box.width, right);
            s.box = {x0, s.box.y, x1 - x0, r.y + y + 1 - s.box.y};
        }
    }
    // A code read the same on a few rows, not a chance pattern on one.
    const std::pair<const int, Seen>* best = nullptr;
    for (const auto& s : seen)
        if (!best || s.second.rows > best->second.rows)
            best = &s;
    if (!best || best->second.rows < 3)
        return std::nullopt;
    return BarCode{std::to_string(best->first), best->second.box};
}

} // namespace camsim::inspect

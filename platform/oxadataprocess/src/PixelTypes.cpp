#include "PixelTypes.h"

namespace oxadataprocess {

bool DescribeMonoOrBayer(uint32_t type, SourceFormat* f)
{
    using namespace pixel;
    *f = SourceFormat{};
    if (type == kMono8)
        return true;
    if (type == kMono10 || type == kMono12) {
        f->storage = Storage::Words;
        f->shift = type == kMono10 ? 2 : 4;
        return true;
    }
    if (type == kMono10Packed || type == kMono12Packed) {
        f->storage = Storage::Packed12in3;
        return true;
    }
    f->bayer = true;
    if (type >= kBayerGR8 && type <= kBayerGR8 + 3) {
        f->pattern = BayerPattern(type - kBayerGR8);
        return true;
    }
    if (type >= kBayerGR10 && type <= kBayerGR10 + 7) {
        f->pattern = BayerPattern((type - kBayerGR10) % 4);
        f->storage = Storage::Words;
        f->shift = type - kBayerGR10 < 4 ? 2 : 4;
        return true;
    }
    if (type >= kBayerGR10Packed && type <= kBayerGR10Packed + 7) {
        f->pattern = BayerPattern((type - kBayerGR10Packed) % 4);
        f->storage = Storage::Packed12in3;
        return true;
    }
    if (type >= kBayerGR16 && type <= kBayerGR16 + 3) {
        f->pattern = BayerPattern(type - kBayerGR16);
        f->storage = Storage::Words;
        f->shift = 8;
        return true;
    }
    return false;
}

} // namespace oxadataprocess

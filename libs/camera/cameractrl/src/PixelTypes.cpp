#include "PixelTypes.h"

namespace cameractrl {

namespace {
bool Within(uint32_t type, uint32_t first, uint32_t last)
{
    return type >= first && type <= last;
}
} // namespace

uint32_t DecodeFactor(uint32_t baseType)
{
    switch (baseType) {
    case kMono8:
        return 1;
    case 0x010C0004u: // Mono10Packed
    case 0x010C0006u: // Mono12Packed
    case 0x01100003u: // Mono10
    case 0x01100005u: // Mono12
    case 0x01100007u: // Mono16
    case 0x0210001Fu: // YUV422Packed
    case 0x02100032u: // YUV422_YUYV_Packed
        return 2;
    case 0x02180014u: // RGB8Packed
    case 0x02180015u: // BGR8Packed
        return 3;
    case 0x01080046u:
    case 0x02200016u: // RGBA8Packed
    case 0x02200017u: // BGRA8Packed
        return 4;
    default:
        break;
    }
    if (Within(baseType, 0x01080008u, 0x0108000Bu) || Within(baseType, 0x010C0026u, 0x010C002Du) ||
        Within(baseType, 0x0110000Cu, 0x01100013u))
        return 4;
    return 0;
}

bool Decodable(uint32_t pixelType)
{
    return (pixelType & kCompressedBit) != 0 && DecodeFactor(pixelType & ~kCompressedBit) != 0;
}

bool IsBayerType(uint32_t pixelType)
{
    return Within(pixelType, 0x01080008u, 0x0108000Bu) || Within(pixelType, 0x0110000Cu, 0x01100013u) ||
           Within(pixelType, 0x0110002Eu, 0x01100031u) || Within(pixelType, 0x010C0026u, 0x010C002Du);
}

} // namespace cameractrl

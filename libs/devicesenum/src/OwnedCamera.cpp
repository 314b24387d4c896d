#include "OwnedCamera.h"

#include "OxaInterface.h"

namespace devicesenum {

void CameraReleaser::operator()(CCamInterface* camera) const
{
    OxaReleaseInstance(camera);
}

OwnedCamera CreateCamera(unsigned int interfaceId)
{
    CInterface* object = nullptr;
    if (OxaCreateInstance(static_cast<int>(interfaceId), &object) != 0 || object == nullptr)
        return nullptr;
    auto* camera = dynamic_cast<CCamInterface*>(object);
    if (camera == nullptr) {
        OxaReleaseInstance(object);
        return nullptr;
    }
    return OwnedCamera(camera);
}

} // namespace devicesenum

#pragma once
// Camera interfaces made by the interface factory, released through it.
#include <memory>

#include "CCamInterface.h"

namespace devicesenum {

struct CameraReleaser {
    void operator()(CCamInterface* camera) const;
};
using OwnedCamera = std::unique_ptr<CCamInterface, CameraReleaser>;

// A new camera interface of the factory id; null when the factory makes
// none or the object is not a camera interface.
OwnedCamera CreateCamera(unsigned int interfaceId);

} // namespace devicesenum

// Factory plugin of the camera control library's simulated-camera tests: the
// smart camera, logged in as soon as it is opened (LoginOnOpenCamera.h).
#include "CSmartCamera.h"
#include "LoginOnOpenCamera.h"
#include "OxaPluginEntry.h"

namespace {

class LoginOnOpenCamera : public CSmartCamera {
public:
    int OpenDevice(unsigned int nAccessMode) override
    {
        int code = CSmartCamera::OpenDevice(nAccessMode);
        if (code == 0)
            code = Login(kLoginOnOpenUser, kLoginOnOpenPassword);
        return code;
    }
};

} // namespace

OXA_DEFINE_PLUGIN(LoginOnOpenCamera, "LoginOnOpenCam", kLoginOnOpenCameraInterface)

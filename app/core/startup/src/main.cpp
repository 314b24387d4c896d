// The main program: everything but the choice of main window lives in the
// start-up library.
#include <memory>

#include "LotqrStartup.h"
#include "SmartCamClientStartup.h"

int main(int argc, char** argv)
{
    return RunLotqr(argc, argv, [] { return std::make_unique<SmartCamClientStartup>(); });
}

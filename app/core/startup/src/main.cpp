// The main program: everything but the choice of main window lives in the
// start-up library.
#include "LotqrStartup.h"
#include "PlainMainWindow.h"

int main(int argc, char** argv)
{
    return RunLotqr(argc, argv, [] { return std::make_unique<PlainMainWindow>(); });
}

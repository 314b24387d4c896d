// Creates one object per interface id given and prints "<id>: <code in hex> <name>".
#include "OxaInterface.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        CInterface* object = nullptr;
        const int code = OxaCreateInstance(std::atoi(argv[i]), &object);
        if (code == 0)
            std::printf("%s: 0x%08X %s\n", argv[i], static_cast<unsigned>(code), object->GetInterfaceName());
        else
            std::printf("%s: 0x%08X\n", argv[i], static_cast<unsigned>(code));
        OxaReleaseInstance(object);
    }
    return 0;
}

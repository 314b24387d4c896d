#include "TqLoControl.h"

// Operations whose device side this build does not serve yet: each answers
// "Unsupported feature" as its last error, so a caller sees a plain failure.

bool TqLoControl::NotYetServed()
{
    return SetLastError(kUnsupportedFeature);
}


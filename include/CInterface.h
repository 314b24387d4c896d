#pragma once
// Base of every object the interface factory hands out. Users cast a
// CInterface pointer to the interface they asked for with dynamic_cast and
// treat a failed cast as having no object.

class CInterface {
public:
    // OxaReleaseInstance destroys objects through this destructor.
    virtual ~CInterface() = default;
    // Constant kind text: "CCamInterface" or "OxaLogger".
    virtual const char* GetInterfaceName() = 0;
};

#pragma once

#if defined(__GNUC__)
#define TQLO_DEVICETREE_EXPORT __attribute__((visibility("default")))
#else
#define TQLO_DEVICETREE_EXPORT
#endif

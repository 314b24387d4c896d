#pragma once
// Symbol visibility of the render widget library's exported classes and
// functions: exported while the library itself builds, imported elsewhere.
#include <QtCore/qglobal.h>

#if defined(BXR_RENDERWIDGET_LIBRARY)
#define BXR_RENDERWIDGET_EXPORT Q_DECL_EXPORT
#else
#define BXR_RENDERWIDGET_EXPORT Q_DECL_IMPORT
#endif

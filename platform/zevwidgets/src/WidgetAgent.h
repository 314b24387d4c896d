#pragma once
// Restyling every library widget alive after a new style description.

namespace zev {
// The library's widgets are found among the application's widgets: a record
// of their own cost each one an insert and an erase, and panels make and
// delete them by the hundred.
void restyleAll();
} // namespace zev

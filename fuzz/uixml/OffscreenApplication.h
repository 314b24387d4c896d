#pragma once
// Values of the node model hold pictures (the light's), and a picture needs
// a GUI application: one offscreen application for the whole run.
#include <QGuiApplication>

inline void EnsureOffscreenApplication()
{
    static int argc = 1;
    static char name[] = "uixml_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

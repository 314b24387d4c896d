#pragma once
// The render widget facade as a host uses it, for what no other program
// shows yet: raw range frames through the render thread (type 1), the
// profile display (2), the 3-D display without a renderer (3, 4), and the
// drag corner that moves and resizes the floating facade.
class QString;

// Runs the demo's event loop. With a file, drags the corner for the shot,
// saves the window into it and quits.
int RunFacadeDemo(int displayType, const QString& shotFile);

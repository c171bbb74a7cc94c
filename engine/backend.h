// Starting the engine in a desktop window or headless, the window's frame loop, and screenshots.
// Both modes draw through the same SDL code; headless draws only when a screenshot is asked for.
#pragma once

#include <string>

namespace engine {

class Application;

struct EngineOptions {
    bool headless = false;
    float windowScale = 1;  // --scale: window size = design size x scale
    std::string assetRoot;  // empty: the default asset root
};

// Initialises SDL (video only for a window), fonts and images, installs the audio backend
// (recording when headless) and, when headless, the headless view. Then calls the
// application's launch. False when the engine cannot start (logged).
bool startEngine(Application& app, const EngineOptions& options);

// The window's frame loop: events (mouse as touch, keyboard into the text field, minimise and
// restore as background and foreground), one frame every frame interval without busy-waiting,
// drawing. Returns when the window is closed.
int runWindowLoop(Application& app);

// Draws the current frame (running scene or transition, message box) with the software
// renderer into a 480 x 950 surface and writes it as PNG. No display needed.
bool writeScreenshot(const std::string& pngFile);

void stopEngine();

}  // namespace engine

// The application object: start-up (view, frame rate, design resolution, sounds, first scene)
// and the background / foreground calls.
#pragma once

#include "engine/application.h"

class AppMain : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    engine::SurfaceAttributes surfaceAttributes() override;
};

// The platform's native start hook: one debug line under "main", then the one AppMain object,
// replacing (and destroying) any earlier one.
AppMain& nativeStart();

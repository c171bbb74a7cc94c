// The application object the engine calls: at start-up, when the app goes to and comes back from
// the background, and for the drawing-surface attributes (asked before the view exists).
#pragma once

#include "engine/view.h"

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual SurfaceAttributes surfaceAttributes() = 0;
};

}  // namespace engine

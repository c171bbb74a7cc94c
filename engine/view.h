// The surface the game is shown on: a desktop window or the headless surface. Fixes the design
// resolution and the show-all policy (the whole design area scaled uniformly to fit, the rest
// left empty).
#pragma once

#include "engine/geometry.h"

#include <memory>
#include <string>

namespace engine {

enum class ResolutionPolicy { ShowAll };

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class View {
public:
    virtual ~View() = default;
    // A desktop window of `frame` points (times the --scale option) with `title`.
    static std::unique_ptr<View> createWindow(const std::string& title, Size frame);
    // The picture the desktop shows for the window (an image file under the asset root); a view
    // without a window has none.
    virtual void setIcon(const std::string& imageFile) {}

    void setDesignResolution(Size design, ResolutionPolicy policy) {
        design_ = design;
        policy_ = policy;
    }
    Size designResolution() const { return design_; }
    // Under show-all the visible size is the design size.
    Size visibleSize() const { return design_; }

private:
    Size design_{480, 950};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
};

}  // namespace engine

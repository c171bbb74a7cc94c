// A picture from an image file; its content size is the image's size. Anchor (0.5, 0.5).
#pragma once

#include "engine/node.h"

#include <memory>
#include <string>

namespace engine {

class Image;

class Sprite : public Node {
public:
    // Never null: a file that cannot be loaded gives a zero-size sprite (and one log line).
    static Sprite* create(const std::string& file);
    explicit Sprite(const std::string& file);

    const std::string& file() const { return file_; }
    const Image* image() const { return image_.get(); }
    void draw(Painter& painter, const DrawStep& step) const override;

private:
    std::string file_;
    std::shared_ptr<const Image> image_;
};

}  // namespace engine

// A picture from an image file; its content size is the image's size. Anchor (0.5, 0.5).
#pragma once

#include "engine/node.h"
#include "engine/resources.h"

#include <string>
#include <string_view>

namespace engine {

class Sprite : public Node {
public:
    // Never null: a file that cannot be loaded gives a zero-size sprite (and one log line).
    static Sprite* create(std::string_view file);
    // For many sprites of one file: the file's cache entry, looked up once.
    static Sprite* create(const CachedImage& entry);
    explicit Sprite(std::string_view file);
    explicit Sprite(const CachedImage& entry);

    const std::string& file() const { return image_->file; }
    const Image* image() const { return image_->image.get(); }
    void draw(Painter& painter, const DrawStep& step) const override;

private:
    // The image cache's entry, which outlives every sprite: a list's thumbnails make thousands of
    // sprites of a few files, and each needs no name or image of its own.
    const CachedImage* image_;
};

}  // namespace engine

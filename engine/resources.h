// Images and fonts, loaded the same way in the window and headless, so that sizes, hit areas
// and text widths agree. Files are named relative to the asset root. A file that is missing or
// does not decode is logged once, naming the file, and gives a zero size.
#pragma once

#include "engine/geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Decoded picture, shared by every sprite that shows the same file.
class Image {
public:
    virtual ~Image() = default;
    virtual Size size() const = 0;  // in pixels = design points at scale 1
    const std::string& file() const { return file_; }

protected:
    explicit Image(std::string file) : file_(std::move(file)) {}

private:
    std::string file_;
};

// The asset root: the --assets option or PELLANDO_ASSETS, else the build's assets folder.
void setAssetRoot(const std::string& root);
std::string assetPath(const std::string& file);

// An entry of the image cache: the file's name and its image, null (logged once) when the file
// cannot be loaded. Entries last as long as the process, so a sprite may keep just a pointer.
struct CachedImage {
    std::string file;
    std::shared_ptr<const Image> image;
};
const CachedImage& cachedImage(std::string_view file);

// The cached image of `file`, or null (logged once) when it cannot be loaded.
std::shared_ptr<const Image> loadImage(const std::string& file);

// The size of `text` set in the TTF font `fontFile` at `size` points (one line).
Size measureText(const std::string& fontFile, float size, const std::string& text);

}  // namespace engine

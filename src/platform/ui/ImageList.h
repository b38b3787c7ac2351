#pragma once

#include <optional>

#include "platform/picture/Picture.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyedItems.h"

namespace scriven {

class ListImage : public KeyedItem {
public:
    const std::optional<Picture>& picture() const { return picture_; }
    void setPicture(std::optional<Picture> picture) { picture_ = std::move(picture); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

private:
    std::optional<Picture> picture_;
    std::string tag_;
};

class ListImages : public KeyedItems<ListImage> {
public:
    using KeyedItems<ListImage>::KeyedItems;
    ListImage& add(int index = 0, std::string key = {}, std::optional<Picture> picture = {});
};

// The images a toolbar shows, by index or key; invisible at run time.
class ImageList {
public:
    explicit ImageList(std::string name);

    const std::string& name() const { return name_; }
    ListImages& listImages() { return images_; }
    const ListImages& listImages() const { return images_; }

    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    // In pixels, as the images are made.
    void setImageSize(int widthPixels, int heightPixels);
    OleColor maskColor() const { return maskColor_; }
    void setMaskColor(OleColor color) { maskColor_ = color; }
    bool useMaskColor() const { return useMaskColor_; }
    void setUseMaskColor(bool on) { useMaskColor_ = on; }

private:
    std::string name_;
    ListImages images_;
    int imageWidth_ = 16;
    int imageHeight_ = 16;
    OleColor maskColor_ = 0xC0C0C0;
    bool useMaskColor_ = true;
};

} // namespace scriven

#include "platform/ui/ImageList.h"

#include "platform/runtime/RuntimeError.h"

namespace scriven {

ListImage& ListImages::add(int index, std::string key, std::optional<Picture> picture)
{
    ListImage& image = insert(index, std::move(key), std::make_unique<ListImage>());
    image.setPicture(std::move(picture));
    return image;
}

ImageList::ImageList(std::string name) : name_(std::move(name)), images_(name_) {}

void ImageList::setImageSize(int widthPixels, int heightPixels)
{
    if (widthPixels <= 0 || heightPixels <= 0)
        throw RuntimeError(err::InvalidPropertyValue, name_);
    imageWidth_ = widthPixels;
    imageHeight_ = heightPixels;
}

} // namespace scriven

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/picture/Picture.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/system/RawFile.h"
#include "support/ErrorNumber.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

class Pictures : public testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes)
    {
        writeFileBytes(folder / name, bytes);
        return folder / name;
    }

    TempFolder folder;
};

} // namespace

TEST_F(Pictures, KnownByTheirContent)
{
    struct Case {
        const char* name;
        std::string bytes;
        Picture::Kind kind;
        int width, height;
    } cases[] = {
        {"wide.jpg", gif(306, 1), Picture::Kind::Gif, 306, 1}, // the name says JPEG; the content is a GIF
        {"photo.gif", jpeg(640, 480), Picture::Kind::Jpeg, 640, 480},
        {"old.gif", "GIF87a" + gif(3, 2).substr(6), Picture::Kind::Gif, 3, 2},
        {"noname", jpeg(1, 2, 5000), Picture::Kind::Jpeg, 1, 2},
        {"progressive.jpeg", jpeg(65535, 7, 0, true), Picture::Kind::Jpeg, 65535, 7},
        {"screen.gif", gif(2, 3).substr(0, 13), Picture::Kind::Gif, 2, 3}, // the size needs no more
    };
    for (const Case& c : cases) {
        Picture picture = loadPicture(file(c.name, c.bytes));
        EXPECT_EQ(picture.kind, c.kind) << c.name;
        EXPECT_EQ(picture.widthPixels, c.width) << c.name;
        EXPECT_EQ(picture.heightPixels, c.height) << c.name;
        // A twip is 1/1440 inch, so 15 to a pixel means 96 pixels per inch: 306 pixels are 4590
        // twips.
        EXPECT_EQ(picture.widthTwips(), c.width * 15) << c.name;
        EXPECT_EQ(picture.heightTwips(), c.height * 15) << c.name;
    }
}

TEST_F(Pictures, AnythingElseIsInvalid)
{
    const std::pair<const char*, std::string> cases[] = {
        {"empty.gif", ""},
        {"text.jpg", "hello, world"},
        {"image.png", png(16, 16)},
        {"bitmap.bmp", "BM" + std::string(60, '\0')},
        {"short.gif", "GIF89a\x03"},
        {"zero.gif", gif(0, 5)},
        {"nineties.gif", "GIF90a" + gif(3, 2).substr(6)},
        {"bare.jpg", "\xFF\xD8\xFF\xD9"},
        {"cut.jpg", jpeg(640, 480).substr(0, 24)},
        {"flat.jpg", jpeg(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumberOf([&] { loadPicture(file(c.first, c.second)); }), err::InvalidPicture) << c.first;
}

TEST(PagePictures, APageAlsoShowsPngPicturesAndTheSizeWaitsForTheHeader)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<Picture::Kind> kind;
        int width, height;
    } cases[] = {
        {"a PNG", png(16, 8), Picture::Kind::Png, 16, 8},
        {"a GIF", gif(3, 2), Picture::Kind::Gif, 3, 2},
        {"a JPEG with a long segment first", jpeg(640, 480, 5000), Picture::Kind::Jpeg, 640, 480},
        {"a JPEG cut before its frame", jpeg(640, 480, 5000).substr(0, 3000), std::nullopt, 0, 0},
        {"a GIF cut in its screen", gif(3, 2).substr(0, 10), std::nullopt, 0, 0},
        {"a page", "<html>Not Found</html>", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Picture> picture = pagePicture(c.bytes);
        ASSERT_EQ(picture.has_value(), c.kind.has_value());
        if (!picture)
            continue;
        EXPECT_EQ(picture->kind, *c.kind);
        EXPECT_EQ(picture->widthPixels, c.width);
        EXPECT_EQ(picture->heightPixels, c.height);
    }
}

TEST_F(Pictures, FileErrors)
{
    EXPECT_EQ(errorNumberOf([&] { loadPicture(folder / "missing.gif"); }), err::FileNotFound);
    // The path exists but is no file to read, hence an access error instead of FileNotFound.
    std::filesystem::create_directory(folder / "folder.gif");
    EXPECT_EQ(errorNumberOf([&] { loadPicture(folder / "folder.gif"); }), err::PathFileAccessError);
}

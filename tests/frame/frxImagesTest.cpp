/*
 * Checks that a data kind leads to the right picture key and that the shared image lists hold a
 * picture for it.
 */
#include "frame/frxImages.h"

#include "frame/ImageKey.h"

#include <gtest/gtest.h>

TEST(ImageKey, NamesThePictureOfEachDataKind)
{
    // Kind 32 shares the picture of 31; kinds without a picture, gaps and negatives included, give
    // an empty key.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "MAP"},     {2, "BOOK_CLOSE"}, {3, "PROPERTIES"},  {4, "OPTION"},   {5, "GEBREK"},
        {31, "SORTEERCODE"}, {32, "SORTEERCODE"}, {0, ""}, {6, ""}, {33, ""}, {35, ""}, {-1, ""}};
    for (const auto& [kind, key] : cases) EXPECT_EQ(Utils::ImageKey(kind), key) << kind;
}

TEST(frxImages, EveryKeyTheProgramAsksForHasAPicture)
{
    const auto& images = frxImages::Instance();
    // Instance hands out one shared object.
    EXPECT_EQ(&images, &frxImages::Instance());
    for (int kind : {1, 2, 3, 4, 5, 31, 32}) {
        const QPixmap picture = images.imlGrid().Picture(Utils::ImageKey(kind));
        EXPECT_FALSE(picture.isNull()) << kind;
        EXPECT_EQ(picture.size(), QSize(16, 16));
    }
    EXPECT_EQ(images.imlGrid().Keys().size(), 14u);
    EXPECT_EQ(images.imlTreeview().Keys().size(), 18u);
    EXPECT_EQ(images.imlToolbar().Keys(), (std::vector<std::string>{"New", "Properties", "Delete"}));
    for (const char* key : {"CHK_CHECKED", "OPT_UNCHECKED", "EMPTY", "WORD_2000"})
        EXPECT_TRUE(images.imlTreeview().Exists(key)) << key;
    // An unknown key gives a null picture, not a failure.
    EXPECT_TRUE(images.imlGrid().Picture("GEEN").isNull());
    EXPECT_FALSE(images.imgLogo().isNull());
}

#include "ui/icons/icon_fonts.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(IconFonts, KitIconsRenderAsRealGlyphs) {
  const IconGlyph icons[] = {
      materialIcon("close"),          roundedIcon("warning_amber"), outlinedIcon("info"),
      roundedIcon("content_copy"),    roundedIcon("open_in_new"),    roundedIcon("check"),
      roundedIcon("delete_outline"),  fontAwesomeIcon(0xF0C9),      fontAwesomeIcon(0xF09B, IconFont::FontAwesomeBrands),
      vtIcon(kVtChevronDown),         vtIcon(kVtInfo),
  };
  for (const IconGlyph& icon : icons) {
    EXPECT_TRUE(iconGlyphAvailable(icon)) << icon.name.toStdString() << " " << std::hex << uint32_t(icon.codePoint);
  }
}

TEST(IconFonts, UnknownNamesAndCodePointsAreReported) {
  EXPECT_FALSE(iconGlyphAvailable(materialIcon("no_such_icon_name")));
  EXPECT_FALSE(iconGlyphAvailable(vtIcon(0xE901)));
  EXPECT_FALSE(iconGlyphAvailable(IconGlyph{}));
}

TEST(IconFonts, PixmapIsColouredInside) {
  const QImage img = iconPixmap(vtIcon(kVtInfo), Qt::red, 24).toImage();
  int red = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 200 && qRed(img.pixel(x, y)) > 200) ++red;
  EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace vt

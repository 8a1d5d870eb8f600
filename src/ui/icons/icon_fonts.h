#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace vt {

enum class IconFont {
  Material,          // filled
  MaterialOutlined,
  MaterialRound,
  MaterialSharp,
  FontAwesomeSolid,
  FontAwesomeRegular,
  FontAwesomeBrands,
  NewVtIcons,  // the editor's own glyphs, drawn from SVG
};

// One icon: Material icons by name, Font Awesome and the editor's own glyphs by code point.
struct IconGlyph {
  IconFont font = IconFont::Material;
  QString name;
  char32_t codePoint = 0;

  bool isNull() const { return name.isEmpty() && codePoint == 0; }
  bool operator==(const IconGlyph& o) const {
    return font == o.font && name == o.name && codePoint == o.codePoint;
  }
};

inline IconGlyph materialIcon(const QString& name, IconFont style = IconFont::Material) {
  return IconGlyph{style, name, 0};
}
inline IconGlyph roundedIcon(const QString& name) { return materialIcon(name, IconFont::MaterialRound); }
inline IconGlyph outlinedIcon(const QString& name) { return materialIcon(name, IconFont::MaterialOutlined); }
inline IconGlyph fontAwesomeIcon(char32_t cp, IconFont style = IconFont::FontAwesomeSolid) {
  return IconGlyph{style, {}, cp};
}
inline IconGlyph vtIcon(char32_t cp) { return IconGlyph{IconFont::NewVtIcons, {}, cp}; }

// Code points of the editor's own icon font.
inline constexpr char32_t kVtChevronDown = 0xE900;
inline constexpr char32_t kVtInfo = 0xE9A0;

// Loads the icon fonts into the application once; safe to call often.
void registerKitFonts();
QString iconFontFamily(IconFont font);
QFont iconQFont(IconFont font, double size);

// Draws the icon centred in `box` at `size` logical pixels.
void paintIcon(QPainter& painter, const QRectF& box, const IconGlyph& icon, const QColor& color, double size);
QPixmap iconPixmap(const IconGlyph& icon, const QColor& color, double size, double dpr = 1.0);
// True when the icon renders as a real glyph (not a missing-glyph box or spelled-out letters).
bool iconGlyphAvailable(const IconGlyph& icon);

}  // namespace vt

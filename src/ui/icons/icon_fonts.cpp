#include "ui/icons/icon_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

namespace vt {
namespace {

struct FontFile {
  IconFont font;
  const char* resource;
};

const FontFile kFontFiles[] = {
    {IconFont::Material, ":/vt/fonts/material-icons.ttf"},
    {IconFont::MaterialOutlined, ":/vt/fonts/material-icons-outlined.ttf"},
    {IconFont::MaterialRound, ":/vt/fonts/material-icons-round.ttf"},
    {IconFont::MaterialSharp, ":/vt/fonts/material-icons-sharp.ttf"},
    {IconFont::FontAwesomeSolid, ":/vt/fonts/fa-solid-900.ttf"},
    {IconFont::FontAwesomeRegular, ":/vt/fonts/fa-regular-400.ttf"},
    {IconFont::FontAwesomeBrands, ":/vt/fonts/fa-brands-400.ttf"},
};

QHash<int, QString>& families() {
  static QHash<int, QString> f;
  return f;
}

QString svgResource(char32_t cp) { return QStringLiteral(":/vt/icons/%1.svg").arg(uint(cp), 4, 16, QChar('0')); }

}  // namespace

void registerKitFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const FontFile& f : kFontFiles) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f.resource));
    if (id < 0) continue;
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (!names.isEmpty()) families().insert(static_cast<int>(f.font), names.first());
  }
  // The editor's text face; Roboto is the closest face the system ships.
  QFont::insertSubstitution("Product Sans", "Roboto");
}

QString iconFontFamily(IconFont font) {
  registerKitFonts();
  return families().value(static_cast<int>(font));
}

QFont iconQFont(IconFont font, double size) {
  QFont f(iconFontFamily(font));
  f.setPixelSize(qMax(1, qRound(size)));
  f.setStyleStrategy(QFont::NoFontMerging);
  if (font == IconFont::FontAwesomeSolid) f.setWeight(QFont::Black);
  if (font == IconFont::FontAwesomeRegular) f.setWeight(QFont::Normal);
  f.setKerning(false);
  return f;
}

static QString iconText(const IconGlyph& icon) {
  if (!icon.name.isEmpty()) return icon.name;
  return QString::fromUcs4(&icon.codePoint, 1);
}

void paintIcon(QPainter& painter, const QRectF& box, const IconGlyph& icon, const QColor& color, double size) {
  if (icon.isNull()) return;
  const QRectF target(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
  if (icon.font == IconFont::NewVtIcons) {
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(target, iconPixmap(icon, color, size, dpr), QRectF());
    return;
  }
  painter.save();
  painter.setPen(color);
  painter.setFont(iconQFont(icon.font, size));
  painter.drawText(target, Qt::AlignCenter | Qt::TextDontClip, iconText(icon));
  painter.restore();
}

QPixmap iconPixmap(const IconGlyph& icon, const QColor& color, double size, double dpr) {
  const int px = qMax(1, qRound(size * dpr));
  QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (icon.font == IconFont::NewVtIcons) {
      registerKitFonts();
      QSvgRenderer svg(svgResource(icon.codePoint));
      svg.render(&p, QRectF(0, 0, px, px));
      p.setCompositionMode(QPainter::CompositionMode_SourceIn);
      p.fillRect(img.rect(), color);
    } else {
      paintIcon(p, QRectF(0, 0, px, px), icon, color, px);
    }
  }
  QPixmap pm = QPixmap::fromImage(img);
  pm.setDevicePixelRatio(dpr);
  return pm;
}

bool iconGlyphAvailable(const IconGlyph& icon) {
  if (icon.isNull()) return false;
  if (icon.font == IconFont::NewVtIcons) {
    registerKitFonts();
    return QFile::exists(svgResource(icon.codePoint)) && QSvgRenderer(svgResource(icon.codePoint)).isValid();
  }
  if (iconFontFamily(icon.font).isEmpty()) return false;
  QTextLayout layout(iconText(icon), iconQFont(icon.font, 24));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int glyphs = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 index : run.glyphIndexes()) {
      if (index == 0) return false;
      ++glyphs;
    }
  }
  return glyphs == 1;
}

}  // namespace vt

#include "paragraph_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "box_constraints.h"

namespace vt {
namespace {

constexpr double kNoWrapWidth = 1e6;
const QChar kEllipsis(0x2026);

struct Composed {
  QString text;
  QList<QTextLayout::FormatRange> formats;
  QFont font;
  double maxFontPx = 0;
  std::optional<double> height;
  bool rtl = false;
};

QTextCharFormat charFormat(const TextStyle& s, double scale) {
  QTextCharFormat f;
  f.setFont(s.toFont(scale), QTextCharFormat::FontPropertiesAll);
  f.setForeground(s.color);
  if (s.backgroundColor.isValid()) f.setBackground(s.backgroundColor);
  if (s.decorationColor.isValid()) f.setUnderlineColor(s.decorationColor);
  return f;
}

Composed compose(const ParagraphInput& in) {
  Composed c;
  for (const TextSpan& span : in.spans) {
    QString t = span.text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (t.isEmpty()) continue;
    c.formats.append({static_cast<int>(c.text.size()), static_cast<int>(t.size()), charFormat(span.style, in.textScale)});
    c.text += t;
    c.maxFontPx = std::max(c.maxFontPx, span.style.fontSize * in.textScale);
  }
  const TextStyle base = in.spans.empty() ? TextStyle{} : in.spans.front().style;
  c.font = base.toFont(in.textScale);
  c.height = base.height;
  c.rtl = in.textDirection == TextDirection::rtl;
  if (c.maxFontPx == 0) c.maxFontPx = base.fontSize * in.textScale;
  return c;
}

struct RawLayout {
  std::unique_ptr<QTextLayout> layout;
  int shown = 0;
  bool exceeded = false;
};

RawLayout runLayout(const Composed& c, double width, int maxLines, QTextOption::WrapMode wrap, bool justify) {
  RawLayout r;
  r.layout = std::make_unique<QTextLayout>(c.text, c.font, textMeasureDevice());
  QTextOption opt;
  opt.setTextDirection(c.rtl ? Qt::RightToLeft : Qt::LeftToRight);
  opt.setWrapMode(wrap);
  opt.setUseDesignMetrics(true);
  if (justify) opt.setAlignment(Qt::AlignJustify);
  r.layout->setTextOption(opt);
  r.layout->setFormats(c.formats);
  r.layout->setCacheEnabled(true);
  r.layout->beginLayout();
  for (;;) {
    QTextLine line = r.layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::isinf(width) ? kNoWrapWidth : width);
    if (r.shown == maxLines) {
      r.exceeded = true;
      break;
    }
    ++r.shown;
  }
  r.layout->endLayout();
  return r;
}

double naturalWidth(const QTextLayout& l, int count) {
  double w = 0;
  for (int i = 0; i < count; ++i) w = std::max(w, l.lineAt(i).naturalTextWidth());
  return w;
}

bool softWrapped(const QTextLayout& l, int count, int textLength) {
  for (int i = 0; i < count; ++i) {
    QTextLine line = l.lineAt(i);
    int end = line.textStart() + line.textLength();
    if (end >= textLength) continue;
    if (l.text().at(end - 1) != QChar::LineSeparator) return true;
  }
  return false;
}

// Cuts the text so that the last shown line ends in an ellipsis within `width`.
Composed ellipsize(const Composed& c, const QTextLayout& laid, int lastLine, double width) {
  QTextLine last = laid.lineAt(lastLine);
  const int start = last.textStart();
  Composed rest = c;
  int lineEnd = c.text.indexOf(QChar::LineSeparator, start);
  rest.text = c.text.mid(start, lineEnd < 0 ? -1 : lineEnd - start);
  rest.formats.clear();
  QFont ellipsisFont = c.font;
  for (auto f : c.formats) {
    int s = std::max(f.start, start), e = std::min(f.start + f.length, start + static_cast<int>(rest.text.size()));
    if (e <= s) continue;
    f.start = s - start;
    f.length = e - s;
    rest.formats.append(f);
    ellipsisFont = f.format.font();
  }
  const double ellipsisWidth = QFontMetricsF(ellipsisFont, textMeasureDevice()).horizontalAdvance(kEllipsis);
  RawLayout single = runLayout(rest, kInfinity, 1, QTextOption::NoWrap, false);
  QTextLine line = single.layout->lineAt(0);
  const double room = std::max(0.0, width - ellipsisWidth);
  int cut = line.xToCursor(room, QTextLine::CursorBetweenCharacters);
  while (cut > 0 && line.cursorToX(cut) > room + 1e-6) --cut;
  while (cut > 0 && rest.text.at(cut - 1).isSpace()) --cut;

  Composed out = c;
  out.text = c.text.left(start + cut) + kEllipsis;
  out.formats.clear();
  for (auto f : c.formats) {
    if (f.start >= start + cut) break;
    f.length = std::min(f.length, start + cut - f.start);
    out.formats.append(f);
  }
  if (!out.formats.isEmpty()) out.formats.last().length += 1;
  return out;
}

QHash<QString, std::shared_ptr<const ParagraphLayout>>& cache() {
  static QHash<QString, std::shared_ptr<const ParagraphLayout>> c;
  return c;
}
TextLayoutCacheStats& stats() {
  static TextLayoutCacheStats s;
  return s;
}
constexpr qsizetype kCacheLimit = 4096;

QString cacheKey(const ParagraphInput& in, double minWidth, double maxWidth) {
  QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                    .arg(minWidth)
                    .arg(maxWidth)
                    .arg(static_cast<int>(in.textAlign))
                    .arg(in.softWrap ? 1 : 0)
                    .arg(static_cast<int>(in.overflow))
                    .arg(in.maxLines ? *in.maxLines : -1)
                    .arg(in.textScale)
                    .arg(static_cast<int>(in.textDirection));
  for (const TextSpan& s : in.spans) {
    key += QChar(0x1f);
    key += s.style.cacheKey();
    key += QChar(0x1e);
    key += s.text;
  }
  return key;
}

}  // namespace

QString ParagraphInput::plainText() const {
  QString t;
  for (const TextSpan& s : spans) t += s.text;
  return t;
}

ParagraphLayout::~ParagraphLayout() = default;

void ParagraphLayout::paint(QPainter& painter, QPointF offset) const {
  if (!layout_) return;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) layout_->lineAt(i).draw(&painter, offset);
}

std::shared_ptr<const ParagraphLayout> buildParagraph(const ParagraphInput& in, double minWidth, double maxWidth) {
  auto out = std::make_shared<ParagraphLayout>();
  Composed c = compose(in);
  const bool ellipsis = in.overflow == TextOverflow::ellipsis;
  const bool widthMatters = in.softWrap || ellipsis;
  int maxLines = in.maxLines ? std::max(1, *in.maxLines) : INT_MAX;
  if (ellipsis && !in.maxLines) maxLines = 1;
  const bool justify = in.textAlign == TextAlign::justify;
  const double wrapWidth = widthMatters ? maxWidth : kInfinity;
  const auto wrapMode = in.softWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;

  RawLayout raw = runLayout(c, in.softWrap ? wrapWidth : kInfinity, maxLines, wrapMode, justify);
  // Width of the text without wrapping, the paragraph's preferred width.
  double maxIntrinsic;
  const bool wrapped = softWrapped(*raw.layout, raw.shown, c.text.size());
  if (!raw.exceeded && !wrapped) {
    maxIntrinsic = naturalWidth(*raw.layout, raw.shown);
  } else if (wrapped) {
    // A line broke because the text did not fit: unwrapped, it is at least as wide as the line.
    maxIntrinsic = std::max(maxWidth, naturalWidth(*raw.layout, raw.shown));
  } else {
    RawLayout unwrapped = runLayout(c, kInfinity, INT_MAX, QTextOption::NoWrap, false);
    maxIntrinsic = naturalWidth(*unwrapped.layout, unwrapped.shown);
  }
  bool exceeded = raw.exceeded;
  if (ellipsis && raw.shown > 0) {
    const bool tooWide = raw.layout->lineAt(raw.shown - 1).naturalTextWidth() > maxWidth + 1e-6;
    if (exceeded || tooWide) {
      Composed cut = ellipsize(c, *raw.layout, raw.shown - 1, maxWidth);
      raw = runLayout(cut, in.softWrap ? wrapWidth : kInfinity, maxLines, wrapMode, justify);
      c = std::move(cut);
      exceeded = true;
    }
  }
  out->didExceedMaxLines_ = exceeded;
  out->maxIntrinsicWidth_ = maxIntrinsic;
  out->width_ = std::clamp(maxIntrinsic, minWidth, std::max(minWidth, maxWidth));
  if (std::isinf(out->width_)) out->width_ = maxIntrinsic;

  double top = 0;
  for (int i = 0; i < raw.shown; ++i) {
    QTextLine line = raw.layout->lineAt(i);
    double asc = line.ascent(), desc = line.descent();
    double ascent = asc, lineHeight = asc + desc;
    if (c.height && asc + desc > 0) {
      lineHeight = c.maxFontPx * *c.height;
      ascent = asc * lineHeight / (asc + desc);
    }
    const double natural = line.naturalTextWidth();
    const double free = out->width_ - natural;
    double x = 0;
    const bool rtl = in.textDirection == TextDirection::rtl;
    switch (in.textAlign) {
      case TextAlign::right: x = free; break;
      case TextAlign::center: x = free / 2; break;
      case TextAlign::start: x = rtl ? free : 0; break;
      case TextAlign::end: x = rtl ? 0 : free; break;
      case TextAlign::justify: x = rtl ? free : 0; break;
      case TextAlign::left: break;
    }
    line.setPosition(QPointF(x, top + ascent - asc));
    out->longestLine_ = std::max(out->longestLine_, natural);
    QString text = c.text.mid(line.textStart(), line.textLength());
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    out->lines_.push_back({text, QRectF(x, top, natural, lineHeight), top + ascent});
    top += lineHeight;
  }
  if (raw.shown == 0) {
    QFontMetricsF fm(c.font, textMeasureDevice());
    top = c.height ? c.maxFontPx * *c.height : fm.ascent() + fm.descent();
  }
  out->height_ = top;
  out->layout_ = std::move(raw.layout);
  return out;
}

std::shared_ptr<const ParagraphLayout> layoutParagraph(const ParagraphInput& in, double minWidth, double maxWidth) {
  const QString key = cacheKey(in, minWidth, maxWidth);
  auto& c = cache();
  auto it = c.constFind(key);
  if (it != c.constEnd()) {
    ++stats().hits;
    return *it;
  }
  ++stats().misses;
  if (c.size() >= kCacheLimit) c.clear();
  auto built = buildParagraph(in, minWidth, maxWidth);
  c.insert(key, built);
  return built;
}

double paragraphMinIntrinsicWidth(const ParagraphInput& in) {
  Composed c = compose(in);
  RawLayout r = runLayout(c, 0, INT_MAX, QTextOption::WordWrap, false);
  return naturalWidth(*r.layout, r.shown);
}

TextLayoutCacheStats textLayoutCacheStats() {
  TextLayoutCacheStats s = stats();
  s.entries = static_cast<std::size_t>(cache().size());
  return s;
}

void clearTextLayoutCache() {
  cache().clear();
  stats() = {};
}

}  // namespace vt

#include "ui/core/fuzzy_search.h"

#include <algorithm>

namespace vt {

double fuzzyScore(const QString& query, const QString& term) {
  const QString q = query.toLower().trimmed();
  const QString s = term.toLower();
  if (q.isEmpty()) return 0;
  if (s == q) return 0;
  if (s.startsWith(q)) return 0.5;
  const qsizetype at = s.indexOf(q);
  if (at > 0) {
    const QChar before = s[at - 1];
    return before.isLetterOrNumber() ? 1.0 : 0.75;
  }
  // Every query character in order: a looser match, better when the gaps are small.
  qsizetype pos = 0, gaps = 0, last = -1;
  for (const QChar c : q) {
    const qsizetype found = s.indexOf(c, pos);
    if (found < 0) return 2.0;
    if (last >= 0) gaps += found - last - 1;
    last = found;
    pos = found + 1;
  }
  return 1.5 + 0.49 * std::min(1.0, static_cast<double>(gaps) / std::max<qsizetype>(1, s.size()));
}

QStringList fuzzySearch(const QString& query, const QVector<FuzzyEntry>& entries, double threshold) {
  struct Hit {
    double score;
    int index;
  };
  QVector<Hit> hits;
  for (int i = 0; i < entries.size(); ++i) {
    double best = 1e9;
    for (const QString& term : entries[i].terms) best = std::min(best, fuzzyScore(query, term));
    if (best < threshold) hits.push_back({best, i});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score < b.score; });
  QStringList out;
  for (const Hit& h : hits) out << entries[h.index].key;
  return out;
}

QString toTitleCase(const QString& text) {
  const bool allCaps = text == text.toUpper();
  QStringList words;
  QString current;
  auto flush = [&] {
    if (!current.isEmpty()) words << current;
    current.clear();
  };
  for (const QChar c : text) {
    if (c == ' ' || c == '.' || c == '/' || c == '\\' || c == '_' || c == '-') {
      flush();
      continue;
    }
    if (!allCaps && c.isUpper()) flush();
    current += c;
  }
  flush();
  for (QString& w : words) w = w.left(1).toUpper() + w.mid(1).toLower();
  return words.join(' ');
}

}  // namespace vt

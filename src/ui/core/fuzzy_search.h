#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vt {

// Score of one term against a query: lower is better, 0 for an exact match ignoring case,
// 2.0 or more for no match.
double fuzzyScore(const QString& query, const QString& term);

struct FuzzyEntry {
  QString key;
  QStringList terms;
};
// Keys of the entries whose best term scores below `threshold`, best first (stable for ties).
QStringList fuzzySearch(const QString& query, const QVector<FuzzyEntry>& entries, double threshold = 2.0);

// "myLabel_name" -> "My Label Name": words split before capitals (unless the text is all capitals)
// and at spaces, dots, slashes, back-slashes, underscores and hyphens.
QString toTitleCase(const QString& text);

}  // namespace vt

#pragma once

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/core/placement.h"

namespace vt {

class SearchableMenu;

// Opens, below a caller-built button, a floating list of options with a search field on top.
// Typing filters, arrow keys (and Tab) move a highlight, Enter or a click picks.
class VantrelSearchableModalButton : public QWidget {
  Q_OBJECT
 public:
  struct Item {
    QString key;
    QString label;
  };
  struct Options {
    QVector<Item> items;
    double menuWidth = 300;
    QString searchHint = QStringLiteral("Search...");
    double itemHeight = 36;
    std::optional<QColor> menuColor;  // panelColor
    int numItemsToShow = 6;
    QMargins itemPadding = QMargins(16, 0, 16, 0);
    // Draws an option inside the row's padding instead of its label.
    std::function<void(QPainter& painter, const QRectF& content, const QString& key, const QString& label)> itemPainter;
  };
  using ButtonBuilder = std::function<QWidget*(std::function<void()> toggle)>;

  VantrelSearchableModalButton(ButtonBuilder buttonBuilder, Options options, QWidget* parent = nullptr);
  ~VantrelSearchableModalButton() override;

  void toggle();
  bool isOpen() const { return menu_ != nullptr; }
  SearchableMenu* menu() const { return menu_; }
  double listHeight() const { return (options_.itemHeight + 2) * options_.numItemsToShow + 42; }
  const Options& options() const { return options_; }

 signals:
  void selected(const QString& key);

 private:
  friend class SearchableMenu;
  void close();

  Options options_;
  QWidget* button_;
  QPointer<SearchableMenu> menu_;
};

class SearchableMenu : public QWidget {
  Q_OBJECT
 public:
  explicit SearchableMenu(VantrelSearchableModalButton* owner);
  QLineEdit* searchField() const { return search_; }
  const QStringList& filtered() const { return filtered_; }
  int selectedIndex() const { return highlight_.selectedIndex; }
  int firstVisibleIndex() const { return highlight_.firstVisibleIndex; }
  double listScrollOffset() const;
  void clickRow(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void runSearch();
  void pick(int row);
  QString labelOf(const QString& key) const;

  VantrelSearchableModalButton* owner_;
  QLineEdit* search_;
  QAbstractScrollArea* list_;
  QStringList filtered_;
  ListHighlight highlight_;
  bool closing_ = false;
  friend class SearchableList;
};

}  // namespace vt

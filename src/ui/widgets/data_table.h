#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/icons/icon_fonts.h"

class QLabel;

namespace vt {

class VantrelHoverWidget;
class HoverableIcon;

// A small read-only table whose columns share the width in fixed proportions.
class VantrelDataTable : public QWidget {
  Q_OBJECT
 public:
  VantrelDataTable(QStringList columnTitles, QList<QList<QWidget*>> rows, QVector<int> columnWeights,
                   QWidget* parent = nullptr);
  QVector<double> columnWidths() const;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  int rowHeight(int row, const QVector<double>& widths) const;
  QStringList titles_;
  QList<QList<QWidget*>> rows_;
  QVector<int> weights_;
  static constexpr int kMargin = 8;
  static constexpr int kSpacing = 24;
  static constexpr int kHeaderHeight = 48;
};

// Cells of the editor's data tables.
QWidget* textDataCell(const QString& text);
// "Mar 5 , 3:07 PM" this year, "Mar 5, 2023 , 3:07 PM" other years (English).
QString formatTableDate(const QDateTime& date, const QDateTime& now);
QWidget* dateDataCell(const QDateTime& date, const QDateTime& now = QDateTime::currentDateTime());
QWidget* linkDataCell(const QString& text, const QString& address, std::function<void()> onTap = {},
                      const QString& tooltip = {});
QWidget* userDataCell(std::optional<QString> displayName, std::optional<QString> email, std::optional<QString> photoUrl);
// Colour of a user's avatar, derived from the e-mail.
QColor userAvatarColor(const QString& email);

// A delete icon that brightens by 25 under the pointer.
class DataTableIcon : public QWidget {
  Q_OBJECT
 public:
  DataTableIcon(QColor color, std::function<void()> onTap, QWidget* parent = nullptr);
  QColor currentColor() const;
  bool isHovered() const { return hovered_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QColor color_;
  std::function<void()> onTap_;
  bool hovered_ = false;
};

// One row of a settings section list: icon, title and an information icon.
struct TabData {
  QString title;
  std::optional<IconGlyph> icon;
  QString imagePath;
  QString description;
};
class SettingsItem : public QWidget {
  Q_OBJECT
 public:
  SettingsItem(TabData tab, bool selected, QWidget* parent = nullptr);
  void setSelected(bool selected);
  QColor backgroundColor() const;
  QColor titleColor() const;
  bool isHovered() const;

 private:
  TabData tab_;
  bool selected_;
  VantrelHoverWidget* hover_;
  QLabel* title_;
  HoverableIcon* icon_ = nullptr;
  void refresh();
};

}  // namespace vt

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace vt {

struct AppContext;

// The loading screen shown wherever a page waits.
class SplashWidget : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWidget(std::optional<QColor> background = std::nullopt, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::optional<QColor> background_;
};

// Laid over pages while the window is narrower than 1000 logical pixels.
class BlockSmallScreenWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BlockSmallScreenWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// Staging, alpha and enterprise editions: the signed-in user has no access.
class BlockStagingScreenWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BlockStagingScreenWidget(AppContext& context, QWidget* parent = nullptr);
};

// A screen that a later part of the editor builds: it names the screen and what the route gave it.
class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  PlaceholderPage(const QString& screen, const QString& details, QWidget* parent = nullptr);
};

// The dashboard frame: a side bar with the views and "Log out", and the view's page.
class DashboardPageHolder : public QWidget {
  Q_OBJECT
 public:
  DashboardPageHolder(AppContext& context, const QString& view, QWidget* parent = nullptr);
};

}  // namespace vt

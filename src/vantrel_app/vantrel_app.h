#pragma once

#include <QPointer>
#include <QWidget>
#include <nlohmann/json.hpp>
#include <optional>

#include "vantrel_app/navigation_history.h"
#include "vantrel_app/route_configuration.h"

namespace vt {

struct AppContext;
class BlockSmallScreenWidget;

// The root window: routes by path through the route table, applies the sign-in and edition
// access rules around each page, sets the window title and lays the small-window block over
// pages that need a large window.
class VantrelApp : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSmallScreenWidth = 1000;

  explicit VantrelApp(AppContext& context, QWidget* parent = nullptr);

  void navigate(const QString& path);
  // Navigates and drops the two routes below the new one from the history.
  void safeNavigateToBaseRoute(const QString& path);
  const NavigationHistory& history() const { return history_; }
  // Shows a page that has no route.
  void pushPage(QWidget* page);

  QWidget* currentPage() const { return page_; }
  const QString& currentPath() const { return path_; }
  const RouteConfiguration& routes() const { return routes_; }
  bool isSmallScreen() const { return vt::isSmallScreen(width()); }
  bool smallScreenBlockShown() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void showRoute();
  QWidget* buildPage(const RouteMatch& match);
  QWidget* buildSplashPage();
  void setPage(QWidget* page, bool blocksSmallScreens, const QString& title);
  void onUserStream();
  bool hasAccessToEdition() const;

  AppContext& context_;
  RouteConfiguration routes_;
  QString path_;
  NavigationHistory history_;
  std::optional<RouteMatch> match_;
  QPointer<QWidget> page_;
  QPointer<BlockSmallScreenWidget> smallBlock_;
  bool blocksSmallScreens_ = false;
  // The shown route waits for the user stream (splash or sign-in in place of the page).
  bool waitingForUser_ = false;
};

}  // namespace vt

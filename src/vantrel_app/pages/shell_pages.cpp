#include "vantrel_app/pages/shell_pages.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/theme/text_styles.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/progress_indicators.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"
#include "vantrel_app/pages/account_page.h"

namespace vt {
namespace {

QLabel* themedLabel(const QString& text, TextStyle style) {
  auto* l = new QLabel(text);
  l->setFont(style.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, style.color);
  l->setPalette(p);
  l->setWordWrap(true);
  return l;
}

struct ViewLink {
  const char* view;
  const char* path;
  const char* title;
};
const ViewLink kSideBarViews[] = {
    {"homePage", "/dashboard", "Projects"},
    {"myOrg", "/team", "My Team"},
    {"marketplace", "/marketplace", "Marketplace"},
    {"resources", "/resources", "Resources"},
    {"community", "/community", "Community"},
    {"accountInfo", "/account", "My Account"},
};

}  // namespace

SplashWidget::SplashWidget(std::optional<QColor> background, QWidget* parent) : QWidget(parent), background_(background) {
  setObjectName("SplashWidget");
  auto* l = new QVBoxLayout(this);
  l->addStretch();
  l->addWidget(new RotatingVtIndicator, 0, Qt::AlignCenter);
  l->addStretch();
}

void SplashWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_.value_or(theme().navPanelColor));
}

BlockSmallScreenWidget::BlockSmallScreenWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("BlockSmallScreenWidget");
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(24, 24, 24, 24);
  l->addWidget(themedLabel("Vantrel", title1(theme())), 0, Qt::AlignLeft);
  l->addSpacing(40);
  auto* title = themedLabel("Window too small", title2(theme()).withWeight(700));
  title->setAlignment(Qt::AlignCenter);
  l->addWidget(title);
  auto* text = themedLabel("You're signed in! But it seems the window for Vantrel is too small or too zoomed in.",
                           subtitle1(theme()));
  text->setAlignment(Qt::AlignCenter);
  l->addWidget(text);
  l->addStretch();
}

void BlockSmallScreenWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme().primaryBackground);
}

BlockStagingScreenWidget::BlockStagingScreenWidget(AppContext& context, QWidget* parent) : QWidget(parent) {
  setObjectName("BlockStagingScreenWidget");
  auto* l = new QVBoxLayout(this);
  l->addStretch();
  auto* title = themedLabel("User Not Authorized", title2(theme()).withWeight(700));
  title->setAlignment(Qt::AlignCenter);
  l->addWidget(title);
  auto* email = themedLabel(QString::fromStdString(context.userInfo.currentUserEmail()), subtitle2(theme()));
  email->setAlignment(Qt::AlignCenter);
  l->addWidget(email);
  auto* text = themedLabel(
      QString("You do not have access to this page. Make sure you are signed in with the correct account.\n"
              "Please reach out to %1 if you believe should have access to this version of Vantrel.")
          .arg(QString::fromStdString(BuildEnvironment::current().supportEmail())),
      bodyText1(theme()));
  text->setAlignment(Qt::AlignCenter);
  l->addWidget(text);
  auto* logOut = new VtButtonWidget("Log out", preset(largePrimary, {.height = 50, .width = 140}));
  logOut->setOnPressed([&context] {
    context.session.signOut();
    context.navigate("/");
  });
  l->addWidget(logOut, 0, Qt::AlignCenter);
  l->addStretch();
}

PlaceholderPage::PlaceholderPage(const QString& screen, const QString& details, QWidget* parent) : QWidget(parent) {
  setObjectName("PlaceholderPage");
  setAutoFillBackground(true);
  auto* l = new QVBoxLayout(this);
  l->addStretch();
  auto* title = themedLabel(screen, title1(theme()));
  title->setObjectName("placeholder-screen");
  title->setAlignment(Qt::AlignCenter);
  l->addWidget(title);
  if (!details.isEmpty()) {
    auto* d = themedLabel(details, bodyText2(theme()));
    d->setObjectName("placeholder-details");
    d->setAlignment(Qt::AlignCenter);
    l->addWidget(d);
  }
  auto* note = themedLabel("This screen is not part of this version of the editor yet.", bodyText2(theme()));
  note->setAlignment(Qt::AlignCenter);
  l->addWidget(note);
  l->addStretch();
}

DashboardPageHolder::DashboardPageHolder(AppContext& context, const QString& view, QWidget* parent) : QWidget(parent) {
  setObjectName("DashboardPageHolder");
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* side = new QWidget;
  side->setObjectName("dashboard-side-bar");
  side->setFixedWidth(220);
  side->setAutoFillBackground(true);
  QPalette sp = side->palette();
  sp.setColor(QPalette::Window, theme().navPanelColor);
  side->setPalette(sp);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(12, 20, 12, 16);
  sideLayout->setSpacing(6);
  sideLayout->addWidget(themedLabel("Vantrel", title2(theme()).withWeight(700)));
  sideLayout->addSpacing(16);
  for (const auto& v : kSideBarViews) {
    const bool selected = view == v.view;
    auto* b = new VtButtonWidget(v.title, [selected](const ThemeTokens& t) {
      VtButtonOptions o = largeSecondary(t);
      o.color = selected ? t.primaryColor : QColor(Qt::transparent);
      o.elevation = 0;
      o.width = 196;
      o.height = 40;
      o.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
      TextStyle s = bodyText1(t);
      if (selected) s.color = QColor(Qt::white);
      o.textStyle = s;
      return o;
    });
    b->setObjectName(QString("side-bar-") + v.view);
    const QString path = v.path;
    b->setOnPressed([&context, path] { context.navigate(path); });
    sideLayout->addWidget(b);
  }
  sideLayout->addStretch();
  sideLayout->addWidget(themedLabel(QString::fromStdString(context.userInfo.currentUserEmail()), bodyText2(theme())));
  auto* logOut = new VtButtonWidget("Log out", preset(largeSecondary, {.height = 40, .width = 196}));
  logOut->setObjectName("log-out");
  logOut->setOnPressed([&context] {
    context.session.signOut();
    context.navigate("/");
  });
  sideLayout->addWidget(logOut);
  row->addWidget(side);

  QWidget* page = nullptr;
  if (view == "accountInfo") {
    page = new AccountPage(context);
  } else {
    QString title = view;
    for (const auto& v : kSideBarViews)
      if (view == v.view) title = v.title;
    page = new PlaceholderPage(title, "Dashboard view \"" + view + "\"");
  }
  row->addWidget(page, 1);
}

}  // namespace vt

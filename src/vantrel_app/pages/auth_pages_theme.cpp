#include "vantrel_app/pages/auth_pages_theme.h"

#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"

namespace vt {
namespace auth_theme {

namespace {
TextStyle style(double size, int weight, const QColor& color) {
  TextStyle s;
  s.size = size;
  s.weight = weight;
  s.color = color;
  return s;
}
}  // namespace

TextStyle title2() { return style(24, 500, Qt::white); }
TextStyle title3() { return style(20, 500, Qt::white); }
TextStyle subtitle1() { return style(16, 400, Qt::white); }
TextStyle subtitle2() { return style(16, 400, kSecondaryText); }
TextStyle bodyText1() { return style(14, 400, Qt::white); }
TextStyle bodyText2() { return style(14, 400, kSecondaryText); }

QLabel* label(const QString& text, const TextStyle& s, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(s.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, s.color);
  l->setPalette(p);
  l->setWordWrap(true);
  return l;
}

QRegularExpression allowedCharacters() { return QRegularExpression("^[^\\r\\n]$"); }

VantrelTextField* field(const QString& labelText, const QString& hint, const QString& objectName, bool obscure,
                        std::function<std::optional<QString>(const QString&)> validator, QWidget* parent) {
  VantrelTextField::Options o;
  o.labelText = labelText;
  o.hintText = hint;
  o.filled = true;
  o.fillColor = kPanelBackground;
  o.borderColor = kFieldBorder;
  o.focusedBorderColor = kPrimary;
  o.cursorColor = kPrimary;
  o.textColor = Qt::white;
  o.labelStyle = bodyText2();
  o.hintStyle = bodyText2();
  o.obscureText = obscure;
  o.autocorrect = !obscure;
  o.autofocus = false;
  o.maxLines = 1;
  o.validator = std::move(validator);
  o.allowedCharacters = allowedCharacters();
  auto* f = new VantrelTextField(o, parent);
  f->setObjectName(objectName);
  // The pages keep their dark look in both editor themes.
  if (QLineEdit* line = f->lineEdit()) {
    line->setStyleSheet(QString("QLineEdit { background: transparent; border: none; color: white; "
                                "selection-background-color: %1; }")
                            .arg(kPrimary.name()));
    QPalette p = line->palette();
    p.setColor(QPalette::PlaceholderText, kSecondaryText);
    line->setPalette(p);
  }
  if (obscure) {
    auto* eye = new VantrelIconButton(materialIcon("visibility_off"),
                                      VantrelIconButton::Style{.iconColor = kSecondaryText, .padding = 4, .iconSize = 22});
    eye->setFocusPolicy(Qt::NoFocus);
    eye->setObjectName(objectName + "-visibility");
    eye->setOnPressed([f, eye] {
      QLineEdit* line = f->lineEdit();
      if (!line) return;
      const bool nowVisible = line->echoMode() == QLineEdit::Password;
      line->setEchoMode(nowVisible ? QLineEdit::Normal : QLineEdit::Password);
      eye->setToolTip(nowVisible ? "Hide" : "Show");
    });
    f->setSuffixWidget(eye);
  }
  return f;
}

VtButtonWidget* primaryButton(const QString& text, const QString& objectName, double width, double height) {
  ButtonPresetArgs a;
  a.backgroundColor = kPrimary;
  a.color = kPrimary;
  a.width = width;
  a.height = height;
  auto* b = new VtButtonWidget(text, [a](const ThemeTokens& t) {
    VtButtonOptions o = largePrimary(t, a);
    o.color = kPrimary;
    o.width = a.width;
    o.height = a.height;
    TextStyle ts = bodyText1();
    ts.weight = 500;
    ts.size = 16;
    o.textStyle = ts;
    return o;
  });
  b->setObjectName(objectName);
  return b;
}

VtButtonWidget* linkButton(const QString& text, const QColor& color) {
  return new VtButtonWidget(text, [color](const ThemeTokens& t) {
    VtButtonOptions o = smallText(t);
    o.color = QColor(Qt::transparent);
    o.elevation = 0;
    o.hoverElevation = 0;
    o.hoverColor = QColor(255, 255, 255, 20);
    TextStyle ts = bodyText1();
    ts.color = color;
    ts.weight = 500;
    o.textStyle = ts;
    o.height = 40;
    return o;
  });
}

bool responsiveVisibility(int width, bool phone, bool tablet, bool tabletLandscape, bool desktop) {
  if (width < 479) return phone;
  if (width < 767) return tablet;
  if (width < 991) return tabletLandscape;
  return desktop;
}

}  // namespace auth_theme

namespace {

class CardWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(auth_theme::kFieldBorder, 1));
    p.setBrush(auth_theme::kFieldFill);
    p.drawRoundedRect(r, 16, 16);
  }
};

class StripWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = QRectF(rect()).adjusted(1, 0, -1, -1);
    path.addRoundedRect(r, 15, 15);
    QPainterPath top;
    top.addRect(QRectF(r.left(), r.top(), r.width(), 16));
    p.fillPath(path.united(top), auth_theme::kPageBackground);
  }
};

class CardWidthFilter : public QObject {
 public:
  CardWidthFilter(QWidget* card, int maxWidth, QObject* parent) : QObject(parent), card_(card), max_(maxWidth) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const int w = static_cast<QWidget*>(watched)->width();
      card_->setFixedWidth(std::min(max_, int(w * 0.95)));
    }
    return false;
  }

 private:
  QWidget* card_;
  int max_;
};

// The page background: the page colour with a soft glow of the accent colour.
class BackgroundWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), auth_theme::kPageBackground);
    QRadialGradient g(QPointF(width() * 0.15, height() * 0.1), std::max(width(), height()) * 0.7);
    QColor c = auth_theme::kPrimary;
    c.setAlpha(55);
    g.setColorAt(0, c);
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(rect(), g);
    QRadialGradient g2(QPointF(width() * 0.9, height() * 0.95), std::max(width(), height()) * 0.5);
    QColor c2 = auth_theme::kSecondary;
    c2.setAlpha(28);
    g2.setColorAt(0, c2);
    g2.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(rect(), g2);
  }
};

}  // namespace

AuthPageFrame::AuthPageFrame(QWidget* page, AppContext& context, int maxCardWidth, bool statusLink) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* background = new BackgroundWidget(page);
  outer->addWidget(background);
  auto* bgLayout = new QVBoxLayout(background);
  bgLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(background);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  bgLayout->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 44, 16, 50);
  column->setSpacing(16);

  auto* logo = auth_theme::label("Vantrel", auth_theme::title2().withSize(34).withWeight(700));
  logo->setObjectName("logo");
  logo->setAlignment(Qt::AlignCenter);
  column->addWidget(logo, 0, Qt::AlignHCenter);

  cardWidget_ = new CardWidget;
  cardWidget_->setFixedWidth(maxCardWidth);
  // 95 % of the window, at most the card's width.
  content->installEventFilter(new CardWidthFilter(cardWidget_, maxCardWidth, content));
  auto* cardOuter = new QVBoxLayout(cardWidget_);
  cardOuter->setContentsMargins(0, 0, 0, 0);
  cardOuter->setSpacing(0);
  auto* cardInner = new QWidget;
  card_ = new QVBoxLayout(cardInner);
  card_->setContentsMargins(28, 28, 28, 24);
  card_->setSpacing(12);
  cardOuter->addWidget(cardInner);
  column->addWidget(cardWidget_, 0, Qt::AlignHCenter);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(16);
  footer->addStretch();
  auto* rights = auth_theme::label(QString("© %1 Vantrel. All rights reserved.").arg(QDate::currentDate().year()),
                                   auth_theme::bodyText2());
  rights->setWordWrap(false);
  footer->addWidget(rights);
  struct Link {
    const char* text;
    const char* event;
    QString url;
  };
  std::vector<Link> links = {
      {"Terms of Service", "open_terms_of_service", QString::fromStdString(BuildEnvironment::current().productSiteUrl() + "/tos")},
      {"Privacy Policy", "open_privacy_policy", QString::fromStdString(BuildEnvironment::current().productSiteUrl() + "/pp")},
  };
  if (statusLink)
    links.push_back({"Status", "open_url_whitelist", QString::fromStdString(BuildEnvironment::current().webAppBaseUrl() + "/url-access")});
  for (const auto& link : links) {
    auto* b = auth_theme::linkButton(link.text, Qt::white);
    const std::string event = link.event;
    const QString url = link.url;
    b->setOnPressed([&context, event, url] {
      vtLogEvent(event);
      if (context.openUrl) context.openUrl(url);
    });
    footer->addWidget(b);
  }
  footer->addStretch();
  column->addLayout(footer);
  column->addStretch();
}

void AuthPageFrame::addCardStrip(QWidget* strip) {
  auto* band = new StripWidget;
  band->setFixedHeight(60);
  auto* l = new QHBoxLayout(band);
  l->setContentsMargins(28, 0, 28, 0);
  l->addStretch();
  l->addWidget(strip);
  l->addStretch();
  static_cast<QVBoxLayout*>(cardWidget_->layout())->addWidget(band);
}

}  // namespace vt

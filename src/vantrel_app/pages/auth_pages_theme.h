#pragma once

#include <QColor>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <functional>

#include "ui/theme/text_styles.h"

class QWidget;
class QVBoxLayout;


namespace vt {

struct AppContext;
class VantrelTextField;
class VtButtonWidget;

// The fixed dark look of the sign-in pages.
namespace auth_theme {
inline const QColor kPrimary{0x4B, 0x39, 0xEF};
inline const QColor kSecondary{0x39, 0xD2, 0xC0};
inline const QColor kFieldBorder{0x32, 0x3B, 0x45};
inline const QColor kFieldFill = QColor::fromRgba(0xCB1A1F24);
inline const QColor kPageBackground{0x1D, 0x24, 0x29};
inline const QColor kPanelBackground{0x14, 0x18, 0x1B};
inline const QColor kSecondaryText{0x95, 0xA1, 0xAC};

TextStyle title2();
TextStyle title3();
TextStyle subtitle1();
TextStyle subtitle2();
TextStyle bodyText1();
TextStyle bodyText2();

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent = nullptr);

// A text field in the pages' colours. `obscure` adds the eye toggle.
VantrelTextField* field(const QString& label, const QString& hint, const QString& objectName, bool obscure,
                        std::function<std::optional<QString>(const QString&)> validator, QWidget* parent = nullptr);
// The main button of the pages (primary colour).
VtButtonWidget* primaryButton(const QString& text, const QString& objectName, double width, double height);
// A flat text button in the accent colour.
VtButtonWidget* linkButton(const QString& text, const QColor& color);

// Every character except line breaks.
QRegularExpression allowedCharacters();

// Width classes of the pages.
bool responsiveVisibility(int width, bool phone = true, bool tablet = true, bool tabletLandscape = true,
                          bool desktop = true);

}  // namespace auth_theme

// The frame shared by the sign-in pages: background, logo, the card (content added by the page)
// and the footer with the terms, privacy and status links.
class AuthPageFrame {
 public:
  AuthPageFrame(QWidget* page, AppContext& context, int maxCardWidth, bool statusLink);
  QVBoxLayout* card() const { return card_; }
  QWidget* cardWidget() const { return cardWidget_; }
  // A band under the card's content (sign-in and create-account strips).
  void addCardStrip(QWidget* strip);

 private:
  QVBoxLayout* card_ = nullptr;
  QWidget* cardWidget_ = nullptr;
};

}  // namespace vt

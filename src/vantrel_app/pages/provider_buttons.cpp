#include "vantrel_app/pages/provider_buttons.h"

#include "ui/widgets/vt_button.h"

namespace vt {

VtButtonWidget* providerSignInButton(const QString& provider, char32_t brandGlyph) {
  auto* b = new VtButtonWidget("Sign in with " + provider, [](const ThemeTokens& t) {
    VtButtonOptions o = largeSecondary(t);
    o.color = QColor(Qt::white);
    o.hoverColor = QColor(0xEE, 0xEE, 0xEE);
    o.width = 174;
    o.height = 44;
    o.elevation = 2;
    o.borderRadius = Radii::all(8);
    o.iconSize = 20;
    o.iconColor = QColor(0x14, 0x18, 0x1B);
    TextStyle ts;
    ts.size = 14;
    ts.weight = 500;
    ts.color = QColor(0x14, 0x18, 0x1B);
    o.textStyle = ts;
    return o;
  });
  b->setIcon(fontAwesomeIcon(brandGlyph, IconFont::FontAwesomeBrands));
  b->setObjectName("sign-in-with-" + provider.toLower());
  return b;
}

QString providerNotAvailableOfflineText(const QString& provider) {
  return "Error: Sign-in with " + provider +
         " needs an outside service and is not available offline. Sign in with your email and password.";
}

}  // namespace vt

#pragma once

#include <QString>

namespace vt {

class VtButtonWidget;

// "Sign in with <provider>": a white raised button with the provider's brand icon.
VtButtonWidget* providerSignInButton(const QString& provider, char32_t brandGlyph);

// The message shown for providers that need an outside service.
QString providerNotAvailableOfflineText(const QString& provider);

}  // namespace vt

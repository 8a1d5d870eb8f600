#pragma once

class QWidget;

namespace vt {

struct AppContext;

// Signs the user in to the community site: asks the backend for a single-sign-on address and
// opens it in the browser, with message bars on `host` while it waits and when it fails.
void loginToCommunity(AppContext& context, QWidget* host);

}  // namespace vt

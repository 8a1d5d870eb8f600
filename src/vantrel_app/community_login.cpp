#include "vantrel_app/community_login.h"

#include <QPointer>

#include "ui/widgets/snack_bar.h"
#include "vantrel_app/analytics.h"
#include "vantrel_app/app_context.h"
#include "vantrel_app/build_environment.h"

namespace vt {

void loginToCommunity(AppContext& context, QWidget* host) {
  // The local sign-in keeps no "verified" state, so there is no address to verify first.
  if (!context.userInfo.isSignedIn()) return;
  const QString site = QString::fromStdString(BuildEnvironment::current().communitySiteHost());
  SnackBarOptions loading;
  loading.showLoadingIndicator = true;
  loading.useLoadingDuration = true;
  showSnackBar(host, "Logging you into " + site + ". Please wait... ", SnackBarType::neutral, loading);
  vtLogEvent("tap-community-link");
  QPointer<QWidget> guard(host);
  context.account.getSSOLoginUrl([&context, guard, site](const std::string& url) {
    if (url.empty()) {
      vtLogEvent("community-link-error", {{"error_message", "Single sign-on is not available offline."}});
      if (!guard) return;
      hideCurrentSnackBar(guard);
      showSnackBar(guard, "Logging into " + site + " needs an outside service and is not available offline.",
                   SnackBarType::error);
      return;
    }
    vtLogEvent("community-link-created");
    if (guard) hideCurrentSnackBar(guard);
    if (context.openUrl) context.openUrl(QString::fromStdString(url));
    vtLogEvent("community-link-launched");
  });
}

}  // namespace vt

#include "render_proxy_box.h"

namespace vt {

void RenderProxyBox::performLayout() {
  if (RenderBox* c = child()) {
    c->layout(constraints());
    setSize(c->size());
  } else {
    setSize(constraints().smallest());
  }
}

}  // namespace vt

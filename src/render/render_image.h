#pragma once

#include <QImage>

#include "box_fit.h"
#include "render_box.h"

namespace vt {

// A raster image, sized to keep its aspect ratio within the constraints.
class RenderImage : public RenderBox {
public:
  struct Props {
    QImage image;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<BoxFit> fit;  // unset: scale down only when too big
    Alignment alignment = Alignment::center();
    double opacity = 1;
    QColor color;  // invalid: none; else the image is tinted (source-in)
    bool operator==(const Props& o) const {
      return image.cacheKey() == o.image.cacheKey() && width == o.width && height == o.height && fit == o.fit &&
             alignment == o.alignment && opacity == o.opacity && color == o.color;
    }
  };
  explicit RenderImage(Props props);
  const char* typeName() const override { return "RenderImage"; }
  void setProps(Props p);

protected:
  void performLayout() override;
  void paint(PaintContext& context, QPointF offset) const override;
  bool hitTestSelf(QPointF) override { return true; }
  double computeMaxIntrinsicWidth(double height) const override;
  double computeMaxIntrinsicHeight(double width) const override;

private:
  QSizeF sizeFor(const BoxConstraints& c) const;
  QImage tinted() const;
  Props props_;
};

}  // namespace vt

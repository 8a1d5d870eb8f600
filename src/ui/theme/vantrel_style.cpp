#include "ui/theme/vantrel_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"

namespace vt {

VantrelStyle::VantrelStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int VantrelStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent: return 10;
    case PM_ScrollBarSliderMin: return 24;
    case PM_DefaultFrameWidth: return 1;
    case PM_ToolTipLabelFrameWidth: return 8;
    case PM_MenuPanelWidth: return 1;
    case PM_MenuHMargin: return 4;
    case PM_MenuVMargin: return 4;
    case PM_SmallIconSize: return 16;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int VantrelStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ScrollBar_Transient: return 0;
    case SH_ScrollBar_ContextMenu: return 0;
    case SH_ScrollView_FrameOnlyAroundContents: return 1;
    case SH_Menu_Scrollable: return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

void VantrelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  const ThemeTokens& t = theme();
  switch (element) {
    case PE_FrameFocusRect: return;
    case PE_PanelTipLabel:
    case PE_PanelMenu:
    case PE_FrameMenu: {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(QPen(t.panelBorderColor, 1));
      painter->setBrush(element == PE_FrameMenu ? Qt::NoBrush : QBrush(option->palette.color(
                                                                   element == PE_PanelTipLabel ? QPalette::ToolTipBase
                                                                                               : QPalette::Button)));
      painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
      painter->restore();
      return;
    }
    case PE_FrameLineEdit: {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      const bool focused = option->state & State_HasFocus;
      painter->setPen(QPen(focused ? t.primaryColor : t.dark200, focused ? 2 : 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 8, 8);
      painter->restore();
      return;
    }
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void VantrelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  if (control == CC_ScrollBar) {
    const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!sb) return;
    const ThemeTokens& t = theme();
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hovered = (option->activeSubControls & SC_ScrollBarSlider) && (option->state & State_MouseOver);
    painter->setPen(Qt::NoPen);
    painter->setBrush(hovered ? t.panelGrey : t.dark200);
    const QRectF r = QRectF(handle).adjusted(2, 2, -2, -2);
    const double radius = qMin(r.width(), r.height()) / 2;
    painter->drawRoundedRect(r, radius, radius);
    painter->restore();
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect VantrelStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
  QRect r = QProxyStyle::subElementRect(element, option, widget);
  // Stock line edits with a frame get room inside their rounded border.
  if (element == SE_LineEditContents) {
    if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option); f && f->lineWidth > 0) r.adjust(6, 0, -6, 0);
  }
  return r;
}

void VantrelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element == CE_MenuItem) {
    if (const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      if (mi->state & State_Selected && mi->menuItemType != QStyleOptionMenuItem::Separator) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme().dark400);
        painter->drawRoundedRect(QRectF(mi->rect).adjusted(2, 1, -2, -1), 4, 4);
        painter->restore();
        QStyleOptionMenuItem copy = *mi;
        copy.state &= ~State_Selected;
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
      }
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace vt

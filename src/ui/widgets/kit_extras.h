#pragma once

#include <QWidget>
#include <functional>

#include "ui/core/paint_helpers.h"
#include "ui/core/ui_events.h"
#include "ui/theme/theme_tokens.h"

namespace vt {

// A panel frame: no fill, a 1 px border in `panelBorderColor`, radius 8.
BoxStyle panelDecoration(const ThemeTokens& t);
// A dashboard card: `secondaryBackground`, radius 8, elevation 2.
BoxStyle dashboardContainerDecoration(const ThemeTokens& t);

// The data types whose definition lives in another tab.
enum class VtBaseDataType { Integer, Double, String, Boolean, Enum, DataStruct, DocumentReference, Other };
enum class WorkspaceTab { dataTypes, database, appValues };
struct TypeEmptyErrorText {
  QString noun, link;
  WorkspaceTab tab;
};
TypeEmptyErrorText typeEmptyErrorText(VtBaseDataType type);

// "Define <noun> in the <link> tab to use it." with a link that opens the tab.
class TypeEmptyError : public QWidget {
  Q_OBJECT
 public:
  TypeEmptyError(VtBaseDataType type, std::function<void(WorkspaceTab)> openTab, QWidget* parent = nullptr);
  QString text() const;

 private:
  TypeEmptyErrorText parts_;
};

// The empty state of the app constants list.
class EmptyConstantsWidget : public QWidget {
  Q_OBJECT
 public:
  explicit EmptyConstantsWidget(QWidget* parent = nullptr);
};

// The light/dark toggle's selection: option 0 is light, 1 is dark; logs "toggle_light_dark_mode".
void onThemeModeToggled(int option);

}  // namespace vt

#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "ui/core/ui_scheduler.h"

namespace vt::testing {

// A shown top-level window with a virtual-time scheduler for the kit's timers.
struct KitWindow {
  KitWindow(int w = 800, int h = 600) : window(std::make_unique<QWidget>()), scoped(&scheduler) {
    window->resize(w, h);
  }
  void show() {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }
  std::unique_ptr<QWidget> window;
  ManualUiScheduler scheduler;
  ScopedUiScheduler scoped;
};

inline void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

}  // namespace vt::testing

#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace vt {

// The scroll offset of one scrollable, shared by the render boxes that show it across rebuilds.
class ScrollPosition {
public:
  double pixels() const { return pixels_; }
  double maxScrollExtent() const { return maxScrollExtent_; }
  double viewportDimension() const { return viewportDimension_; }
  // Moves to `pixels`, clamped to the scrollable range once the content is known.
  void jumpTo(double pixels);
  // Called by the viewport after layout.
  void applyDimensions(double viewportDimension, double maxScrollExtent);

  using Listener = std::function<void()>;
  int addListener(Listener listener);
  void removeListener(int id);

private:
  void notify();
  double pixels_ = 0;
  double maxScrollExtent_ = 0;
  double viewportDimension_ = 0;
  bool hasDimensions_ = false;
  std::map<int, Listener> listeners_;
  int nextListener_ = 0;
};

// State that outlives the render boxes built from a node: scroll positions and controllers,
// keyed by node key. Rebuilding a page looks its state up again by key.
class StateStore {
public:
  std::shared_ptr<ScrollPosition> scrollPosition(const QString& key) { return get<ScrollPosition>(key); }

  // The state of type T kept for the key, created with `make` (or default-constructed) the first time.
  template <class T>
  std::shared_ptr<T> get(const QString& key, const std::function<std::shared_ptr<T>()>& make = {}) {
    auto slot = std::make_pair(key, std::type_index(typeid(T)));
    auto it = states_.find(slot);
    if (it != states_.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> made = make ? make() : std::make_shared<T>();
    states_.emplace(slot, made);
    return made;
  }
  bool contains(const QString& key) const;
  // Forgets every state of the key (the node was deleted).
  void remove(const QString& key);
  std::size_t size() const { return states_.size(); }

private:
  std::map<std::pair<QString, std::type_index>, std::shared_ptr<void>> states_;
};

}  // namespace vt

#pragma once
// The window commands' view of the one window. The GTK shell implements it
// on the real window; the headless bridge on a model of one.

#include <string>

namespace pw::bridge {

struct LogicalSize {
  double width = 0;
  double height = 0;
};

class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual std::string label() const = 0;
  virtual void maximize() = 0;
  virtual void unmaximize() = 0;
  virtual void minimize() = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_minimized() const = 0;
  // Leaves the maximised state first, then sets the inner size.
  virtual void set_size(LogicalSize size) = 0;
  virtual LogicalSize inner_size() const = 0;
  virtual void center() = 0;
  virtual void close() = 0;
  virtual double scale_factor() const { return 1.0; }
  virtual std::string title() const = 0;
};

}  // namespace pw::bridge

/*
 * Keeps a size and three state flags behind one mutex, so calls from different threads see whole
 * updates. Setters change only this state and getters answer from it, with the inner size derived
 * from the maximized flag. Closing just sets a flag, so the other methods go on working
 * afterwards.
 */
#pragma once
// A model of the one window for the headless bridge, so window commands still
// answer meaningfully without a display.

#include <mutex>

#include "bridge/window_control.hpp"

namespace pw::headless {

class HeadlessWindow final : public bridge::WindowControl {
 public:
  HeadlessWindow(std::string label, std::string title, bridge::LogicalSize size)
      : label_(std::move(label)), title_(std::move(title)), size_(size) {}
  std::string label() const override { return label_; }
  void maximize() override { std::lock_guard l(m_); maximized_ = true; minimized_ = false; }
  void unmaximize() override { std::lock_guard l(m_); maximized_ = false; }
  // maximized_ is left alone, so a window minimized while maximized reports both.
  void minimize() override { std::lock_guard l(m_); minimized_ = true; }
  bool is_maximized() const override { std::lock_guard l(m_); return maximized_; }
  bool is_minimized() const override { std::lock_guard l(m_); return minimized_; }
  // Ends the maximized state, or inner_size() would keep answering 1920 by 1080 whatever size was
  // set.
  void set_size(bridge::LogicalSize size) override { std::lock_guard l(m_); maximized_ = false; size_ = size; }
  bridge::LogicalSize inner_size() const override {
    std::lock_guard l(m_);
    // size_ is kept while maximized, so unmaximize() brings the former size back.
    return maximized_ ? bridge::LogicalSize{kScreenWidth, kScreenHeight} : size_;
  }
  void center() override {}
  void close() override { std::lock_guard l(m_); closed_ = true; }
  bool closed() const { std::lock_guard l(m_); return closed_; }
  std::string title() const override { return title_; }

  static constexpr double kScreenWidth = 1920;
  static constexpr double kScreenHeight = 1080;

 private:
  mutable std::mutex m_;
  std::string label_;
  std::string title_;
  bridge::LogicalSize size_;
  bool maximized_ = false;
  bool minimized_ = false;
  bool closed_ = false;
};

}  // namespace pw::headless

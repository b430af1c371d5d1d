#pragma once
// The bytes of a response body that have arrived and are not read yet.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "bridge/call.hpp"

namespace pw::services::http {

class BodyBuffer {
 public:
  std::size_t size() const { return bytes_.size() - head_; }
  bool empty() const { return size() == 0; }

  void append(const char* data, std::size_t n) {
    // Read bytes at the front are dropped once they are half of what is held.
    if (head_ > 0 && head_ >= bytes_.size() / 2) {
      bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    bytes_.insert(bytes_.end(), data, data + n);
  }

  // Up to `limit` bytes from the front, followed by `flag`.
  bridge::Bytes take(std::size_t limit, std::uint8_t flag) {
    const std::size_t n = std::min(limit, size());
    bridge::Bytes out;
    out.reserve(n + 1);
    out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(head_ + n));
    out.push_back(flag);
    head_ += n;
    if (head_ == bytes_.size()) {
      bytes_.clear();
      head_ = 0;
    }
    return out;
  }

 private:
  bridge::Bytes bytes_;
  std::size_t head_ = 0;
};

}  // namespace pw::services::http

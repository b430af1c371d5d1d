#include "origin_policy.hpp"

#include <algorithm>

namespace standin {

OriginVerdict OriginPolicy::judge(const std::string& origin_header, bool has_origin) const {
  if (!has_origin) return OriginVerdict::no_origin;
  // Exact match: origins are compared as the browser sends them.
  return std::find(allowed_.begin(), allowed_.end(), origin_header) != allowed_.end() ? OriginVerdict::allowed
                                                                                      : OriginVerdict::refused;
}

}  // namespace standin

#pragma once
// Standard Base64 (RFC 4648, with padding), for raw bodies on text channels.

#include <optional>
#include <string>
#include <string_view>

#include "bridge/call.hpp"

namespace pw::bridge {

std::string base64_encode(const Bytes& bytes);
// Nothing when the text is not valid Base64.
std::optional<Bytes> base64_decode(std::string_view text);

}  // namespace pw::bridge

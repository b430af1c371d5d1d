#pragma once
// The standard reason phrase of an HTTP status code, for responses that
// carry none of their own (HTTP/2 and later never do).

#include <string>

namespace pw::services::http {

std::string standard_status_text(long status);

}  // namespace pw::services::http

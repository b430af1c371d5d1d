#pragma once
// The application's own commands (greet, compile_typst, compile_typst_svg,
// print_typst): not addressed to a service and not subject to the permission
// check (print_typst's printing is: it goes on to the printer service through
// the table).

#include "bridge/call.hpp"

namespace pw::bridge {

class OwnCommands {
 public:
  virtual ~OwnCommands() = default;
  // Returns false (and leaves `respond` untouched) when the name is not one
  // of the own commands.
  virtual bool dispatch(Call& call, Responder& respond) = 0;
};

}  // namespace pw::bridge

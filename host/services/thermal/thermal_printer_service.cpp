/*
 * Answers the three printer commands at once with fixed replies, without looking for a device; for
 * other commands it returns false and leaves respond uncalled.
 */
#include "services/thermal/thermal_printer_service.hpp"

namespace pw::services {

bool ThermalPrinterService::handle(const std::string& command, bridge::Call, const bridge::Scopes&,
                                   bridge::Responder respond) {
  if (command == "list_thermal_printers") {
    respond(bridge::Json::array());
    return true;
  }
  if (command == "print_thermal_printer" || command == "test_thermal_printer") {
    respond(bridge::reject("No thermal printers found"));
    return true;
  }
  return false;
}

}  // namespace pw::services

/*
 * Holds the switches that make requests fail, wait or arrive damaged, and converts them from and
 * to JSON. area_of sorts a request path into an area; for_area and download_shape then hand out
 * copies of the state taken under mutex_, so a later change does not disturb a request that has
 * read its values. apply edits copies and stores them only once the whole body has passed, so a
 * refused body changes nothing.
 */
#include "test_switches.hpp"

#include <vector>

namespace standin {
namespace {

// The order must follow the values of Area, because positions here are cast to Area and also index
// areas_.
constexpr std::array<const char*, 3> kAreaNames{"registry", "store", "downloads"};

// The areas a scope names; nothing when the scope is unknown.
std::optional<std::vector<Area>> scope_areas(const Json& scope) {
  if (!scope.is_string()) return std::nullopt;
  const auto& name = scope.get_ref<const std::string&>();
  // "none" yields the three areas as well; for status500, apply looks at the word itself to tell
  // on from off.
  if (name == "all" || name == "none") return std::vector<Area>{Area::registry, Area::store, Area::downloads};
  for (std::size_t i = 0; i < kAreaNames.size(); ++i)
    if (name == kAreaNames[i]) return std::vector<Area>{static_cast<Area>(i)};
  return std::nullopt;
}

}  // namespace

std::optional<Area> area_of(const std::string& path) {
  if (path.rfind("/corvane/", 0) == 0) return Area::registry;
  if (path.rfind("/firestore/", 0) == 0) return Area::store;
  if (path.rfind("/downloads/", 0) == 0) return Area::downloads;
  return std::nullopt;
}

std::optional<Refusal> TestSwitches::apply(const Json& body) {
  if (!body.is_object()) return Refusal{400, "The request body must be a JSON object"};
  std::lock_guard lock(mutex_);
  auto next = areas_;
  if (body.contains("status500")) {
    auto areas = scope_areas(body["status500"]);
    if (!areas) return Refusal{400, "status500 must be all, registry, store, downloads or none"};
    // Naming an area only adds to those failing: "registry" after "store" leaves both failing, and
    // "none" clears them all.
    const bool on = body["status500"] != "none";
    if (!on)
      for (auto& a : next) a.fail = false;
    for (auto area : *areas)
      if (on) next[static_cast<std::size_t>(area)].fail = true;
  }
  if (body.contains("delay")) {
    const auto& delay = body["delay"];
    // A missing scope becomes null, which scope_areas does not accept, so the delay is refused.
    auto areas = delay.is_object() ? scope_areas(delay.value("scope", Json())) : std::nullopt;
    if (!areas || !delay.contains("ms") || !delay["ms"].is_number_integer() || delay["ms"].get<int>() < 0)
      return Refusal{400, "delay must be {\"scope\": area, \"ms\": whole number}"};
    for (auto area : *areas) next[static_cast<std::size_t>(area)].delay_ms = delay["ms"].get<int>();
  }
  auto shape = download_;
  if (body.contains("download")) {
    const auto& d = body["download"];
    auto flag = [&d](const char* name) { return !d.contains(name) || d[name].is_boolean(); };
    if (!d.is_object() || !flag("noLength") || !flag("cutShort") ||
        (d.contains("trickleMs") && (!d["trickleMs"].is_number_integer() || d["trickleMs"].get<int>() < 0)))
      return Refusal{400, "download must be {\"noLength\": bool, \"cutShort\": bool, \"trickleMs\": whole number}"};
    // Members left out fall back to their defaults, so {"cutShort": true} also turns noLength off
    // and sets trickleMs to 0.
    shape = DownloadShape{d.value("noLength", false), d.value("cutShort", false), d.value("trickleMs", 0)};
  }
  areas_ = next;
  download_ = shape;
  return std::nullopt;
}

void TestSwitches::reset() {
  std::lock_guard lock(mutex_);
  areas_ = {};
  download_ = {};
}

DownloadShape TestSwitches::download_shape() const {
  std::lock_guard lock(mutex_);
  return download_;
}

AreaSwitches TestSwitches::for_area(Area area) const {
  std::lock_guard lock(mutex_);
  return areas_[static_cast<std::size_t>(area)];
}

Json TestSwitches::describe() const {
  // One lock covers the whole reply, so it cannot mix the state before and after an apply.
  std::lock_guard lock(mutex_);
  Json out = Json::object();
  for (std::size_t i = 0; i < kAreaNames.size(); ++i)
    out[kAreaNames[i]] = Json{{"status500", areas_[i].fail}, {"delayMs", areas_[i].delay_ms}};
  out["download"] = Json{{"noLength", download_.no_length}, {"cutShort", download_.cut_short}, {"trickleMs", download_.trickle_ms}};
  return out;
}

}  // namespace standin

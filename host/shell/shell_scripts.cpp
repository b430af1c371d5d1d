/*
 * Assembles the page script that turns mouse events on marked elements into window actions. A
 * press on a region records the screen position, motion then sends start-move and a double click
 * sends toggle-maximize, both as JSON POSTs to the drag endpoint.
 */
#include "shell/shell_scripts.hpp"

#include "shell/ipc_request.hpp"

namespace pw::shell {

// The two constants are spliced into single-quoted JavaScript literals, so neither may contain a
// quote or a backslash. Motion counts once the horizontal and vertical distances add up to 3: 2
// across and 1 down starts a move. The press is cleared before sending, so one press asks for at
// most one move.
std::string drag_region_script() {
  // The move starts on the first motion after the press, so clicks and
  // double clicks on the bar keep working.
  return R"JS((() => {
  const endpoint = ')JS" + std::string(kShellDragPath) + R"JS(';
  const region = '[)JS" + std::string(kDragRegionAttribute) + R"JS(]';
  const inside = 'button, a, input, select, textarea, label, option, [role="button"], [contenteditable]';
  const tell = (action) => {
    fetch(endpoint, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ action }) }).catch(() => {});
  };
  const onRegion = (event) => {
    const target = event.target instanceof Element ? event.target : null;
    const bar = target && target.closest(region);
    if (!bar) return false;
    const control = target.closest(inside);
    return !(control && bar.contains(control));
  };
  let pressed = null;
  window.addEventListener('mousedown', (event) => {
    pressed = null;
    if (event.button !== 0 || event.detail > 1 || !onRegion(event)) return;
    pressed = { x: event.screenX, y: event.screenY };
  }, true);
  window.addEventListener('mousemove', (event) => {
    if (!pressed) return;
    if ((event.buttons & 1) === 0) { pressed = null; return; }
    if (Math.abs(event.screenX - pressed.x) + Math.abs(event.screenY - pressed.y) < 3) return;
    pressed = null;
    tell('start-move');
  }, true);
  window.addEventListener('mouseup', () => { pressed = null; }, true);
  window.addEventListener('dblclick', (event) => {
    if (event.button === 0 && onRegion(event)) tell('toggle-maximize');
  }, true);
})();
)JS";
}

}  // namespace pw::shell

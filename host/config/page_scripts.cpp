#include "config/page_scripts.hpp"

namespace pw::config {

namespace {

// Links that lead out of the application open with the system's programs;
// the window itself never leaves its own origin for them. The listener sits
// on the window in the bubbling phase, so a handler of the interface that
// already took the click (preventDefault) wins. `fetch` is captured before
// any page script runs and is the same transport as the interface's invoke.
constexpr const char* kOpenerClick = R"pwjs((function () {
  'use strict';
  var send = window.fetch.bind(window);
  var schemes = ['http:', 'https:', 'mailto:', 'tel:'];
  function invoke(cmd, args) {
    return send('/ipc/' + encodeURIComponent(cmd), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(args)
    }).catch(function () {});
  }
  function linkOf(event) {
    var path = typeof event.composedPath === 'function' ? event.composedPath() : [];
    for (var i = 0; i < path.length; i++) {
      var node = path[i];
      if (node && node.nodeType === 1 && String(node.nodeName).toUpperCase() === 'A') return node;
    }
    var target = event.target;
    return target && typeof target.closest === 'function' ? target.closest('a') : null;
  }
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var link = linkOf(event);
    if (!link) return;
    var address = link.getAttribute('href') || link.getAttribute('xlink:href');
    if (!address) return;
    var target = (link.getAttribute('target') || '').toLowerCase();
    if (target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    var url;
    try {
      url = new URL(address, document.baseURI);
    } catch (e) {
      return;
    }
    if (url.origin === window.location.origin || schemes.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    invoke('plugin:opener|open_url', { url: url.href });
  });
})();
)pwjs";

// The page's alert box becomes the host's message box. The confirm box stays
// the web view's own: it must answer synchronously, which a host call cannot.
constexpr const char* kDialogAlert = R"pwjs((function () {
  'use strict';
  var send = window.fetch.bind(window);
  window.alert = function (message) {
    send('/ipc/' + encodeURIComponent('plugin:dialog|message'), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ message: message === undefined ? '' : String(message) })
    }).catch(function () {});
  };
})();
)pwjs";

}  // namespace

std::vector<std::string> page_scripts() { return {kOpenerClick, kDialogAlert}; }

}  // namespace pw::config

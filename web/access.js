// The game for assistive technology: the canvas says nothing to a screen reader, so the
// page keeps a layer of real buttons in step with the buttons a touch could press now,
// and an aria-live region for what the game announces.
//
// The game hands over its layer after every frame that changed it (Module.sdLayer): each
// button with its label, its place on the page and the focus. The buttons lie where the
// canvas draws theirs, invisible and letting every touch through to the canvas, so a
// screen reader finds them by touch as well as in order. A click on one (a screen reader's
// activation) presses the game's button; moving to one moves the game's focus. Keys are
// the game's own: Enter on a focused layer button reaches the game as Enter, which presses
// the button the focus is on. While the match can be played, a Slap button taps it.
(function () {
  "use strict";
  var layer = document.getElementById("sd-layer");
  var live = document.getElementById("sd-say");
  var kMostSaid = 4;
  var shown = [];  // [{id, element}] in the game's reading order
  var echo = false;  // a focus the game asked for: not to be sent back

  function send(kind, id) {
    if (Module.ccall) Module.ccall("sd_web_layer_event", null, ["number", "number"], [kind, id]);
  }

  function make(id) {
    var b = document.createElement("button");
    b.type = "button";
    b.dataset.id = String(id);
    b.addEventListener("click", function (e) {
      e.preventDefault();
      send(id === 0 ? 2 : 1, id);
    });
    b.addEventListener("focus", function () {
      if (!echo && id !== 0) send(0, id);
    });
    return b;
  }

  function place(b, css) {
    b.style.left = css.x + "px";
    b.style.top = css.y + "px";
    b.style.width = css.w + "px";
    b.style.height = css.h + "px";
  }

  function inLayer(element) {
    return element && (element === document.body || element === document.documentElement || layer.contains(element) ||
                       element.id === "canvas");
  }

  Module.sdLayer = function (text) {
    var view = JSON.parse(text);
    var wanted = view.buttons.slice();
    if (view.slap) {
      var all = { x: 0, y: 0, w: window.innerWidth, h: window.innerHeight };
      wanted.push({ id: 0, name: "slap", label: view.slapLabel || "Slap", css: all });
    }
    var same = wanted.length === shown.length && wanted.every(function (w, i) { return shown[i].id === w.id; });
    var hadFocus = layer.contains(document.activeElement) ? document.activeElement.dataset.id : null;
    if (!same) {
      var old = {};
      shown.forEach(function (s) { old[s.id] = s.element; });
      layer.textContent = "";
      shown = wanted.map(function (w) {
        var element = old[w.id] || make(w.id);
        layer.appendChild(element);
        return { id: w.id, element: element };
      });
    }
    wanted.forEach(function (w, i) {
      var b = shown[i].element;
      b.textContent = w.label;
      b.dataset.name = w.name;
      b.className = w.id === 0 ? "sd-slap" : "";
      place(b, w.css);
    });
    // The screen reader follows the game's focus, unless the player is elsewhere.
    var target = view.focused || (view.slap ? 0 : -1);
    var wantedFocus = shown.filter(function (s) { return s.id === target; })[0];
    var active = document.activeElement;
    if (wantedFocus && (inLayer(active) || hadFocus !== null) && active !== wantedFocus.element) {
      echo = true;
      wantedFocus.element.focus({ preventScroll: true });
      echo = false;
    }
  };

  // Each announcement its own line, so the same words twice are read twice.
  Module.sdSay = function (text) {
    var line = document.createElement("p");
    line.textContent = text;
    live.appendChild(line);
    while (live.childNodes.length > kMostSaid) live.removeChild(live.firstChild);
  };
})();

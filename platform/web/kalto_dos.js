// kalto-dos.html's script: KALTO.EXE in the emulator's DOSBox-X, its
// screen drawn into the page's canvas and the page's keys (and key strip)
// sent to it as key presses and releases. For tests the page offers
// window.kaltoDosFrames, the count of pictures drawn so far.
(function() {
  'use strict';
  // The emulator's key numbers (those of GLFW) of the keys KALTO.EXE reads,
  // by KeyboardEvent.code.
  var DOS_KEYS = {
    Enter: 257, NumpadEnter: 257, Escape: 256, Backspace: 259, Tab: 258, Space: 32,
    ArrowRight: 262, ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265,
    Minus: 45, Equal: 61, NumpadAdd: 334, NumpadSubtract: 333, Period: 46, Comma: 44, Slash: 47,
    ShiftLeft: 340, ControlLeft: 341, AltLeft: 342, ShiftRight: 344, ControlRight: 345,
  };
  var F1 = 290, KEY_A = 65, KEY_0 = 48;
  // Settings as the Debian package's kalto-dos.conf: the fastest machine
  // the host allows, and the program started on C:.
  var DOSBOX_CONF = [
    // The pointer's block below moves the emulator's mouse to absolute places;
    // only in integration mode do its buttons reach the DOS mouse driver.
    '[sdl]', 'mouse_emulation=integration',
    '[dosbox]', 'machine=svga_s3', '[cpu]', 'core=auto', 'cycles=max',
    '[autoexec]', 'mount c .', 'c:', 'KALTO.EXE',
  ].join('\n');

  var canvas = document.getElementById('kalto-screen');
  var context = canvas.getContext('2d');
  var status = document.getElementById('kalto-status');
  var commands = null;  // the emulator's command interface, once it runs
  window.kaltoDosFrames = 0;

  function dosKey(code) {
    if (code in DOS_KEYS) return DOS_KEYS[code];
    var f = /^F([1-9]|1[0-2])$/.exec(code);
    if (f) return F1 + Number(f[1]) - 1;
    var letter = /^Key([A-Z])$/.exec(code);
    if (letter) return KEY_A + letter[1].charCodeAt(0) - 'A'.charCodeAt(0);
    var digit = /^(?:Digit|Numpad)([0-9])$/.exec(code);
    if (digit) return KEY_0 + Number(digit[1]);
    return null;
  }

  function onKey(event, pressed) {
    var key = dosKey(event.code);
    if (key === null || !commands) return;
    event.preventDefault();
    commands.sendKeyEvent(key, pressed);
  }

  function draw(width, height, rgba) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4),
                                       width, height), 0, 0);
    window.kaltoDosFrames += 1;
  }

  function rgbaOf(rgb, width, height) {
    var rgba = new Uint8Array(width * height * 4);
    for (var i = 0, j = 0; i < width * height * 3; i += 3, j += 4) {
      rgba[j] = rgb[i];
      rgba[j + 1] = rgb[i + 1];
      rgba[j + 2] = rgb[i + 2];
      rgba[j + 3] = 255;
    }
    return rgba;
  }

  document.addEventListener('keydown', function(event) { onKey(event, true); });
  document.addEventListener('keyup', function(event) { onKey(event, false); });
  document.querySelectorAll('[data-dos-key]').forEach(function(button) {
    button.addEventListener('click', function() {
      var key = dosKey(button.getAttribute('data-dos-key'));
      if (commands) commands.simulateKeyPress(key);
    });
  });

  // ---- Pointer (mouse, pen, touch) ----
  // A press on the canvas moves the emulator's mouse to the same place of its
  // screen (absolute, 0 to 1 across) and presses its left button there;
  // KALTO.EXE reads it through the DOS mouse driver as it reads a mouse in
  // DOSBox.
  canvas.style.touchAction = 'none';  // a finger plays; it neither scrolls nor zooms
  function movePointer(event) {
    var box = canvas.getBoundingClientRect();
    if (!commands || !box.width || !box.height) return;
    commands.sendMouseMotion(Math.min(1, Math.max(0, (event.clientX - box.left) / box.width)),
                             Math.min(1, Math.max(0, (event.clientY - box.top) / box.height)));
  }
  canvas.addEventListener('pointermove', movePointer);
  canvas.addEventListener('pointerdown', function(event) {
    if (event.button !== 0 || !commands) return;
    event.preventDefault();
    if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
    movePointer(event);
    commands.sendMouseButton(0, true);
  });
  canvas.addEventListener('pointerup', function(event) {
    if (event.button !== 0 || !commands) return;
    event.preventDefault();
    movePointer(event);
    commands.sendMouseButton(0, false);
  });
  // ---- end of the pointer ----

  emulators.pathPrefix = 'emulators/';
  fetch('KALTO.EXE').then(function(response) {
    if (!response.ok) throw new Error('KALTO.EXE is missing beside the page');
    return response.arrayBuffer();
  }).then(function(program) {
    return emulators.dosboxXWorker([
      {dosboxConf: DOSBOX_CONF, jsdosConf: {version: '8'}},
      {path: 'KALTO.EXE', contents: new Uint8Array(program)},
    ]);
  }).then(function(ci) {
    commands = ci;
    status.textContent = '';
    var width = ci.width(), height = ci.height();
    ci.events().onFrameSize(function(w, h) { width = w; height = h; });
    ci.events().onFrame(function(rgb, rgba) {
      if (rgba) draw(width, height, rgba);
      else if (rgb) draw(width, height, rgbaOf(rgb, width, height));
    });
    ci.events().onExit(function() { status.textContent = 'KALTO.EXE has ended. Reload the page to play again.'; });
  }).catch(function(error) {
    status.textContent = 'The PC did not start: ' + error;
  });
})();

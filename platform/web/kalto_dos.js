// kalto-dos.html's script: KALTO.EXE in the emulator's DOSBox-X, its
// screen drawn into the page's canvas and the page's keys (and key strip)
// sent to it as key presses and releases, its sound played through Web
// Audio. For tests the page offers window.kaltoDosFrames, the count of
// pictures drawn so far, and window.kaltoDosSound, the sound chunks played.
(function() {
  'use strict';
  // The emulator's key numbers (those of GLFW, by their place on a US
  // keyboard) of the keys that type no character, by KeyboardEvent.code.
  var DOS_KEYS = {
    Enter: 257, NumpadEnter: 257, Escape: 256, Backspace: 259, Space: 32,
    ArrowRight: 262, ArrowLeft: 263, ArrowDown: 264, ArrowUp: 265,
    ControlLeft: 341, AltLeft: 342, ControlRight: 345,
  };
  var F1 = 290, KEY_A = 65, KEY_0 = 48, LEFT_SHIFT = 340;
  // The characters of a US keyboard: the key of each and whether Shift is
  // down for it. A character is typed in DOS by the US key that types it,
  // so that what a key types on the user's layout is what DOS gets (a
  // German keyboard's Z key types "z" here too).
  var US_PLAIN = {' ': 32, "'": 39, ',': 44, '-': 45, '.': 46, '/': 47, ';': 59, '=': 61, '[': 91, '\\': 92,
                  ']': 93, '`': 96};
  var US_SHIFTED = {'"': 39, '<': 44, '_': 45, '>': 46, '?': 47, ':': 59, '+': 61, '{': 91, '|': 92, '}': 93,
                    '~': 96, ')': 48, '!': 49, '@': 50, '#': 51, '$': 52, '%': 53, '^': 54, '&': 55, '*': 56,
                    '(': 57};

  // [key, shift] of a character, or null for one a US keyboard lacks.
  function usKeyOf(character) {
    var code = character.charCodeAt(0);
    if (character >= 'a' && character <= 'z') return [KEY_A + code - 97, false];
    if (character >= 'A' && character <= 'Z') return [KEY_A + code - 65, true];
    if (character >= '0' && character <= '9') return [KEY_0 + code - 48, false];
    if (character in US_PLAIN) return [US_PLAIN[character], false];
    if (character in US_SHIFTED) return [US_SHIFTED[character], true];
    return null;
  }

  // ---- Idle ----
  // The emulator sleeps by a message to the page and waits for the page's
  // answer; answered at once, its sleeps run as fast as messages go and a
  // DOS program waiting for a key costs a whole core. While the DOS
  // program is quiet (no new picture, no tone, no key for QUIET_MS) each
  // answer comes IDLE_ANSWER_MS later, which lets the processor rest; any
  // picture, tone or key brings the answers back at once. A search shows
  // its progress, so it stays at full speed.
  var QUIET_MS = 2000;
  var IDLE_ANSWER_MS = 1;
  var lastActivity = Date.now();  // page clock of the last picture, tone or key
  function active() { lastActivity = Date.now(); }
  var workerPost = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function(message) {
    var worker = this, parts = arguments;
    if (message && message.name === 'wc-sync-sleep' && Date.now() - lastActivity > QUIET_MS) {
      setTimeout(function() { workerPost.apply(worker, parts); }, IDLE_ANSWER_MS);
      return;
    }
    workerPost.apply(worker, parts);
  };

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

  // The emulator's key of a key that types no character (by its code), F1
  // to F12 among them.
  function dosKey(code) {
    if (code in DOS_KEYS) return DOS_KEYS[code];
    var f = /^F([1-9]|1[0-2])$/.exec(code);
    if (f) return F1 + Number(f[1]) - 1;
    return null;
  }

  // A character goes to DOS as one press of its US key, with Shift as that
  // key needs it (the user's own Shift is not passed on: it has made the
  // character already). Other keys go down and up as they do.
  function onKey(event, pressed) {
    if (!commands || event.altKey || event.metaKey) return;
    active();
    if (event.key.length === 1 && !event.ctrlKey) {
      var typed = usKeyOf(event.key);
      if (!typed) return;
      event.preventDefault();
      startSound();
      if (!pressed) return;
      if (typed[1]) commands.simulateKeyPress(LEFT_SHIFT, typed[0]);
      else commands.simulateKeyPress(typed[0]);
      return;
    }
    var key = /^Key[A-Z]$/.test(event.code) && event.ctrlKey ? KEY_A + event.code.charCodeAt(3) - 65 : dosKey(event.code);
    if (key === null) return;
    event.preventDefault();
    startSound();
    commands.sendKeyEvent(key, pressed);
  }

  // ---- Sound ----
  // The emulator's sound (KALTO.EXE's tones through the PC speaker) as
  // chunks of samples, played one after the other through Web Audio. A
  // browser starts sound only after the user's first key or touch: the
  // AudioContext is made then, and sound before it is dropped.
  var audio = null;         // the AudioContext, from the first key or touch
  var nextStart = 0;        // audio clock at which the next chunk plays
  var AHEAD_SECONDS = 0.05; // a chunk arriving late plays this far ahead, so chunks join without gaps
  window.kaltoDosSound = {chunks: 0, audible: 0};  // chunks played, and those not silent, for tests

  function startSound() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (AudioContextClass) audio = new AudioContextClass();
  }

  function playSamples(samples, rate) {
    if (!audio || audio.state !== 'running' || !samples.length || !rate) return;
    var chunk = audio.createBuffer(1, samples.length, rate);
    chunk.copyToChannel(samples, 0);
    var source = audio.createBufferSource();
    source.buffer = chunk;
    source.connect(audio.destination);
    nextStart = Math.max(nextStart, audio.currentTime + AHEAD_SECONDS);
    source.start(nextStart);
    nextStart += chunk.duration;
    window.kaltoDosSound.chunks += 1;
    for (var i = 0; i < samples.length; ++i) {
      if (samples[i] !== 0) {
        active();
        window.kaltoDosSound.audible += 1;
        break;
      }
    }
  }

  function draw(width, height, rgba) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4),
                                       width, height), 0, 0);
    window.kaltoDosFrames += 1;
    active();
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
    button.addEventListener('click', function(event) {
      if (event.detail) button.blur();
      active();
      startSound();
      var key = dosKey(button.getAttribute('data-dos-key'));
      if (commands) commands.simulateKeyPress(key);
    });
  });
  document.addEventListener('touchstart', startSound, {passive: true});

  // The letter keys for a screen without a keyboard: a panel opened by
  // #kalto-letters with the letters (in the case its Shift shows), the
  // digits and + - ?, each typed in DOS as the keyboard would type it.
  function installLetterKeys() {
    var panel = document.getElementById('kalto-letter-keys');
    var opener = document.getElementById('kalto-letters');
    var letters = [];
    var key = function(character) {
      var button = document.createElement('button');
      button.textContent = character;
      button.setAttribute('data-dos-char', character);
      button.addEventListener('click', function(event) {
        if (event.detail) button.blur();
        active();
        startSound();
        var typed = usKeyOf(button.textContent);
        if (!commands || !typed) return;
        if (typed[1]) commands.simulateKeyPress(LEFT_SHIFT, typed[0]);
        else commands.simulateKeyPress(typed[0]);
      });
      panel.appendChild(button);
      return button;
    };
    for (var c = 97; c <= 122; ++c) letters.push(key(String.fromCharCode(c)));
    var upper = document.createElement('button');
    upper.id = 'kalto-upper-case';
    upper.textContent = 'Shift';
    upper.setAttribute('aria-pressed', 'false');
    upper.addEventListener('click', function(event) {
      if (event.detail) upper.blur();
      var on = upper.getAttribute('aria-pressed') !== 'true';
      upper.setAttribute('aria-pressed', String(on));
      letters.forEach(function(button) {
        button.textContent = on ? button.textContent.toUpperCase() : button.textContent.toLowerCase();
        button.setAttribute('data-dos-char', button.textContent);
      });
    });
    panel.appendChild(upper);
    '0123456789+-?'.split('').forEach(key);
    opener.addEventListener('click', function(event) {
      if (event.detail) opener.blur();
      panel.hidden = !panel.hidden;
      opener.setAttribute('aria-expanded', String(!panel.hidden));
    });
  }
  installLetterKeys();

  // A browser starts the emulator's worker and WebAssembly only from a web
  // server: opened from the disk, the page says how to serve it.
  if (location.protocol === 'file:') {
    status.textContent = 'This page runs KALTO.EXE in a PC emulator, which the browser starts only from a web ' +
      'server. In this folder run: python3 -m http.server --bind 127.0.0.1 8000 and open ' +
      'http://127.0.0.1:8000/kalto-dos.html. kalto.html and kalto-classic.html play from the disk as they are.';
    return;
  }
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('kalto-offline.js').catch(function() {
    // No worker: the page needs the network.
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
    active();  // a press wakes the emulator as a key does
    startSound();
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
  // The emulator package would load wdosbox-x.js twice: on the page, with
  // its WebAssembly, only to compile that (and to run the script, which the
  // page never uses: the emulator runs in a worker), then again as the
  // worker's script. It takes a compiled module from its cache of them
  // (window.compiled, under its name WDOSBOXX, as emulators 8.4.2 keeps it)
  // instead: the page compiles the WebAssembly itself, and the script comes
  // once, for the worker.
  var emulatorModules = window.compiled || (window.compiled = {});
  emulatorModules.WDOSBOXX = fetch('emulators/wdosbox-x.wasm').then(function(response) {
    if (!response.ok) throw new Error('emulators/wdosbox-x.wasm is missing beside the page');
    return response.arrayBuffer();
  }).then(function(bytes) {
    return WebAssembly.compile(bytes);
  }).then(function(module) {
    return {wasmModule: module};
  });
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
    ci.events().onSoundPush(function(samples) { playSamples(samples, ci.soundFrequency()); });
    ci.events().onFrame(function(rgb, rgba) {
      if (rgba) draw(width, height, rgba);
      else if (rgb) draw(width, height, rgbaOf(rgb, width, height));
    });
    ci.events().onExit(function() { status.textContent = 'KALTO.EXE has ended. Reload the page to play again.'; });
  }).catch(function(error) {
    status.textContent = 'The PC did not start: ' + error;
  });
})();

// The page's side of the web backend (platform/web/web_backend.cpp), linked
// with --js-library: the canvas, the keyboard and the key strip, Web Audio
// tones, the three waits the program suspends in, and the program's folder
// kept in IndexedDB. All of the page's script is here; the pages
// (shell.html.in) only name their folder and game log.
//
// Contract with the page: a <canvas id="kalto-screen" width="640"
// height="480">, buttons with data-kalto-keys="CODE,CODE..." (the key
// strip), a button #kalto-download, where the edition has position files an
// <input type="file" id="kalto-upload">,
// elements #kalto-status and #kalto-output for messages; Module.kaltoFolder
// (the folder in the browser's storage, one per edition, since storing a
// folder replaces what the storage holds of it) and Module.kaltoLog (the
// game log's name).
// For tests the page offers Module.kaltoStored(), a promise resolved once
// every write so far is in IndexedDB, and Module.kaltoIdle(), one resolved
// once the program waits for a key with none typed ahead (its picture then
// shown).

mergeInto(LibraryManager.library, {
  $KaltoWeb__deps: ['$FS', '$IDBFS', '$callUserCallback'],
  $KaltoWeb__postset: 'KaltoWeb.install();',
  $KaltoWeb: {
    KEY_QUEUE_CAPACITY: 256,   // keys typed ahead of the program; more are lost, as in the window
    TONE_GAIN: 0.1,            // a square wave at full scale is harsh
    RECORD_SIZE: 336,          // a position file holds one position record
    PERMISSION_BITS: 511,      // 0777
    CREATED_FILE_MODE: 420,    // 0644, as the program creates its files
    RELOAD_GRACE_MS: 300,      // a reloaded page's lock is let go within this
    PREVIOUS_PREFIX: 'previous-',  // the previous visit's log, where the program starts a new one
    // Extended keys: their scan codes after a 0.
    SCAN_CODES: {ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
                 PageUp: 73, PageDown: 81, Insert: 82, Delete: 83},
    PLAIN_CODES: {Enter: 13, Escape: 27, Backspace: 8},
    SCAN_F1: 59,

    keys: [],          // key codes waiting, in the order ReadKey delivers them
    keyWaiter: null,   // resumes a ReadKey that waits for a key
    context: null,     // the canvas's 2D context
    picture: null,     // its 640x480 ImageData
    audio: null,       // AudioContext, made at the first key or touch (or tone)
    oscillator: null,  // the tone sounding now
    tonesStarted: 0,   // tones sounded since the page opened, for tests
    syncing: false,    // a store to IndexedDB is under way
    syncAgain: false,  // a write came during it: store again afterwards
    syncQueued: false, // a store is scheduled for the page's next turn
    storedWaiters: [], // resolved when no store is due or under way
    idleWaiters: [],   // resolved when the program waits for a key and none waits
    yieldChannel: null,
    storing: true,          // this tab stores the folder in IndexedDB
    storageChannel: null,   // BroadcastChannel of the tabs of this page
    releaseStorage: null,   // lets this tab's Web Lock on the folder go

    install: function() {
      Module['preRun'] = [].concat(Module['preRun'] || [], KaltoWeb.start);
      Module['kaltoStored'] = KaltoWeb.stored;
      Module['kaltoIdle'] = KaltoWeb.idle;
    },

    // Before main: the canvas, the keys, the buttons, and the folder read
    // back from IndexedDB into the file system, where the program works.
    // The program starts once this tab knows whether it keeps the folder
    // (claimStorage) and the folder is read.
    start: function() {
      var canvas = document.getElementById('kalto-screen');
      KaltoWeb.context = canvas.getContext('2d');
      KaltoWeb.picture = KaltoWeb.context.createImageData(canvas.width, canvas.height);
      document.addEventListener('keydown', KaltoWeb.onKeyDown);
      KaltoWeb.joinSite();
      KaltoWeb.installLetterKeys();
      document.querySelectorAll('[data-kalto-keys]').forEach(function(button) {
        button.addEventListener('click', function(event) {
          // A key pressed with the pointer leaves the focus where it was
          // not, so that the keyboard's Enter goes to the program next.
          if (event.detail) button.blur();
          KaltoWeb.push(button.getAttribute('data-kalto-keys').split(',').map(Number));
        });
      });
      document.getElementById('kalto-download').addEventListener('click', function() {
        KaltoWeb.download(Module['kaltoLog']);
      });
      var previous = document.getElementById('kalto-download-previous');
      if (previous) previous.addEventListener('click', function() {
        KaltoWeb.download(KaltoWeb.PREVIOUS_PREFIX + Module['kaltoLog']);
      });
      var upload = document.getElementById('kalto-upload');
      if (upload) upload.addEventListener('change', function(event) {
        if (event.target.files.length) KaltoWeb.upload(event.target.files[0]);
        event.target.value = '';
      });
      KaltoWeb.yieldChannel = new MessageChannel();
      var folder = Module['kaltoFolder'];
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      addRunDependency('kalto-folder');
      KaltoWeb.claimStorage(function() {
        FS.syncfs(true, function(error) {
          if (error) {
            KaltoWeb.storing = false;
            KaltoWeb.status('The browser keeps no files for this page: games are not kept.');
          }
          KaltoWeb.repairModes(folder);
          FS.chdir(folder);
          if (Module['kaltoLogFresh']) KaltoWeb.keepPrevious(Module['kaltoLog']);
          KaltoWeb.watchWrites(folder);
          removeRunDependency('kalto-folder');
        });
      });
    },

    // A page of the published folder (Module.kaltoSite) served over the
    // network takes the folder's icon and manifest and lets its service
    // worker keep the pages for use offline. Opened from the disk it is one
    // file and fetches nothing.
    joinSite: function() {
      if (!Module['kaltoSite'] || location.protocol === 'file:') return;
      document.querySelector('link[rel=icon]').href = 'kalto-32.png';
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'manifest.webmanifest';
      document.head.appendChild(manifest);
      if ('serviceWorker' in navigator) navigator.serviceWorker.register('kalto-offline.js').catch(function() {
        // No worker (a private window, say): the pages need the network.
      });
    },

    // ---- The letter keys: every key a prompt reads, for a screen without a keyboard ----
    // The panel #kalto-letter-keys, opened and closed by #kalto-letters:
    // the 26 letters in the case its switch shows (the editor's White and
    // Black pieces, Y N W B, Q R B N at the promotion, S and L, a file
    // name), the digits, + and - (the seconds per move), ? (the editor's
    // random position) and Backspace (takeback). Its keys are ordinary
    // strip keys (data-kalto-keys), so they type exactly what the keyboard
    // types.
    LETTER_PUNCTUATION: ['+', '-', '?'],
    BACKSPACE_CODE: 8,

    installLetterKeys: function() {
      var panel = document.getElementById('kalto-letter-keys');
      var opener = document.getElementById('kalto-letters');
      if (!panel || !opener) return;
      var key = function(label, code) {
        var button = document.createElement('button');
        button.textContent = label;
        button.setAttribute('data-kalto-keys', String(code));
        panel.appendChild(button);
        return button;
      };
      var letters = [];
      for (var c = 'a'.charCodeAt(0); c <= 'z'.charCodeAt(0); ++c) letters.push(key(String.fromCharCode(c), c));
      var upper = document.createElement('button');
      upper.id = 'kalto-upper-case';
      upper.textContent = 'Shift';
      upper.setAttribute('aria-pressed', 'false');
      upper.addEventListener('click', function(event) {
        if (event.detail) upper.blur();
        var on = upper.getAttribute('aria-pressed') !== 'true';
        upper.setAttribute('aria-pressed', String(on));
        letters.forEach(function(button) {
          var letter = on ? button.textContent.toUpperCase() : button.textContent.toLowerCase();
          button.textContent = letter;
          button.setAttribute('data-kalto-keys', String(letter.charCodeAt(0)));
        });
      });
      panel.appendChild(upper);
      for (var d = 0; d <= 9; ++d) key(String(d), '0'.charCodeAt(0) + d);
      KaltoWeb.LETTER_PUNCTUATION.forEach(function(mark) { key(mark, mark.charCodeAt(0)); });
      key('Backspace', KaltoWeb.BACKSPACE_CODE);
      opener.addEventListener('click', function(event) {
        if (event.detail) opener.blur();
        panel.hidden = !panel.hidden;
        opener.setAttribute('aria-expanded', String(!panel.hidden));
      });
    },

    // Files stored by an earlier page, which made them with no permission
    // bits, get the mode the program gives a file it creates, so that they
    // can be loaded and saved over again.
    repairModes: function(folder) {
      FS.readdir(folder).forEach(function(name) {
        var path = folder + '/' + name;
        try {
          var node = FS.stat(path);
          if (FS.isFile(node.mode) && (node.mode & KaltoWeb.PERMISSION_BITS) === 0) {
            FS.chmod(path, KaltoWeb.CREATED_FILE_MODE);
            KaltoWeb.queueSync();
          }
        } catch (error) {
          // A name that vanished or cannot be read is left as it is.
        }
      });
    },

    // The classic edition starts a new log at every run: the one of the
    // previous visit is kept beside it, under PREVIOUS_PREFIX, for download.
    keepPrevious: function(log) {
      var kept = KaltoWeb.PREVIOUS_PREFIX + log;
      try {
        var content = FS.readFile(log);
        if (content.length) {
          FS.writeFile(kept, content);
          KaltoWeb.queueSync();
        }
      } catch (error) {
        // No log yet: nothing to keep.
      }
      var button = document.getElementById('kalto-download-previous');
      if (button) button.hidden = !FS.analyzePath(kept).exists;
    },

    // ---- One tab keeps the folder ----
    // A Web Lock per folder names the tab that stores it; a second tab of
    // the same page asks at once whether to take over (the first one then
    // stores what it has, stops and says so) or to play without keeping
    // games. A tab waiting for the answer also takes the folder when the
    // other tab closes. Without Web Locks every tab stores.
    claimStorage: function(ready) {
      var name = 'kalto-storage:' + Module['kaltoFolder'];
      if (!navigator.locks || !window.BroadcastChannel) {
        ready();
        return;
      }
      KaltoWeb.storageChannel = new BroadcastChannel(name);
      var decided = false;
      var own = function() {
        KaltoWeb.storing = true;
        KaltoWeb.storageChannel.onmessage = function(event) {
          if (event.data === 'take-over') KaltoWeb.handOver();
        };
        return new Promise(function(release) { KaltoWeb.releaseStorage = release; });
      };
      navigator.locks.request(name, {ifAvailable: true}, function(lock) {
        if (lock) {
          decided = true;
          ready();
          return own();
        }
        // The lock may be a reloaded page's, let go a moment later: the
        // question comes only if it is still held then.
        var waiting = new AbortController();
        var panel = null;
        var asking = setTimeout(function() {
          panel = KaltoWeb.storagePanel(function() {
            KaltoWeb.status('Waiting for the other tab to store its game and hand over...');
            KaltoWeb.storageChannel.postMessage('take-over');
          }, function() {
            decided = true;
            waiting.abort();
            KaltoWeb.storing = false;
            panel.remove();
            KaltoWeb.status('This tab keeps no games: the other tab of this page does. Download the log to keep one.');
            ready();
          });
        }, KaltoWeb.RELOAD_GRACE_MS);
        navigator.locks.request(name, {signal: waiting.signal}, function() {
          if (decided) return undefined;
          decided = true;
          clearTimeout(asking);
          if (panel) panel.remove();
          KaltoWeb.status('');
          ready();
          return own();
        }).catch(function() {
          // Aborted: this tab plays without keeping games.
        });
        return undefined;
      });
    },

    // The question of a second tab: a panel above the picture.
    storagePanel: function(takeOver, withoutStoring) {
      var panel = document.createElement('div');
      panel.id = 'kalto-storage';
      panel.setAttribute('role', 'alertdialog');
      var text = document.createElement('p');
      text.textContent = 'KALTO 5 is open in another tab, which keeps the games of this page. ' +
                         'Take over here (the other tab stores its game and stops keeping games), ' +
                         'or play here without keeping games?';
      panel.appendChild(text);
      [['kalto-take-over', 'Take over here', takeOver],
       ['kalto-without-storing', 'Play here without keeping games', withoutStoring]].forEach(function(choice) {
        var button = document.createElement('button');
        button.id = choice[0];
        button.textContent = choice[1];
        button.addEventListener('click', choice[2]);
        panel.appendChild(button);
      });
      var controls = document.getElementById('kalto-controls');
      controls.insertBefore(panel, controls.firstChild);
      return panel;
    },

    // Another tab takes over: everything written so far is stored, then this
    // tab stops storing and lets the lock go.
    handOver: function() {
      KaltoWeb.queueSync();
      KaltoWeb.stored().then(function() {
        KaltoWeb.storing = false;
        KaltoWeb.status('Another tab has taken over this page\'s games: this tab keeps no more. ' +
                        'Download the log to keep this game.');
        if (KaltoWeb.releaseStorage) KaltoWeb.releaseStorage();
      });
    },

    status: function(text) { document.getElementById('kalto-status').textContent = text; },

    // Every change to the program's folder is stored at the page's next
    // turn; the program itself never waits for the store.
    watchWrites: function(folder) {
      var inFolder = function(path) { return typeof path === 'string' && path.indexOf(folder + '/') === 0; };
      var wrap = function(name, touches) {
        var original = FS[name];
        FS[name] = function() {
          var result = original.apply(FS, arguments);
          if (touches(arguments)) KaltoWeb.queueSync();
          return result;
        };
      };
      wrap('write', function(a) { return inFolder(a[0].path); });
      wrap('close', function(a) { return inFolder(a[0].path); });
      wrap('truncate', function() { return true; });
      wrap('rename', function() { return true; });
      wrap('unlink', function() { return true; });
    },

    queueSync: function() {
      if (KaltoWeb.syncQueued || !KaltoWeb.storing) return;
      KaltoWeb.syncQueued = true;
      setTimeout(function() {
        KaltoWeb.syncQueued = false;
        KaltoWeb.sync();
      }, 0);
    },

    sync: function() {
      if (!KaltoWeb.storing) {
        KaltoWeb.storedWaiters.splice(0).forEach(function(resolve) { resolve(); });
        return;
      }
      if (KaltoWeb.syncing) {
        KaltoWeb.syncAgain = true;
        return;
      }
      KaltoWeb.syncing = true;
      FS.syncfs(false, function(error) {
        KaltoWeb.syncing = false;
        if (error) KaltoWeb.status('The browser refused to keep the files: ' + error);
        if (KaltoWeb.syncAgain) {
          KaltoWeb.syncAgain = false;
          KaltoWeb.sync();
          return;
        }
        if (!KaltoWeb.syncQueued) KaltoWeb.storedWaiters.splice(0).forEach(function(resolve) { resolve(); });
      });
    },

    stored: function() {
      return new Promise(function(resolve) {
        if (!KaltoWeb.syncing && !KaltoWeb.syncQueued) resolve();
        else KaltoWeb.storedWaiters.push(resolve);
      });
    },

    idle: function() {
      return new Promise(function(resolve) {
        if (KaltoWeb.keyWaiter && !KaltoWeb.keys.length) resolve();
        else KaltoWeb.idleWaiters.push(resolve);
      });
    },

    // The key codes of a key-down, or null for a key the browser keeps
    // (F11, F12, Tab, which moves between the page's buttons, Alt and Ctrl
    // chords but Ctrl-C, keys of other scripts).
    codesOf: function(event) {
      var key = event.key;
      var f = /^F([1-9]|10)$/.exec(key);
      if (f) return [0, KaltoWeb.SCAN_F1 + Number(f[1]) - 1];
      if (event.altKey || event.metaKey) return null;
      if (event.ctrlKey) return key === 'c' || key === 'C' ? [3] : null;
      if (key in KaltoWeb.SCAN_CODES) return [0, KaltoWeb.SCAN_CODES[key]];
      if (key in KaltoWeb.PLAIN_CODES) return [KaltoWeb.PLAIN_CODES[key]];
      if (key.length === 1 && key.charCodeAt(0) >= 32 && key.charCodeAt(0) <= 126) return [key.charCodeAt(0)];
      return null;
    },

    onKeyDown: function(event) {
      if (event.isComposing || event.target instanceof HTMLInputElement) return;
      // Enter and Space on a button or link reached by Tab work that button.
      var control = event.target instanceof HTMLButtonElement || event.target instanceof HTMLAnchorElement ||
                    event.target instanceof HTMLLabelElement;
      if (control && (event.key === 'Enter' || event.key === ' ')) return;
      var codes = KaltoWeb.codesOf(event);
      if (!codes) return;
      event.preventDefault();
      KaltoWeb.push(codes);
    },

    // The AudioContext, made (or resumed) at a key or touch, as browsers
    // allow sound only after one; made here and not at the first tone, so
    // that it runs already when a timed tone starts.
    startAudio: function() {
      if (!KaltoWeb.audio) {
        var AudioContextClass = window.AudioContext || window.webkitAudioContext;
        if (!AudioContextClass) return;  // no audio: a tone is silently nothing
        KaltoWeb.audio = new AudioContextClass();
      }
      if (KaltoWeb.audio.state === 'suspended') KaltoWeb.audio.resume();
    },

    push: function(codes) {
      KaltoWeb.startAudio();
      if (KaltoWeb.keys.length + codes.length > KaltoWeb.KEY_QUEUE_CAPACITY) return;
      Array.prototype.push.apply(KaltoWeb.keys, codes);
      var waiter = KaltoWeb.keyWaiter;
      KaltoWeb.keyWaiter = null;
      if (waiter) callUserCallback(waiter);
    },

    download: function(name) {
      var path = Module['kaltoFolder'] + '/' + name;
      if (!FS.analyzePath(path).exists) {
        KaltoWeb.status('No game has been logged yet.');
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)], {type: 'text/plain'}));
      link.download = name;
      link.click();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 0);
    },

    // A position file from the user's disk joins the folder under its own
    // name, which must be one the program's prompt can type: up to eight
    // letters or digits and ".k5g". Anything else is refused, so no path
    // of the file's name reaches the file system.
    upload: function(file) {
      KaltoWeb.status('');
      var name = /^([A-Za-z0-9]{1,8})\.k5g$/i.exec(file.name);
      if (!name) {
        KaltoWeb.status('A position file is named with up to 8 letters or digits and .k5g.');
        return;
      }
      if (file.size !== KaltoWeb.RECORD_SIZE) {
        KaltoWeb.status(file.name + ' is no position file (' + KaltoWeb.RECORD_SIZE + ' bytes).');
        return;
      }
      file.arrayBuffer().then(function(content) {
        FS.writeFile(Module['kaltoFolder'] + '/' + name[1] + '.k5g', new Uint8Array(content));
        KaltoWeb.queueSync();
        KaltoWeb.status((KaltoWeb.storing ? 'Stored ' : 'Added for this tab only: ') + name[1] +
                        '.k5g: load it by the name ' + name[1] + '.');
      }).catch(function(error) {
        KaltoWeb.status('Could not add ' + file.name + ': ' + (error.message || 'error ' + error.errno));
      });
    },
  },

  kalto_web_wait_key__deps: ['$KaltoWeb'],
  kalto_web_wait_key: function() {
    Asyncify.handleSleep(function(wakeUp) {
      if (KaltoWeb.keys.length) {
        wakeUp();
        return;
      }
      KaltoWeb.keyWaiter = wakeUp;
      KaltoWeb.idleWaiters.splice(0).forEach(function(resolve) { resolve(); });
    });
  },

  kalto_web_sleep__deps: ['$KaltoWeb'],
  kalto_web_sleep: function(milliseconds) {
    Asyncify.handleSleep(function(wakeUp) {
      setTimeout(function() { callUserCallback(wakeUp); }, milliseconds >>> 0);
    });
  },

  // A message to itself: a turn of the event loop without a timer's delay.
  kalto_web_yield__deps: ['$KaltoWeb'],
  kalto_web_yield: function() {
    Asyncify.handleSleep(function(wakeUp) {
      KaltoWeb.yieldChannel.port1.onmessage = function() { callUserCallback(wakeUp); };
      KaltoWeb.yieldChannel.port2.postMessage(0);
    });
  },

  // fsync: the file is in the page's memory at once, and the folder goes to
  // IndexedDB at the page's next turn like after every write, from the tab
  // that keeps it only. (emscripten's own fsync stores the whole folder
  // from whichever tab calls it, beside the stores of watchWrites.)
  fd_sync__deps: ['$KaltoWeb'],
  fd_sync: function(fd) {
    KaltoWeb.queueSync();
    return 0;
  },

  kalto_web_take_key__deps: ['$KaltoWeb'],
  kalto_web_take_key: function() { return KaltoWeb.keys.length ? KaltoWeb.keys.shift() : -1; },

  kalto_web_key_waiting__deps: ['$KaltoWeb'],
  kalto_web_key_waiting: function() { return KaltoWeb.keys.length ? 1 : 0; },

  kalto_web_present__deps: ['$KaltoWeb'],
  kalto_web_present: function(rgba) {
    var picture = KaltoWeb.picture;
    picture.data.set(HEAPU8.subarray(rgba, rgba + picture.data.length));
    KaltoWeb.context.putImageData(picture, 0, 0);
  },

  // The page's own title where it names the edition after the program's.
  kalto_web_title: function(title) {
    var programTitle = UTF8ToString(title);
    var pageTitle = Module['kaltoTitle'];
    document.title = pageTitle && pageTitle.indexOf(programTitle) === 0 ? pageTitle : programTitle;
  },

  kalto_web_sound__deps: ['$KaltoWeb'],
  kalto_web_sound: function(hertz) {
    if (KaltoWeb.oscillator) {
      KaltoWeb.oscillator.stop();
      KaltoWeb.oscillator = null;
    }
    if (!hertz) return;
    KaltoWeb.startAudio();
    var audio = KaltoWeb.audio;
    if (!audio) return;
    var gain = audio.createGain();
    gain.gain.value = KaltoWeb.TONE_GAIN;
    gain.connect(audio.destination);
    var oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz >>> 0;
    oscillator.connect(gain);
    oscillator.start();
    KaltoWeb.oscillator = oscillator;
    KaltoWeb.tonesStarted += 1;
  },

  kalto_web_write: function(stream, text) {
    var line = UTF8ToString(text);
    (stream === 1 ? console.log : console.error)(line);
    if (stream === 1) {
      var output = document.getElementById('kalto-output');
      output.textContent += line;
      // Below the picture: brought into sight (the farewell after Esc).
      output.scrollIntoView({block: 'nearest'});
    }
  },

  kalto_web_end__deps: ['$KaltoWeb'],
  kalto_web_end: function(code) {
    KaltoWeb.queueSync();
    Module['kaltoEnded'] = code;
    KaltoWeb.status('KALTO 5 has ended. Reload the page to play again.');
  },
});

// Pointer presses (mouse, pen and touch) on the canvas, self-contained: a
// press that goes down on the picture is queued among the keys as
// KEY_POINTER (platform/keys.h) when it comes up, with its two points in
// picture coordinates (the canvas keeps the picture's 4:3 shape, so its box
// maps straight onto the 640x480 picture). What a press means is the
// program's business (display/pointerkeys.h).
mergeInto(LibraryManager.library, {
  $KaltoPointer__deps: ['$KaltoWeb'],
  $KaltoPointer__postset: 'KaltoPointer.install();',
  $KaltoPointer: {
    KEY_POINTER: 256,
    presses: [],   // [downX, downY, upX, upY] of each KEY_POINTER waiting in KaltoWeb.keys
    down: null,    // {id, x, y} of the press under way
    install: function() { Module['preRun'] = [].concat(Module['preRun'] || [], KaltoPointer.start); },
    start: function() {
      var canvas = document.getElementById('kalto-screen');
      canvas.style.touchAction = 'none';  // a finger on the picture plays; it neither scrolls nor zooms
      canvas.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || KaltoPointer.down) return;
        event.preventDefault();
        var point = KaltoPointer.pictureAt(canvas, event);
        KaltoPointer.down = {id: event.pointerId, x: point[0], y: point[1]};
        if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      });
      canvas.addEventListener('pointerup', function(event) {
        var down = KaltoPointer.down;
        if (!down || down.id !== event.pointerId) return;
        event.preventDefault();
        KaltoPointer.down = null;
        var up = KaltoPointer.pictureAt(canvas, event);
        // The points first: push may resume the program at once, which then reads them.
        KaltoPointer.presses.push([down.x, down.y, up[0], up[1]]);
        var queued = KaltoPointer.presses.length;
        var waiting = KaltoWeb.keys.length;
        KaltoWeb.push([KaltoPointer.KEY_POINTER]);
        // A full queue drops the key (typed too far ahead); its points go with it.
        if (KaltoWeb.keys.length === waiting && KaltoPointer.presses.length === queued) KaltoPointer.presses.pop();
      });
      canvas.addEventListener('pointercancel', function(event) {
        if (KaltoPointer.down && KaltoPointer.down.id === event.pointerId) KaltoPointer.down = null;
      });
    },
    // Picture coordinates of an event; outside the canvas they fall outside 0..639 and 0..479.
    pictureAt: function(canvas, event) {
      var box = canvas.getBoundingClientRect();
      var clamp = function(value) { return Math.max(-32768, Math.min(32767, value)); };
      return [clamp(Math.floor((event.clientX - box.left) * canvas.width / box.width)),
              clamp(Math.floor((event.clientY - box.top) * canvas.height / box.height))];
    },
  },

  kalto_web_take_press__deps: ['$KaltoPointer'],
  kalto_web_take_press: function(points) {
    var press = KaltoPointer.presses.shift() || [0, 0, 0, 0];
    for (var i = 0; i < 4; i++) HEAP16[(points >> 1) + i] = press[i];
  },
});

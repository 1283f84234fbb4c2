// The web pages in a real browser: Debian's Chromium, headless, driven
// through the DevTools protocol (puppeteer-core), the pages served from the
// web build's folder by a static server on 127.0.0.1. Keys are typed as
// real key events. What the pages show and store is compared with what the
// Linux programs show and write for the same keys on the headless backend
// (kalto_frame, classic_frame of the native build).
//
// usage: node browser_test.js WEB_BUILD NATIVE_BUILD SOURCE_DIR
// Prints one "ok" or "not ok" line per check; exit code 1 when any failed.
// A picture that differs is kept as NAME.actual.png beside the web build.
// With KALTO_WEB_PICTURE=FILE.png it also saves the kalto page as the
// browser shows it, for the README; KALTO_WEB_CHECKS=storage,classic runs
// only the groups of checks named (kalto, storage, file, site, touch, classic, dos, bench).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {readPng} = require('./pictures');

const [webBuild, nativeBuild, sourceDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!webBuild || !nativeBuild || !sourceDir) {
  console.error('usage: node browser_test.js WEB_BUILD NATIVE_BUILD SOURCE_DIR');
  process.exit(2);
}

// The folder to publish: the pages are tested from there.
const site = path.join(webBuild, 'site');
const WIDTH = 640;
const HEIGHT = 480;
const CHROMIUM = '/usr/bin/chromium';
// Far beyond any step of a page on a loaded machine; a check fails at this
// bound only when the page never gets there.
const STEP_TIMEOUT_MS = 180000;
// An idle page may run a little (a repaint, the store after a write); a
// page that polls or spins would use most of the span.
const IDLE_SPAN_MS = 3000;
const IDLE_CPU_SECONDS = 0.1;

// ---- Reporting ----
let failures = 0;
function check(name, passed, detail) {
  console.log(`${passed ? 'ok' : 'not ok'} - ${name}${!passed && detail ? `: ${detail}` : ''}`);
  if (!passed) failures += 1;
}

// ---- PNG, for the pictures kept when a check fails (read: pictures.js) ----
function writePng(file, width, height, rgba) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 6;
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

// The palette of the pictures; an emulator's colours are matched to the
// nearest of them.
const PALETTE = [[0, 0, 0], [0, 0, 168], [0, 168, 0], [0, 168, 168], [168, 0, 0], [168, 0, 168], [168, 84, 0],
                 [168, 168, 168], [84, 84, 84], [84, 84, 252], [84, 252, 84], [84, 252, 252], [252, 84, 84],
                 [252, 84, 252], [252, 252, 84], [252, 252, 252]];
function nearestIndex(r, g, b) {
  let best = 0;
  let bestDistance = Infinity;
  PALETTE.forEach(([pr, pg, pb], index) => {
    const distance = (r - pr) ** 2 + (g - pg) ** 2 + (b - pb) ** 2;
    if (distance < bestDistance) [best, bestDistance] = [index, distance];
  });
  return best;
}

// Pixels of the page's picture (RGBA) that differ from the expected one
// (RGB), outside the skipped rectangles [x0, y0, x1, y1) ; by palette index
// when `nearest`, for an emulator whose colours are near the palette's.
function differingPixels(rgba, expected, skip = [], nearest = false) {
  let count = 0;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (skip.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
      const a = (y * WIDTH + x) * 4;
      const e = (y * WIDTH + x) * 3;
      const same = nearest
        ? nearestIndex(rgba[a], rgba[a + 1], rgba[a + 2]) ===
            nearestIndex(expected.rgb[e], expected.rgb[e + 1], expected.rgb[e + 2])
        : rgba[a] === expected.rgb[e] && rgba[a + 1] === expected.rgb[e + 1] && rgba[a + 2] === expected.rgb[e + 2];
      if (!same) ++count;
    }
  }
  return count;
}

// ---- The Linux programs on the headless backend ----
// Runs kalto_frame or classic_frame in a fresh folder with the keys (its
// escapes: \r Enter, \x1b Esc, \0 before a scan code); returns the picture
// when the keys ran out and the game log it wrote.
// `files` are put into the folder first; `wanted` names files to bring back.
function headlessRun(tool, keys, logName, files = {}, wanted = []) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-web-headless-'));
  try {
    for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), content);
    childProcess.execFileSync(path.join(nativeBuild, tool), [path.join(folder, 'frame.png'), keys], {cwd: folder});
    const logPath = path.join(folder, logName);
    const brought = {};
    for (const name of wanted) brought[name] = fs.readFileSync(path.join(folder, name));
    return {picture: readPng(path.join(folder, 'frame.png')),
            log: fs.existsSync(logPath) ? fs.readFileSync(logPath, 'latin1') : '', files: brought};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// ---- Keys ----
// Key names as puppeteer types them, from a compact form: "F6", "Enter",
// "Up", ... or single characters.
const NAMED = {Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Esc: 'Escape',
               Space: ' '};
async function typeKeys(page, keys) {
  for (const key of keys) await page.keyboard.press(NAMED[key] || key);
}
// The keys of the move e2-e4 from the cursor on a1, and their headless form.
const E2E4_KEYS = ['Enter', 'Right', 'Right', 'Right', 'Right', 'Up', 'Enter', 'Up', 'Up', 'Enter'];
const E2E4_HEADLESS = '\\r\\0M\\0M\\0M\\0M\\0H\\r\\0H\\0H\\r';

// ---- The page ----
// Serves the first of the folders that has the file asked for.
function startServer(roots) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const files = roots.map((root) => path.join(root, name)).filter((file, i) => file.startsWith(roots[i] + path.sep));
    const file = files.find((candidate) => fs.existsSync(candidate) && fs.statSync(candidate).isFile());
    if (!file) {
      response.writeHead(files.length ? 404 : 403);
      response.end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function canvasRgba(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('kalto-screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return canvas.width === 640 && canvas.height === 480 ? btoa(text) : '';
  });
  return Buffer.from(base64, 'base64');
}

// Compares the page's picture with the expected one; keeps it when it differs.
async function checkPicture(page, name, expected, skip = []) {
  const rgba = await canvasRgba(page);
  const differing = rgba.length === WIDTH * HEIGHT * 4 ? differingPixels(rgba, expected, skip) : WIDTH * HEIGHT;
  if (differing && rgba.length) writePng(path.join(webBuild, `${name}.actual.png`), WIDTH, HEIGHT, rgba);
  check(`${name}: the page's picture equals the headless frame`, differing === 0,
        `${differing} pixels differ (kept as ${name}.actual.png)`);
}

const idle = (page) => page.evaluate(() => Module.kaltoIdle());
const stored = (page) => page.evaluate(() => Module.kaltoStored());

// A file of the page's folder as IndexedDB holds it (the emscripten file
// system's store: one database per folder, records by path): its mode and
// content, null when absent.
function storedRecord(page, folder, name) {
  return page.evaluate((folder, name) => new Promise((resolve, reject) => {
    const opening = indexedDB.open(folder);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const reading = database.transaction('FILE_DATA').objectStore('FILE_DATA').get(`${folder}/${name}`);
      reading.onerror = () => reject(reading.error);
      reading.onsuccess = () => {
        const record = reading.result;
        database.close();
        resolve(record && record.contents
          ? {mode: record.mode, contents: String.fromCharCode.apply(null, record.contents)} : null);
      };
    };
  }), folder, name);
}
// Its content only, "" when absent.
async function storedFile(page, folder, name) {
  const record = await storedRecord(page, folder, name);
  return record ? record.contents : '';
}

async function ended(page) {
  await page.waitForFunction(() => Module.kaltoEnded !== undefined, {timeout: STEP_TIMEOUT_MS});
  await stored(page);
}

// ---- The checks ----
// Black's replies to e2-e4 in the book, as the log writes them: the piece
// letter of the initial position's square, from-square, "-", to-square.
function bookRepliesToE2E4() {
  const lines = fs.readFileSync(path.join(sourceDir, 'game/book_lines.cpp'), 'latin1').match(/"e2e4[a-h1-8]{4}/g) || [];
  const backRank = {a: 'R', b: 'N', c: 'B', d: 'Q', e: 'K', f: 'B', g: 'N', h: 'R'};
  return new Set(lines.map((line) => {
    const [from, to] = [line.slice(5, 7), line.slice(7, 9)];
    const letter = from[1] === '8' ? backRank[from[0]] : ' ';
    return `${letter}${from}-${to}`;
  }));
}

async function kaltoChecks(browser, base) {
  const page = await browser.newPage();
  await page.goto(`${base}/kalto.html`);
  await idle(page);
  await checkPicture(page, 'kalto-start', headlessRun('kalto_frame', '', 'games.txt').picture);
  // The README's picture of the page, on request.
  if (process.env.KALTO_WEB_PICTURE) await page.screenshot({path: process.env.KALTO_WEB_PICTURE});

  // A game: e2-e4, the book's reply, Esc.
  await typeKeys(page, E2E4_KEYS);
  await idle(page);
  // Stored while the program runs, not only at its end: a page closed now
  // keeps the game.
  await stored(page);
  const running = await storedFile(page, '/kalto', 'games.txt');
  check('kalto: the game\'s moves are in the browser\'s storage while the program runs',
        /^  1\.  e2-e4 {5}[ KQRBN][a-h][1-8]-[a-h][1-8]$/m.test(running), running);
  await typeKeys(page, ['Esc']);
  await ended(page);
  const farewell = await page.evaluate(() => {
    const output = document.getElementById('kalto-output');
    return {text: output.textContent, bottom: output.getBoundingClientRect().bottom, height: window.innerHeight};
  });
  check('kalto: the farewell after Esc is in sight below the picture',
        // Scrolled to a fraction of a pixel.
        farewell.text.trim() !== '' && farewell.bottom < farewell.height + 1, JSON.stringify(farewell));
  const log = await storedFile(page, '/kalto', 'games.txt');
  const expected = headlessRun('kalto_frame', `${E2E4_HEADLESS}\\x1b`, 'games.txt').log;
  // The reply is drawn at random from the book's lines: the logs agree but
  // for Black's move, which must be one of the book's replies.
  const logLines = log.split('\n');
  const expectedLines = expected.split('\n');
  const moveLine = expectedLines.findIndex((line) => line.startsWith('  1.'));
  const reply = (logLines[moveLine] || '').slice(16);
  const replies = bookRepliesToE2E4();
  check('kalto: the game log in the browser\'s storage is the Linux program\'s for the same keys',
        moveLine > 0 && logLines.length === expectedLines.length &&
          logLines.every((line, i) => i === moveLine ? line.slice(0, 16) === expectedLines[i].slice(0, 16)
                                                     : line === expectedLines[i]),
        `stored:\n${log}\nLinux:\n${expected}`);
  check('kalto: the book replied to e2-e4', replies.has(reply), `reply "${reply}" is none of ${[...replies]}`);

  // The log outlives the page: after a reload the new run appends to it.
  await page.reload();
  await idle(page);
  await stored(page);
  const reloaded = await storedFile(page, '/kalto', 'games.txt');
  check('kalto: after a reload the log is still there and the new run appends to it',
        reloaded.startsWith(log) && reloaded.length > log.length, `after the reload:\n${reloaded}`);
  const fsLog = await page.evaluate(() => FS.readFile('/kalto/games.txt', {encoding: 'utf8'}));
  check('kalto: the program reads the stored log as its own file', fsLog === reloaded, fsLog);

  // Idle: the program waits for a key; the page must run nothing.
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const busy = async () => {
    const {metrics} = await client.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, IDLE_SPAN_MS));
  const used = (await busy()) - before;
  console.log(`# idle page: ${used.toFixed(4)} s of main-thread work in ${IDLE_SPAN_MS / 1000} s`);
  check('kalto: a page waiting for a key uses no CPU', used < IDLE_CPU_SECONDS, `${used.toFixed(3)} s busy`);

  // A position file from the user's disk: refused unless the program could
  // type its name; stored when it could, and then loaded by the program as
  // the Linux program loads it. The file is one the Linux program saved
  // after e2-e4 and its book reply.
  const saved = headlessRun('kalto_frame', `${E2E4_HEADLESS}SPOS1\\r`, 'games.txt', {}, ['POS1.k5g']).files['POS1.k5g'];
  const upload = await page.$('#kalto-upload');
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-web-upload-'));
  for (const [name, content, kept] of [['bad.name.k5g', saved, false], ['toolongname.k5g', saved, false],
                                       ['SHORT.k5g', saved.subarray(1), false], ['POS1.k5g', saved, true]]) {
    const file = path.join(scratch, name);
    fs.writeFileSync(file, content);
    await upload.uploadFile(file);
    await page.waitForFunction(() => document.getElementById('kalto-status').textContent !== '', {timeout: STEP_TIMEOUT_MS});
    await stored(page);
    const found = await page.evaluate((n) => FS.analyzePath(`/kalto/${n}`).exists, name);
    check(`kalto: an uploaded position file "${name}" is ${kept ? 'stored' : 'refused'}`, found === kept);
    await page.evaluate(() => { document.getElementById('kalto-status').textContent = ''; });
  }
  fs.rmSync(scratch, {recursive: true, force: true});
  await typeKeys(page, ['L', 'P', 'O', 'S', '1', 'Enter']);
  await idle(page);
  await checkPicture(page, 'kalto-loaded', headlessRun('kalto_frame', 'LPOS1\\r', 'games.txt', {'POS1.k5g': saved}).picture);

  // The download button hands the stored log to the user.
  await stored(page);
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-web-download-'));
  const browserSession = await browser.target().createCDPSession();
  await browserSession.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  const done = new Promise((resolve) => browserSession.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'inProgress') resolve(event.state);
  }));
  await page.click('#kalto-download');
  const state = await done;
  const downloaded = path.join(downloads, 'games.txt');
  const content = fs.existsSync(downloaded) ? fs.readFileSync(downloaded, 'latin1') : '';
  const storedLog = await storedFile(page, '/kalto', 'games.txt');
  check('kalto: "Download games.txt" saves the stored game log', state === 'completed' && content === storedLog &&
          content.includes('Loaded position POS1.k5g'), `${state}: ${content}`);
  fs.rmSync(downloads, {recursive: true, force: true});

  // The key strip types what the keyboard types: its Enter opens the move
  // entry, its Right arrow then moves the cursor.
  await page.click('[data-kalto-keys="13"]');
  await page.click('[data-kalto-keys="0,77"]');
  await idle(page);
  await checkPicture(page, 'kalto-strip-keys',
                     headlessRun('kalto_frame', 'LPOS1\\r\\r\\0M', 'games.txt', {'POS1.k5g': saved}).picture);

  // Analysis (F8) thinks without a time limit, so that only a key ends its
  // search: the page keeps its turns while the search runs (it answers
  // here, and it sees the space bar), and the space bar stops the search,
  // after which the program waits for a key again. From a fresh start: the
  // strip's keys above left the move entry open.
  await page.reload();
  await idle(page);
  await typeKeys(page, ['F8']);
  await page.waitForFunction(() => !KaltoWeb.keyWaiter && KaltoWeb.keys.length === 0, {timeout: STEP_TIMEOUT_MS});
  await typeKeys(page, ['Space']);
  const stopped = await Promise.race([idle(page).then(() => true),
                                      new Promise((resolve) => setTimeout(() => resolve(false), STEP_TIMEOUT_MS))]);
  check('kalto: the page takes its turns during an analysis search, and the space bar stops it', stopped);
  await page.close();
}

// Position files saved through the keys, as a user saves them: stored with
// the mode the Linux program gives them, saved over again, and loaded after
// a reload, each step as the Linux program shows it. Returns the page, which
// keeps the storage for the checks of two tabs.
async function saveLoadChecks(browser, base) {
  const page = await browser.newPage();
  await page.goto(`${base}/kalto.html`);
  await idle(page);
  await typeKeys(page, ['S', 'a', 'b', 'c', 'Enter', 'S', 'a', 'b', 'c', 'Enter']);
  await idle(page);
  await stored(page);
  const linux = headlessRun('kalto_frame', 'Sabc\\rSabc\\r', 'games.txt', {}, ['abc.k5g']);
  await checkPicture(page, 'kalto-saved-twice', linux.picture);
  const record = await storedRecord(page, '/kalto', 'abc.k5g');
  const CREATED_MODE = 0o100644;
  check('kalto: a position saved through the keys is stored with a file\'s usual mode and the Linux content',
        record && record.mode === CREATED_MODE && Buffer.from(record.contents, 'latin1').equals(linux.files['abc.k5g']),
        record ? `mode ${record.mode.toString(8)}, ${record.contents.length} bytes` : 'not stored');

  // As an earlier page stored it: with no permission bits. The page finds
  // it so and mends it, and the program loads it.
  await page.evaluate((name) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/kalto');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const reading = store.get(name);
      reading.onsuccess = () => {
        const writing = store.put({...reading.result, mode: 0o100000}, name);
        writing.onsuccess = () => {
          opening.result.close();
          resolve();
        };
        writing.onerror = () => reject(writing.error);
      };
    };
  }), '/kalto/abc.k5g');
  await page.reload();
  await idle(page);
  await typeKeys(page, ['L', 'a', 'b', 'c', 'Enter']);
  await idle(page);
  await checkPicture(page, 'kalto-loaded-after-reload',
                     headlessRun('kalto_frame', 'Labc\\r', 'games.txt', {'abc.k5g': linux.files['abc.k5g']}).picture);
  await stored(page);
  const log = await storedFile(page, '/kalto', 'games.txt');
  check('kalto: the load after the reload is in the game log', /Loaded position abc\.k5g\n \n$/.test(log),
        log.slice(-200));
  return page;
}

// The status line's text once it holds one matching the pattern.
async function statusMatching(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('kalto-status').textContent),
                             {timeout: STEP_TIMEOUT_MS}, pattern.source);
  return page.evaluate(() => document.getElementById('kalto-status').textContent);
}

// A second tab of the page asks at once: one that plays without keeping
// games stores nothing; one that takes over gets everything the first tab
// wrote, and the first stops storing and says so.
async function twoTabChecks(browser, base, first) {
  await typeKeys(first, ['S', 'o', 'n', 'e', 'Enter']);
  await idle(first);
  await stored(first);

  const visitor = await browser.newPage();
  await visitor.goto(`${base}/kalto.html`);
  await visitor.waitForSelector('#kalto-storage', {timeout: STEP_TIMEOUT_MS});
  const started = await visitor.evaluate(() => !!KaltoWeb.keyWaiter || FS.analyzePath('/kalto/games.txt').exists);
  check('tabs: a second tab asks before its program starts', !started);
  const untouched = await storedFile(first, '/kalto', 'games.txt');
  await visitor.click('#kalto-without-storing');
  await idle(visitor);
  // A save: its fsync is the store's other way in.
  await typeKeys(visitor, ['S', 't', 'w', 'o', 'Enter']);
  await idle(visitor);
  await stored(visitor);
  await stored(first);
  check('tabs: a tab that plays without keeping games stores nothing',
        (await storedRecord(first, '/kalto', 'two.k5g')) === null &&
          (await storedFile(first, '/kalto', 'games.txt')) === untouched &&
          /keeps no games/.test(await visitor.evaluate(() => document.getElementById('kalto-status').textContent)));

  const before = await storedFile(first, '/kalto', 'games.txt');
  const heir = await browser.newPage();
  await heir.goto(`${base}/kalto.html`);
  await heir.waitForSelector('#kalto-take-over', {timeout: STEP_TIMEOUT_MS});
  await heir.click('#kalto-take-over');
  const told = await statusMatching(first, /taken over/);
  await idle(heir);
  const inherited = await heir.evaluate(() => FS.readFile('/kalto/games.txt', {encoding: 'utf8'}));
  const savedFirst = await heir.evaluate(() => FS.analyzePath('/kalto/one.k5g').exists);
  check('tabs: the tab that takes over plays on with everything the first tab logged',
        inherited.startsWith(before) && inherited.length > before.length && savedFirst,
        `one.k5g ${savedFirst ? 'found' : 'missing'}; log before:\n${before}\nafter:\n${inherited}`);
  await typeKeys(first, ['S', 'o', 'l', 'd', 'Enter']);
  await idle(first);
  await stored(first);
  await typeKeys(heir, ['S', 'n', 'e', 'w', 'Enter']);
  await idle(heir);
  await stored(heir);
  check('tabs: after the take-over only the new tab stores, and the first one says so',
        (await storedRecord(heir, '/kalto', 'old.k5g')) === null && (await storedRecord(heir, '/kalto', 'new.k5g')) !== null,
        told);
  for (const page of [visitor, heir, first]) await page.close();
}

// The two programs' pages are single files: each copied alone into an empty
// folder plays from file://, and fetches nothing. The DOS page, which cannot
// run from the disk, says how to serve it.
async function fileChecks(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-web-file-'));
  try {
    for (const [name, tool] of [['kalto.html', 'kalto_frame'], ['kalto-classic.html', 'classic_frame']]) {
      fs.copyFileSync(path.join(site, name), path.join(folder, name));
      const page = await browser.newPage();
      const fetched = [];
      page.on('request', (request) => {
        if (!/^(data|blob):/.test(request.url())) fetched.push(request.url());
      });
      await page.goto(`file://${folder}/${name}`);
      await idle(page);
      await checkPicture(page, `file-${name.replace('.html', '')}`,
                         headlessRun(tool, '', 'games.txt').picture);
      check(`file: ${name} alone in a folder fetches nothing but itself`, fetched.length === 1, fetched.join(' '));
      await page.close();
    }
    if (fs.existsSync(path.join(site, 'kalto-dos.html'))) {
      for (const name of ['kalto-dos.html', 'kalto_dos.js']) fs.copyFileSync(path.join(site, name), path.join(folder, name));
      fs.cpSync(path.join(site, 'emulators'), path.join(folder, 'emulators'), {recursive: true});
      const page = await browser.newPage();
      await page.goto(`file://${folder}/kalto-dos.html`);
      const told = await statusMatching(page, /http\.server/);
      check('file: kalto-dos.html from the disk says how to serve it', /127\.0\.0\.1:8000\/kalto-dos\.html/.test(told), told);
      await page.close();
    }
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// ---- Touch ----
// A phone held sideways, as Chromium's device emulation has it: touch
// events, a coarse pointer, the page at the phone's width.
const PHONE_LANDSCAPE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                         isLandscape: true};
const FINGER_PX = 44;  // the smallest key a finger hits surely, in CSS pixels
const STRIP_CODES = {Enter: '13', Space: '32', Esc: '27', Backspace: '8', Left: '0,75', Up: '0,72', Down: '0,80',
                     Right: '0,77'};

// Taps the page's key for each key name (as typeKeys takes them): the strip's
// keys, and the letter panel's, opened and switched to the letter's case
// first. Every tap is a touch on the key's middle.
async function tapKeys(page, keys) {
  const tap = async (selector) => {
    const button = await page.$(selector);
    if (!button) throw new Error(`no key ${selector}`);
    await button.tap();
  };
  for (const key of keys) {
    const f = /^F([1-8])$/.exec(key);
    if (f) {
      await tap(`[data-kalto-keys="0,${58 + Number(f[1])}"]`);
    } else if (key in STRIP_CODES) {
      await tap(`[data-kalto-keys="${STRIP_CODES[key]}"]`);
    } else {
      if (await page.$eval('#kalto-letter-keys', (panel) => panel.hidden)) await tap('#kalto-letters');
      if (/[a-z]/i.test(key)) {
        const upper = await page.$eval('#kalto-upper-case', (button) => button.getAttribute('aria-pressed') === 'true');
        if (upper !== (key !== key.toLowerCase())) await tap('#kalto-upper-case');
      }
      await tap(`#kalto-letter-keys [data-kalto-keys="${key.charCodeAt(0)}"]`);
    }
  }
}

// Every key a finger needs is large enough, and the picture takes the whole
// height of the phone held sideways; the page lets itself be zoomed.
async function checkPhoneLayout(page, name) {
  const layout = await page.evaluate(() => {
    document.getElementById('kalto-letter-keys').hidden = false;
    const small = [...document.querySelectorAll('.strip button, .strip label')]
      .filter((element) => !element.hidden && element.offsetParent !== null)
      .map((element) => [element.textContent, element.getBoundingClientRect()])
      .filter(([, box]) => box.width < 44 || box.height < 44).map(([text]) => text);
    document.getElementById('kalto-letter-keys').hidden = true;
    const screen = document.getElementById('kalto-screen').getBoundingClientRect();
    return {small, screenHeight: screen.height, innerHeight: window.innerHeight,
            viewport: document.querySelector('meta[name=viewport]').content};
  });
  check(`touch: ${name}'s keys are at least ${FINGER_PX} pixels each way`, layout.small.length === 0,
        layout.small.join(' '));
  check(`touch: ${name}'s picture fills the phone's height, and the page can be zoomed`,
        Math.abs(layout.screenHeight - layout.innerHeight) < 1 && !/user-scalable=no|maximum-scale/.test(layout.viewport),
        JSON.stringify(layout));
}

// By touch alone, on the phone: a game set up in the editor and won by a
// promotion to a queen (b7-b8=Q mates), that position saved and loaded; the
// classic mate in two set up and solved.
const PROMOTION_SQUARES = '7k1P4pp888887K';
async function touchChecks(browser, base) {
  const page = await browser.newPage();
  await page.emulate({viewport: PHONE_LANDSCAPE, userAgent: await browser.userAgent()});
  await page.goto(`${base}/kalto.html`);
  await idle(page);
  await checkPhoneLayout(page, 'kalto.html');
  const game = ['F6', ...PROMOTION_SQUARES, 'W', 'Enter', 'Right', 'Up', 'Up', 'Up', 'Up', 'Up', 'Up', 'Enter',
                'Up', 'Enter', 'Q'];
  const gameHeadless = `\\0@${PROMOTION_SQUARES}W\\r\\0M\\0H\\0H\\0H\\0H\\0H\\0H\\r\\0H\\rQ`;
  await tapKeys(page, game);
  await idle(page);
  await checkPicture(page, 'touch-promotion-mate', headlessRun('kalto_frame', gameHeadless, 'games.txt').picture);
  await tapKeys(page, ['S', 'm', 'a', 't', 'e', '1', 'Enter', 'Backspace', 'L', 'm', 'a', 't', 'e', '1', 'Enter']);
  await idle(page);
  await checkPicture(page, 'touch-saved-loaded',
                     headlessRun('kalto_frame', `${gameHeadless}Smate1\\r\\x08Lmate1\\r`, 'games.txt').picture);
  await page.close();

  const classic = await browser.newPage();
  await classic.emulate({viewport: PHONE_LANDSCAPE, userAgent: await browser.userAgent()});
  await classic.goto(`${base}/kalto-classic.html`);
  await idle(classic);
  await checkPhoneLayout(classic, 'kalto-classic.html');
  check('touch: the classic strip offers only the function keys the edition reads',
        (await classic.$$('[data-kalto-keys="0,65"], [data-kalto-keys="0,66"]')).length === 0);
  await tapKeys(classic, ['F6', ...MATE_SQUARES, 'w', 'y', 'F2']);
  await idle(classic);
  await checkPicture(classic, 'touch-classic-mate',
                     headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0<`, 'weplayed.txt').picture, THINKING_TEXTS);
  await classic.close();
}

// The published folder holds pages only, and its index offers just the pages
// it holds; after one visit the pages open and play with the server gone.
async function siteChecks(browser) {
  const files = fs.readdirSync(site, {recursive: true}).filter((name) => fs.statSync(path.join(site, name)).isFile());
  const unexpected = files.filter((name) => !/^(emulators\/)?[\w.-]+\.(html|js|wasm|png|webmanifest|EXE)$/.test(name));
  check('site: the published folder holds the pages and what they fetch only', unexpected.length === 0,
        unexpected.join(' '));
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const offered = [...index.matchAll(/<a href="([^"]+)"/g)].map((match) => match[1]);
  const pages = files.filter((name) => /^kalto[\w-]*\.html$/.test(name));
  check('site: index.html offers exactly the pages of the folder',
        offered.length === pages.length && offered.every((name) => pages.includes(name)), `${offered} / ${pages}`);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  check('site: the manifest\'s icons are in the folder',
        manifest.icons.length > 0 && manifest.icons.every((icon) => files.includes(icon.src)));

  const server = await startServer([site]);
  const base = `http://127.0.0.1:${server.address().port}`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(`${base}/index.html`);
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const cache = await caches.open('kalto-pages');
      return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
    });
    // The browser keeps the worker's own script itself.
    const keepable = files.filter((name) => name !== 'kalto-offline.js');
    check('site: the service worker keeps every file of the folder',
          keepable.every((name) => kept.includes(name)), keepable.filter((name) => !kept.includes(name)).join(' '));
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    for (const [name, tool] of [['kalto.html', 'kalto_frame'], ['kalto-classic.html', 'classic_frame']]) {
      await page.goto(`${base}/${name}`);
      await idle(page);
      await checkPicture(page, `offline-${name.replace('.html', '')}`, headlessRun(tool, '', 'games.txt').picture);
    }
    await page.close();
  } finally {
    await context.close();
    if (server.listening) server.close();
  }
}

async function storageChecks(browser, base) {
  await twoTabChecks(browser, base, await saveLoadChecks(browser, base));
}

// 8/8/6B1/3N4/4R3/3k1N2/8/1K6, White to move: mate in 2 by Kb1-a2 alone,
// typed into the classic editor (F6), Y to "Search mates only?", F2.
const MATE_SQUARES = '886B13N44R33k1N281K6';
// The thinking texts (best line, score, nodes) follow the root's random term.
const THINKING_TEXTS = [[0, 272, 120, 320], [0, 428, 120, 440]];

async function classicChecks(browser, base) {
  const page = await browser.newPage();
  await page.goto(`${base}/kalto-classic.html`);
  await idle(page);
  await checkPicture(page, 'classic-start', headlessRun('classic_frame', '', 'weplayed.txt').picture);

  // The first key makes the AudioContext, so that the first tone, timed by
  // the program, sounds its whole length.
  await typeKeys(page, ['F6']);
  await idle(page);
  check('classic: the first key starts the page\'s sound before any tone',
        await page.evaluate(() => !!KaltoWeb.audio && KaltoWeb.tonesStarted === 0));
  await typeKeys(page, [...MATE_SQUARES, 'w', 'y', 'F2']);
  await idle(page);
  const announced = headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0<`, 'weplayed.txt');
  await checkPicture(page, 'classic-mate-announced', announced.picture, THINKING_TEXTS);
  // The announcement's tone went to Web Audio and has ended.
  const tones = await page.evaluate(() => ({started: KaltoWeb.tonesStarted, sounding: !!KaltoWeb.oscillator}));
  check('classic: the announcement sounded through Web Audio and its tone ended', tones.started > 0 && !tones.sounding,
        JSON.stringify(tones));
  await typeKeys(page, ['Space']);
  await idle(page);
  await checkPicture(page, 'classic-mate-played',
                     headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0< `, 'weplayed.txt').picture, THINKING_TEXTS);
  await typeKeys(page, ['Esc']);
  await ended(page);
  const log = await storedFile(page, '/kalto-classic', 'weplayed.txt');
  const expected = headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0< \\x1b`, 'weplayed.txt').log;
  check('classic: the solved mate\'s log in the browser\'s storage is the Linux program\'s',
        log === expected && /Kb1-a2/.test(log), `stored:\n${log}\nLinux:\n${expected}`);

  // The next visit starts a new log, and the solved mate's stays beside it
  // for download.
  await page.reload();
  await idle(page);
  await stored(page);
  const fresh = await storedFile(page, '/kalto-classic', 'weplayed.txt');
  const previous = await storedFile(page, '/kalto-classic', 'previous-weplayed.txt');
  const offered = await page.$eval('#kalto-download-previous', (button) => !button.hidden);
  check('classic: a new visit starts a new weplayed.txt and keeps the previous one for download',
        // The Linux program's log of a run without keys, but for its end.
        fresh.length > 0 && headlessRun('classic_frame', '', 'weplayed.txt').log.startsWith(fresh) &&
          previous === log && offered,
        `new:\n${fresh}\nkept:\n${previous}\noffered: ${offered}`);
  await page.close();
}

// Keys to the emulator one at a time: the DOS program reads them from a
// small buffer, which keys typed all at once would overflow.
const DOS_KEY_PACE_MS = 200;
const IDLE_MEASURE_MS = 10000;
const DOS_QUIET_MS = 3000;  // beyond the page's QUIET_MS, after which the emulator rests
// A resting emulator still answers its timer: far below the whole core
// (10 s in 10 s) that a spinning one takes.
const DOS_IDLE_CPU_SECONDS = 1.5;

// CPU seconds all of the browser's processes (pages, workers, the GPU and
// the browser) used over the span.
async function cpuOver(browser, spanMs) {
  const session = await browser.target().createCDPSession();
  const total = async () => (await session.send('SystemInfo.getProcessInfo')).processInfo
    .reduce((sum, process) => sum + process.cpuTime, 0);
  const before = await total();
  await new Promise((resolve) => setTimeout(resolve, spanMs));
  const used = (await total()) - before;
  await session.detach();
  return used;
}

// Waits for the emulator's picture to equal the expected one (by palette
// index, outside skip); the pixels still differing at the step's bound.
async function settledDifference(page, expected, skip) {
  const deadline = Date.now() + STEP_TIMEOUT_MS;
  for (;;) {
    const seen = await page.evaluate(() => window.kaltoDosFrames);
    const rgba = await canvasRgba(page);
    const differing = rgba.length === WIDTH * HEIGHT * 4 ? differingPixels(rgba, expected, skip, true) : WIDTH * HEIGHT;
    if (!differing || Date.now() >= deadline) return differing;
    await page.waitForFunction((count) => window.kaltoDosFrames > count, {timeout: STEP_TIMEOUT_MS}, seen)
      .catch(() => {});
  }
}

async function dosChecks(browser, base) {
  if (!fs.existsSync(path.join(site, 'kalto-dos.html'))) {
    check('dos: kalto-dos.html is built', false, 'the web build has no DOS page (KALTO.EXE or the emulator missing)');
    return;
  }
  const page = await browser.newPage();
  // What the page asks for, by path: the emulator's parts each once.
  const requests = new Map();
  page.on('request', (request) => {
    const file = new URL(request.url()).pathname;
    requests.set(file, (requests.get(file) || 0) + 1);
  });
  await page.goto(`${base}/kalto-dos.html`);
  const start = headlessRun('classic_frame', '', 'weplayed.txt').picture;
  // The emulator boots, starts KALTO.EXE and draws; the start screen stands
  // once the program waits for its first key.
  let differing = WIDTH * HEIGHT;
  let rgba = Buffer.alloc(0);
  const deadline = Date.now() + STEP_TIMEOUT_MS;
  // The emulator draws only when the picture changes: each look at the
  // canvas that differs waits for the next picture.
  for (;;) {
    const seen = await page.evaluate(() => window.kaltoDosFrames);
    rgba = await canvasRgba(page);
    if (rgba.length === WIDTH * HEIGHT * 4) differing = differingPixels(rgba, start, [], true);
    if (!differing || Date.now() >= deadline) break;
    await page.waitForFunction((count) => window.kaltoDosFrames > count, {timeout: STEP_TIMEOUT_MS}, seen);
  }
  if (differing && rgba.length) writePng(path.join(webBuild, 'dos-start.actual.png'), WIDTH, HEIGHT, rgba);
  check('dos: kalto-dos.html reaches the DOS program\'s start screen', differing === 0,
        `${differing} pixels differ (kept as dos-start.actual.png)`);
  const emulatorRequests = [...requests].filter(([file]) => file.startsWith('/emulators/'));
  check('dos: kalto-dos.html fetches each part of the emulator once, its script and its WebAssembly among them',
        emulatorRequests.every(([, count]) => count === 1) && requests.get('/emulators/wdosbox-x.js') === 1 &&
        requests.get('/emulators/wdosbox-x.wasm') === 1,
        emulatorRequests.map(([file, count]) => `${file} ${count}`).join(', '));
  // Waiting for a key, once the page has seen the program quiet (the
  // page's QUIET_MS): the emulator rests.
  await new Promise((resolve) => setTimeout(resolve, DOS_QUIET_MS));
  const idleCpu = await cpuOver(browser, IDLE_MEASURE_MS);
  console.log(`# kalto-dos.html waiting for a key: ${idleCpu.toFixed(2)} s of CPU in ${IDLE_MEASURE_MS / 1000} s`);
  check('dos: kalto-dos.html waiting for a key uses little CPU', idleCpu < DOS_IDLE_CPU_SECONDS,
        `${idleCpu.toFixed(2)} s of CPU in ${IDLE_MEASURE_MS / 1000} s`);

  // The classic editor's mate in two, typed one key at a time as a user
  // types; its Y/N question answered on a German keyboard, whose Y key sits
  // where a US keyboard has Z: the character counts, not the key's place.
  // Then the solver's announcement, and its tone heard.
  for (const key of ['F6', ...MATE_SQUARES, 'w']) {
    await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, DOS_KEY_PACE_MS));
  }
  const client = await page.createCDPSession();
  for (const type of ['keyDown', 'keyUp']) {
    await client.send('Input.dispatchKeyEvent', {type, key: 'y', code: 'KeyZ', text: type === 'keyDown' ? 'y' : undefined,
                                                 windowsVirtualKeyCode: 89});
  }
  await new Promise((resolve) => setTimeout(resolve, DOS_KEY_PACE_MS));
  await page.keyboard.press('F2');
  const announced = headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0<`, 'weplayed.txt').picture;
  differing = await settledDifference(page, announced, THINKING_TEXTS);
  if (differing) writePng(path.join(webBuild, 'dos-mate.actual.png'), WIDTH, HEIGHT, await canvasRgba(page));
  check('dos: a Y typed on a German keyboard answers the Y/N question, and the mate is announced', differing === 0,
        `${differing} pixels differ (kept as dos-mate.actual.png)`);
  const sound = await page.evaluate(() => window.kaltoDosSound);
  check('dos: the announcement\'s tone is played through Web Audio, started by the first key', sound.audible > 0,
        JSON.stringify(sound));
  await page.close();

  // The same by touch on the phone: the strip's keys and the letter panel.
  const phone = await browser.newPage();
  await phone.emulate({viewport: PHONE_LANDSCAPE, userAgent: await browser.userAgent()});
  await phone.goto(`${base}/kalto-dos.html`);
  differing = await settledDifference(phone, start, []);
  check('dos: kalto-dos.html on the phone reaches the start screen', differing === 0, `${differing} pixels differ`);
  const tap = async (selector) => {
    const button = await phone.$(selector);
    if (!button) throw new Error(`no key ${selector}`);
    await button.tap();
    await new Promise((resolve) => setTimeout(resolve, DOS_KEY_PACE_MS));
  };
  await tap('[data-dos-key="F6"]');
  for (const character of [...MATE_SQUARES, 'w', 'y']) {
    if (await phone.$eval('#kalto-letter-keys', (panel) => panel.hidden)) await tap('#kalto-letters');
    if (/[a-z]/i.test(character)) {
      const upper = await phone.$eval('#kalto-upper-case', (button) => button.getAttribute('aria-pressed') === 'true');
      if (upper !== (character !== character.toLowerCase())) await tap('#kalto-upper-case');
    }
    await tap(`#kalto-letter-keys [data-dos-char="${character}"]`);
  }
  await tap('[data-dos-key="F2"]');
  differing = await settledDifference(phone, announced, THINKING_TEXTS);
  check('dos: the classic mate set up and solved by touch on the phone', differing === 0, `${differing} pixels differ`);
  await phone.close();
}

// The classic engine's fixed search in a page (classic-bench.html, the web
// backend and Asyncify as in the classic page) finds what the native
// classben_linux finds; both repeat it for seconds, and their runs and
// times give the node rates.
async function benchChecks(browser, base) {
  const page = await browser.newPage();
  await page.goto(`${base}/classic-bench.html`);
  await ended(page);
  const line = (await page.evaluate(() => document.getElementById('kalto-output').textContent)).trim();
  // classben_linux writes its BENCH.TXT where it runs: a folder of its own.
  const benchFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-web-bench-'));
  let native;
  try {
    native = childProcess.execFileSync(path.join(nativeBuild, 'classben_linux'), {cwd: benchFolder}).toString().trim();
  } finally {
    fs.rmSync(benchFolder, {recursive: true, force: true});
  }
  const withoutTime = (text) => text.replace(/ runs \d+ hundredths \d+$/, '');
  check('bench: the classic engine searches the same tree in the page as on Linux',
        withoutTime(line) === withoutTime(native) && /generations/.test(line), `page: ${line}\nLinux: ${native}`);
  const rate = (text) => {
    const match = / generations (\d+)(?: runs (\d+))? hundredths (\d+)/.exec(text);
    const runs = match && match[2] ? Number(match[2]) : 1;
    return match ? `${Math.round(Number(match[1]) * runs * 100 / Math.max(1, Number(match[3])))} per second` : '?';
  };
  console.log(`# classic engine: page ${rate(line)} (${line}); Linux ${rate(native)} (${native})`);
  await page.close();

  // kalto's engine thinking for 3 seconds as in the kalto page: a measure,
  // beside the Linux program's; the check is only that it ran on the page's
  // clock to its end.
  const thinking = await browser.newPage();
  await thinking.goto(`${base}/engine-rate.html`);
  await ended(thinking);
  const thought = (await thinking.evaluate(() => document.getElementById('kalto-output').textContent)).trim();
  const thoughtNative = childProcess.execFileSync(path.join(nativeBuild, 'engine_rate_linux')).toString().trim();
  check('bench: kalto\'s engine thinks in the page until its time is up', /^depth \d+ generations [1-9]\d* hundredths [1-9]\d*$/.test(thought),
        thought);
  console.log(`# kalto engine: page ${rate(thought)} (${thought}); Linux ${rate(thoughtNative)} (${thoughtNative})`);
  await thinking.close();
}

async function main() {
  // The published folder's pages, and the timing pages beside it.
  const server = await startServer([site, webBuild]);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-web-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to run as root.
  if (process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: CHROMIUM, args, headless: true,
                                          protocolTimeout: STEP_TIMEOUT_MS});
  // Every page and its workers fetch from the folder only.
  const foreign = new Set();
  // Every file a page asks for is there (no favicon.ico, no second copy).
  const missing = new Set();
  browser.on('targetcreated', async (target) => {
    const page = await target.page();
    if (page) page.on('response', (response) => {
      if (response.status() === 404) missing.add(response.url());
    });
    if (page) page.on('request', (request) => {
      const url = request.url();
      // The test's own servers only (the published folder has one of its own).
      if (!url.startsWith('http://127.0.0.1:') && !/^(data|blob|file):/.test(url)) foreign.add(url);
    });
  });
  try {
    // KALTO_WEB_CHECKS=storage,classic runs only the groups named so.
    const only = process.env.KALTO_WEB_CHECKS ? process.env.KALTO_WEB_CHECKS.split(',') : null;
    const groups = [kaltoChecks, storageChecks, fileChecks, siteChecks, touchChecks, classicChecks, dosChecks, benchChecks]
      .filter((group) => !only || only.includes(group.name.replace(/Checks$/, '')));
    for (const checks of groups) {
      try {
        await checks(browser, base);
      } catch (error) {
        check(checks.name, false, error.stack || String(error));
      }
    }
    check('the pages fetch nothing from outside their folder', foreign.size === 0, [...foreign].join(' '));
    check('the pages ask for no file their folder lacks', missing.size === 0, [...missing].join(' '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  process.exit(failures ? 1 : 0);
}

main();

// Touch on the web pages in a real browser (Debian's Chromium, headless,
// driven by puppeteer-core as in browser_test.js): a kalto game with a
// promotion, a classic mate problem set up and solved, and a move of
// KALTO.EXE on the DOS page (where the page has one), with the moves,
// the menu keys, the questions' letters and the promotion's letter all
// tapped on the picture as touch events. The editor's piece letters are typed
// as page key events (the page's key strip has no letters). What the pages
// show and log is compared with the Linux programs' headless runs of the keys
// the taps stand for (kalto_frame, classic_frame of the native build).
//
// usage: node pointer_test.js WEB_BUILD NATIVE_BUILD
// Prints one "ok" or "not ok" line per check; exit code 1 when any failed.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {readPng} = require('./pictures');

const [webBuild, nativeBuild] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!webBuild || !nativeBuild) {
  console.error('usage: node pointer_test.js WEB_BUILD NATIVE_BUILD');
  process.exit(2);
}

const WIDTH = 640;
const HEIGHT = 480;
const CHROMIUM = '/usr/bin/chromium';
const STEP_TIMEOUT_MS = 180000;  // far beyond any step on a loaded machine

let failures = 0;
function check(name, passed, detail) {
  console.log(`${passed ? 'ok' : 'not ok'} - ${name}${!passed && detail ? `: ${detail}` : ''}`);
  if (!passed) failures += 1;
}


// kalto_frame or classic_frame in a fresh folder with keys in their escaped
// form (\r Enter, \x1b Esc, \0 before a scan code): the picture when the
// keys ran out, and the game log.
function headlessRun(tool, keys, logName) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-pointer-headless-'));
  try {
    childProcess.execFileSync(path.join(nativeBuild, tool), [path.join(folder, 'frame.png'), keys], {cwd: folder});
    const logPath = path.join(folder, logName);
    return {rgb: readPng(path.join(folder, 'frame.png')).rgb,
            log: fs.existsSync(logPath) ? fs.readFileSync(logPath, 'latin1') : ''};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Pixels of the page's picture that differ from the expected one inside the
// rectangle [x0, y0, x1, y1), outside the skipped ones.
function differing(rgba, rgb, area = [0, 0, WIDTH, HEIGHT], skip = []) {
  let count = 0;
  for (let y = area[1]; y < area[3]; ++y)
    for (let x = area[0]; x < area[2]; ++x) {
      if (skip.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
      const a = (y * WIDTH + x) * 4;
      const e = (y * WIDTH + x) * 3;
      if (rgba[a] !== rgb[e] || rgba[a + 1] !== rgb[e + 1] || rgba[a + 2] !== rgb[e + 2]) ++count;
    }
  return count;
}

function startServer(root) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = http.createServer((request, response) => {
    const file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403);
      response.end();
      return;
    }
    fs.readFile(file, (error, data) => {
      response.writeHead(error ? 404 : 200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      response.end(error ? undefined : data);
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
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

const idle = (page) => page.evaluate(() => Module.kaltoIdle());
async function ended(page) {
  await page.waitForFunction(() => Module.kaltoEnded !== undefined, {timeout: STEP_TIMEOUT_MS});
  await page.evaluate(() => Module.kaltoStored());
}
const readLog = (page, file) => page.evaluate((file) => FS.readFile(file, {encoding: 'utf8'}), file);

// A touch at the middle of picture point (x, y) of the canvas, wherever the
// page has put it and whatever size it gave it.
async function tap(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('kalto-screen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  await page.touchscreen.tap(box.left + (x + 0.5) * box.width / WIDTH, box.top + (y + 0.5) * box.height / HEIGHT);
}
// The middle of a square's cell, White at the bottom.
const square = (name) => [120 + 50 * (name.charCodeAt(0) - 97) + 25, 40 + 50 * (8 - Number(name[1])) + 25];
async function tapSquares(page, ...names) {
  for (const name of names) await tap(page, ...square(name));
}
async function typeLetters(page, letters) {
  for (const letter of letters) await page.keyboard.press(letter);
}

// Every pointerdown on the canvas, by its pointer type.
async function recordPointerTypes(page) {
  await page.evaluate(() => {
    window.pointerTypes = [];
    document.getElementById('kalto-screen').addEventListener('pointerdown', (e) => window.pointerTypes.push(e.pointerType));
  });
}
async function allTouches(page) {
  const types = await page.evaluate(() => window.pointerTypes);
  return types.length > 0 && types.every((type) => type === 'touch') ? '' : JSON.stringify(types);
}

// kalto: the black king on h3, the white king on e1 with its rook on h1 (two
// castling questions), a white pawn on b7. The pawn becomes a queen by three
// taps, then " SPACE" is tapped while Black thinks. Black's reply follows
// the search's timing, so the king's squares are left out of the comparison.
const KALTO_POSITION = '........' + '.P......' + '........' + '........' + '........' + '.......k' + '........' + '....K..R';
async function kaltoChecks(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({width: 900, height: 760, hasTouch: true, isMobile: true});
  await page.goto(`${base}/kalto.html`);
  await idle(page);
  await recordPointerTypes(page);
  await tap(page, 383, 15);                  // the F6 box: set up a position
  await typeLetters(page, KALTO_POSITION);
  await tap(page, 72, 293);                  // W of "next (B/W)?"
  await tap(page, 80, 293);                  // N of "moved (Y/N)?": the king has not moved
  await tap(page, 64, 293);                  // Y: the rook on h1 has
  await tapSquares(page, 'b7', 'b8');
  await tap(page, 8, 117);                   // Q of "Q/R/"
  await tap(page, 40, 395);                  // " SPACE": move now
  await idle(page);
  const expected = headlessRun('kalto_frame', `\\0@${KALTO_POSITION}wNY\\r\\0M\\0H\\0H\\0H\\0H\\0H\\0H\\r\\0H\\rQ`,
                               'games.txt');
  const rgba = await canvasRgba(page);
  const b8 = [171, 41, 220, 90];
  check('kalto: a queen stands on b8 after the promotion by touch', differing(rgba, expected.rgb, b8) === 0,
        `${differing(rgba, expected.rgb, b8)} pixels of b8 differ`);
  // The whole board but the black king's squares.
  check('kalto: the position and the board set up by touch are the Linux program\'s',
        differing(rgba, expected.rgb, [120, 40, 520, 440], [[420, 290, 520, 440], [420, 240, 520, 290]]) === 0,
        `${differing(rgba, expected.rgb, [120, 40, 520, 440], [[420, 290, 520, 440], [420, 240, 520, 290]])} pixels differ`);
  await page.keyboard.press('Escape');
  await ended(page);
  const log = await readLog(page, '/kalto/games.txt');
  check('kalto: the log holds the promotion made by touch', /\n  1\.  b7-b8  /.test(log), log);
  check('kalto: every press was a touch', (await allTouches(page)) === '', await allTouches(page));
  await page.close();
}

// The classic mate problem of browser_test.js, set up and solved by touch:
// F6 tapped, the squares typed, W and the mate question's Y tapped, F2
// tapped for the solver, the announcement dismissed by a tap.
const MATE_SQUARES = '886B13N44R33k1N281K6';
const THINKING_TEXTS = [[0, 272, 120, 320], [0, 428, 120, 440]];
async function classicChecks(browser, base) {
  const page = await browser.newPage();
  await page.setViewport({width: 700, height: 640, hasTouch: true, isMobile: true});
  await page.goto(`${base}/kalto-classic.html`);
  await idle(page);
  await recordPointerTypes(page);
  await tap(page, 505, 14);                  // the key name "F6"
  await typeLetters(page, MATE_SQUARES);
  await tap(page, 72, 293);                  // W of "next (B/W)?"
  await tap(page, 64, 293);                  // Y of "only? (Y/N)": mates only
  await tap(page, 120, 14);                  // "F2": the computer moves, the solver finds the mate
  await idle(page);
  const announced = headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0<`, 'weplayed.txt');
  const shown = differing(await canvasRgba(page), announced.rgb, [0, 0, WIDTH, HEIGHT], THINKING_TEXTS);
  check('classic: the mate announced after taps is the Linux program\'s picture', shown === 0, `${shown} pixels differ`);
  await tap(page, 300, 460);                 // any press dismisses the announcement
  await idle(page);
  const played = headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0< `, 'weplayed.txt');
  const after = differing(await canvasRgba(page), played.rgb, [0, 0, WIDTH, HEIGHT], THINKING_TEXTS);
  check('classic: the mating move played after a tap is the Linux program\'s picture', after === 0,
        `${after} pixels differ`);
  await page.keyboard.press('Escape');
  await ended(page);
  const log = await readLog(page, '/kalto-classic/weplayed.txt');
  const expected = headlessRun('classic_frame', `\\0@${MATE_SQUARES}wy\\0< \\x1b`, 'weplayed.txt').log;
  check('classic: the solved mate\'s log is the Linux program\'s', log === expected && /Kb1-a2/.test(log),
        `page:\n${log}\nLinux:\n${expected}`);
  check('classic: every press was a touch', (await allTouches(page)) === '', await allTouches(page));
  await page.close();
}

// KALTO.EXE on the DOS page: the page moves the emulator's mouse to the
// tapped place and presses its button, and the program reads it through the
// emulator's DOS mouse driver: e2-e4 by two taps, the pawn then on e4.
function whitePixels(rgba, x0, y0, x1, y1) {
  let count = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const at = (y * WIDTH + x) * 4;
      if (rgba[at] > 240 && rgba[at + 1] > 240 && rgba[at + 2] > 240) ++count;
    }
  return count;
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function dosChecks(browser, base) {
  if (!fs.existsSync(path.join(webBuild, 'kalto-dos.html'))) {
    console.log('# skipped: the web build has no DOS page (KALTO.EXE or the emulator missing)');
    return;
  }
  const page = await browser.newPage();
  await page.setViewport({width: 900, height: 760, hasTouch: true, isMobile: true});
  await page.goto(`${base}/kalto-dos.html`);
  await recordPointerTypes(page);
  // The start screen: a white pawn on e2 and nothing white on e4.
  const e2 = [321, 341, 370, 390];
  const e4 = [321, 241, 370, 290];
  let rgba = Buffer.alloc(0);
  const started = () => rgba.length === WIDTH * HEIGHT * 4 && whitePixels(rgba, ...e2) > 50 && !whitePixels(rgba, ...e4);
  const moved = () => rgba.length === WIDTH * HEIGHT * 4 && whitePixels(rgba, ...e4) > 100 && !whitePixels(rgba, ...e2);
  const lookUntil = async (holds, milliseconds) => {
    for (const deadline = Date.now() + milliseconds; Date.now() < deadline; await pause(500)) {
      rgba = await canvasRgba(page);
      if (holds()) return true;
    }
    return false;
  };
  check('dos: the DOS page shows the start screen', await lookUntil(started, STEP_TIMEOUT_MS));
  await pause(2000);  // the program waits for its first key
  await tapSquares(page, 'e2');
  await pause(1000);
  await tapSquares(page, 'e4');
  // The pawn and the mouse cursor, which stands where the finger was, on e4.
  check('dos: e2-e4 by two taps through the emulated mouse', await lookUntil(moved, STEP_TIMEOUT_MS),
        `white pixels: e2 ${whitePixels(rgba, ...e2)}, e4 ${whitePixels(rgba, ...e4)}`);
  check('dos: every press was a touch', (await allTouches(page)) === '', await allTouches(page));
  await page.close();
}

async function main() {
  const server = await startServer(webBuild);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kalto-pointer-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.geteuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
  const browser = await puppeteer.launch({executablePath: CHROMIUM, args, headless: true,
                                          protocolTimeout: STEP_TIMEOUT_MS});
  try {
    for (const checks of [kaltoChecks, classicChecks, dosChecks]) {
      try {
        await checks(browser, base);
      } catch (error) {
        check(checks.name, false, error.stack || String(error));
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  process.exit(failures ? 1 : 0);
}

main();

// Runs a DOS program under DOSBox-X (the emulators package, in Node.js) and
// follows a list of steps, for the DOS tests:
//   node run.js PROGRAM.EXE OUTPUT_DIR STEPS.json [FILE...]
// PROGRAM.EXE and the FILEs are copied to C:, and the program is run with
// standard output in OUT.TXT and its exit code in RC0.TXT, RC1.TXT or
// RC2.TXT (2 for 2 and above), as in the DOSBox tests. STEPS.json holds the
// list of steps, or {"before": [...], "after": [...], "dos": [...], "steps": [...]}
// with autoexec lines to run before and after the program, and the [dos]
// section's settings (XMS and EMS on by default; "ems=emm386", "vcpi=true",
// "emm386 startup active=true" run DOS in virtual 8086 mode under VCPI). The steps, in order:
//   {"keys": ["F6", "k", "Return", ...]}   keys typed, a tenth of a second apart
//                                          (letters as typed: "K" with shift;
//                                          "Ctrl-c" with the control key)
//   {"until": "want.idx", "skip": [[x0, y0, x1, y1], ...], "save": "got.idx", "seconds": 30}
//                                          frames until one equals want.idx (palette
//                                          indices, one byte a pixel) outside the skipped
//                                          rectangles; that frame (or the last, on
//                                          failure) saved as indices in OUTPUT_DIR
//   {"end": 30}                            waits until the program and the lines
//                                          after it have ended (the shell's last
//                                          echo) and copies C:'s files into OUTPUT_DIR
// Ends with exit code 0 when every step held, 1 otherwise, and
// EMULATOR_FAILED when the emulator itself broke down (a WebAssembly
// RuntimeError inside its own code), which says nothing about the program.
"use strict";
const fs = require("fs");
const path = require("path");

const WIDTH = 640;
const HEIGHT = 480;
// The palette's colours as the VGA's 6-bit DAC shows them (v * 255 / 63).
const PALETTE = [
  [0, 0, 0], [0, 0, 168], [0, 168, 0], [0, 168, 168], [168, 0, 0], [168, 0, 168], [168, 84, 0], [168, 168, 168],
  [84, 84, 84], [84, 84, 252], [84, 252, 84], [84, 252, 252], [252, 84, 84], [252, 84, 252], [252, 252, 84], [252, 252, 252],
];
const UNKNOWN_INDEX = 255;  // a colour outside the palette
const LOOK_MILLISECONDS = 200;
const KEY_MILLISECONDS = 100;
// js-dos key codes.
const KEY_CODES = {
  Escape: 256, Return: 257, Right: 262, Left: 263, Down: 264, Up: 265, space: 32, minus: 45, plus: 61,
};
for (let n = 1; n <= 12; ++n) KEY_CODES["F" + n] = 289 + n;
const SHIFT = 340;
const CONTROL = 341;
const END_MARK = "KALTO-RUN-ENDED";  // echoed by the shell after the last line
const EMULATOR_FAILED = 3;  // exit code: the emulator's own code failed (seen once in 13 runs, at the end)

// The emscripten build asks for a browser's ImageData for its screenshots.
global.ImageData = class {
  constructor(data, width, height) {
    this.data = data;
    this.width = width;
    this.height = height;
  }
};
require("emulators");
const emulators = global.emulators;
emulators.pathPrefix = path.join(__dirname, "node_modules", "emulators", "dist") + path.sep;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function paletteIndices(image) {
  const shown = new Map();
  PALETTE.forEach((rgb, index) => shown.set(rgb.map((c) => Math.floor((c >> 2) * 255 / 63)).join(","), index));
  const out = Buffer.alloc(WIDTH * HEIGHT, UNKNOWN_INDEX);
  if (image.width !== WIDTH || image.height !== HEIGHT) return out;
  for (let i = 0; i < WIDTH * HEIGHT; ++i) {
    const key = image.data[4 * i] + "," + image.data[4 * i + 1] + "," + image.data[4 * i + 2];
    const index = shown.get(key);
    if (index !== undefined) out[i] = index;
  }
  return out;
}

function differing(got, want, skip) {
  let count = 0;
  for (let y = 0; y < HEIGHT; ++y)
    for (let x = 0; x < WIDTH; ++x) {
      if (skip.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
      if (got[y * WIDTH + x] !== want[y * WIDTH + x]) ++count;
    }
  return count;
}

async function typeKey(ci, name) {
  const control = name.startsWith("Ctrl-");
  if (control) name = name.slice(5);
  let code = KEY_CODES[name];
  let shifted = false;
  if (code === undefined && name.length === 1) {
    shifted = name >= "A" && name <= "Z";
    code = name.toUpperCase().charCodeAt(0);
  }
  if (code === undefined) throw new Error("unknown key " + name);
  if (control) ci.sendKeyEvent(CONTROL, true);
  if (shifted) ci.sendKeyEvent(SHIFT, true);
  ci.sendKeyEvent(code, true);
  await sleep(KEY_MILLISECONDS / 2);
  ci.sendKeyEvent(code, false);
  if (shifted) ci.sendKeyEvent(SHIFT, false);
  if (control) ci.sendKeyEvent(CONTROL, false);
  await sleep(KEY_MILLISECONDS / 2);
}

async function main() {
  const [program, outputDir, stepsFile, ...files] = process.argv.slice(2);
  const script = JSON.parse(fs.readFileSync(stepsFile, "utf8"));
  const steps = Array.isArray(script) ? script : script.steps;
  const before = script.before || [];
  const after = script.after || [];
  const dos = script.dos || ["xms=true", "ems=true"];
  const name = path.basename(program).toUpperCase();
  const conf = [
    "[dosbox]", "machine=svga_s3", "memsize=16",
    "[cpu]", "core=auto", "cycles=max",
    "[dos]", ...dos,
    "[mixer]", "nosound=true",
    "[autoexec]", "mount c .", "c:",
    ...before,
    `${name} > OUT.TXT`,
    "if errorlevel 2 echo 2 > RC2.TXT",
    "if errorlevel 1 echo 1 > RC1.TXT",
    "if not errorlevel 1 echo 0 > RC0.TXT",
    ...after,
    `echo ${END_MARK}`,
    "",
  ].join("\n");
  const copied = [program, ...files].map((file) => ({
    path: path.basename(file).toUpperCase(),
    contents: new Uint8Array(fs.readFileSync(file)),
  }));
  const ci = await emulators.dosboxXNode([...copied, { dosboxConf: conf, jsdosConf: { version: emulators.version } }]);
  // The shell's output, for the end mark (reading files that do not exist
  // yet from the emulator's file system now and then crashes it).
  let shellOutput = "";
  ci.events().onStdout((text) => {
    shellOutput += text;
  });
  let ok = true;
  for (const step of steps) {
    console.log("DOSBox-X step:", JSON.stringify(step).slice(0, 80));
    if (step.keys) {
      for (const key of step.keys) await typeKey(ci, key);
    } else if (step.until) {
      const want = fs.readFileSync(step.until);
      const deadline = Date.now() + (step.seconds || 30) * 1000;
      let got = null;
      let count = -1;
      while (Date.now() < deadline) {
        try {
          got = paletteIndices(await ci.screenshot());
          count = differing(got, want, step.skip || []);
          if (count === 0) break;
        } catch (error) {
          // no frame yet
        }
        await sleep(LOOK_MILLISECONDS);
      }
      if (got) fs.writeFileSync(path.join(outputDir, step.save), got);
      if (count !== 0) {
        console.error(`DOSBox-X: ${step.until}: ${count < 0 ? "no frame" : count + " pixels differ"}`);
        ok = false;
        break;
      }
    } else if (step.end) {
      const deadline = Date.now() + step.end * 1000;
      let ended = false;
      while (!ended && Date.now() < deadline) {
        // The command line holds the mark too; the echo's output line is
        // the mark alone.
        ended = shellOutput.split(/\r?\n/).some((line) => line.trim() === END_MARK);
        if (!ended) await sleep(LOOK_MILLISECONDS);
      }
      if (!ended) {
        console.error("DOSBox-X: the program did not end");
        ok = false;
        break;
      }
      const tree = await ci.fsTree();
      const names = new Set((tree.nodes || []).filter((node) => node.nodes === null || node.nodes === undefined).map((node) => node.name));
      for (const file of names) {
        if (/\.TXT$/i.test(file)) fs.writeFileSync(path.join(outputDir, file.toUpperCase()), await ci.fsReadFile(file));
      }
    }
  }
  console.log("DOSBox-X: steps done");
  await ci.exit();
  return ok;
}

process.on("uncaughtException", (error) => {
  console.error("DOSBox-X: the emulator itself failed:", error);
  process.exit(error instanceof WebAssembly.RuntimeError ? EMULATOR_FAILED : 1);
});
main().then(
  (ok) => process.exit(ok ? 0 : 1),
  (error) => {
    console.error("DOSBox-X:", error);
    process.exit(1);
  },
);

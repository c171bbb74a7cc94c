// Measures of the page, each beside the desktop build's in the same run: time from start to the
// list scene (navigation on loopback, first visit and with the files cached, against the desktop
// game's whole headless process up to the list); the time a drawn frame takes in the list and
// solve scenes (the page's frame callback against the software renderer's frame of the same
// scenes); the main thread's busy share at rest against the desktop window's CPU under Xvfb, with
// a blank page's beside; and the bytes a first visit transfers.
// usage: node bench.mjs SITE_URL BUILD_DIR [RUNS]   (BUILD_DIR: the desktop release build)
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "./chromium.mjs";
import { Game } from "./game.mjs";

const [siteUrl, buildText, runsText] = process.argv.slice(2);
if (!siteUrl || !buildText) {
  console.error("usage: node bench.mjs SITE_URL BUILD_DIR [RUNS]");
  process.exit(2);
}
const build = resolve(buildText);
const runs = Number(runsText || 5);
const repo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;

// Milliseconds from the navigation's start until the list scene shows.
async function toList(page) {
  await page.waitForFunction(
    () => window.Module && Module.calledRun && Module.ccall("pellando_query", "string", ["string"], ["print scene"]).includes("List"),
    { polling: 5, timeout: 20000 });
  return page.evaluate(() => performance.now());
}

// The main thread's busy share over `ms` (Chromium's own task accounting).
async function busyShare(page, ms, during = () => new Promise((done) => setTimeout(done, ms))) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const read = async () => Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await read();
  await during();
  const after = await read();
  return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
}

// Runs in the page before its scripts: times every animation-frame callback, and keeps the
// times of those that drew (issued a WebGL draw call), since a frame at rest only looks for input.
function timeFrames() {
  window.drawnFrameMs = [];
  let drew = false;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && context.drawElements && !context.timedDraws) {
      for (const name of ["drawArrays", "drawElements"]) {
        const draw = context[name];
        context[name] = function (...drawArgs) {
          drew = true;
          return draw.apply(this, drawArgs);
        };
      }
      context.timedDraws = true;
    }
    return context;
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((timestamp) => {
    drew = false;
    const start = performance.now();
    callback(timestamp);
    if (drew) window.drawnFrameMs.push(performance.now() - start);
  });
}

async function drawnFrames(page, during) {
  await page.evaluate(() => { window.drawnFrameMs = []; });
  await during();
  return page.evaluate(() => window.drawnFrameMs);
}

// --- the desktop build ----------------------------------------------------------------------
const work = mkdtempSync(join(tmpdir(), "web-bench-"));
const game = join(build, "app", "pellando");
const problems = join(build, "problems", "problems.json");

// Wall milliseconds of the headless game from exec until it has shown the list scene and quit.
function desktopStart() {
  const script = join(work, "to_list.script");
  writeFileSync(script, "sync\nprint scene\n");
  const once = () => {
    const start = process.hrtime.bigint();
    const run = spawnSync(game, ["--headless", "--problems", problems, "--store", join(work, "store.sqlite"), "--script", script],
      { stdio: ["ignore", "pipe", "ignore"], env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
    if (run.status !== 0 || !String(run.stdout).includes("List")) throw new Error(`${game} did not reach the list`);
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  once();  // warm-up: the page's cached figure is the fairer peer of a warm file cache
  return median(Array.from({ length: runs }, once));
}

// Milliseconds of one software-rendered frame of a Google Benchmark of the release build.
function desktopFrame(bench, filter) {
  const out = execFileSync(join(build, "bench", bench), [`--benchmark_filter=${filter}`, "--benchmark_format=json"],
    { stdio: ["ignore", "pipe", "ignore"] });
  return JSON.parse(out).benchmarks[0].real_time;
}

// The window's CPU over 10 s at rest in each scene, from the desktop benchmark.
function desktopIdle() {
  const out = execFileSync("python3", [join(repo, "bench", "game", "game_bench.py"), build, "--only", "idle"], { encoding: "utf8" });
  const share = (scene) => Number(new RegExp(`${scene} scene:\\s+([0-9.]+) %`).exec(out)[1]);
  return { list: share("list"), solve: share("solve") };
}

const desktop = { start: desktopStart(), listFrame: desktopFrame("browser/browser_bench", "BM_ListFrame$"),
  solveFrame: desktopFrame("render/render_bench", "BM_SolveSizedFrameSoftware$"), idle: desktopIdle() };
rmSync(work, { recursive: true });

const browser = await launchChromium();
try {
  const first = [], cached = [], weights = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 480, height: 950, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await page.goto(siteUrl);
    first.push(await toList(page));
    weights.push(await page.evaluate(() => performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .reduce((sum, entry) => sum + entry.transferSize, 0)));
    await page.goto(siteUrl);
    cached.push(await toList(page));
    await context.close();
  }
  console.log(`start to the list, desktop headless process: ${desktop.start.toFixed(0)} ms (median of ${runs})`);
  console.log(`navigation to the list, first visit: ${median(first).toFixed(0)} ms, ${ratio(median(first), desktop.start)} the desktop's`);
  console.log(`navigation to the list, files cached: ${median(cached).toFixed(0)} ms, ${ratio(median(cached), desktop.start)} the desktop's`);
  console.log(`first visit transfers ${median(weights)} bytes`);

  // The yardstick for the busy shares: a blank page whose animation-frame callback does nothing.
  const blank = await browser.newPage();
  await blank.setViewport({ width: 480, height: 950, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await blank.evaluate(() => { const tick = () => requestAnimationFrame(tick); tick(); });
  const blankShare = 100 * (await busyShare(blank, 10000));
  console.log(`blank page with an empty frame callback: ${blankShare.toFixed(2)} % of a core`);
  await blank.close();

  const page = await Game.open(browser, siteUrl, { beforeLoad: timeFrames });
  await page.waitForState((s) => s.scene === "List", "the list scene");
  await page.settle();
  const listShare = 100 * (await busyShare(page.page, 10000));
  console.log(`list scene at rest: ${listShare.toFixed(2)} % of a core (main thread); desktop window ${desktop.idle.list.toFixed(2)} %`);
  const drag = async () => {
    for (let round = 0; round < 5; ++round) {
      for (const [from, to] of [[700, 200], [200, 700]]) {
        await page.page.touchscreen.touchStart(240, from);
        for (let step = 1; step <= 30; ++step) await page.page.touchscreen.touchMove(240, from + ((to - from) * step) / 30);
        await page.page.touchscreen.touchEnd();
      }
    }
  };
  let listFrames = [];
  console.log(`list scene while dragging: ${(100 * (await busyShare(page.page, 0, async () => { listFrames = await drawnFrames(page.page, drag); }))).toFixed(2)} % of a core`);
  const listFrame = median(listFrames);
  console.log(`list scene, a drawn frame: ${listFrame.toFixed(2)} ms (median of ${listFrames.length}); desktop software frame ` +
    `${desktop.listFrame.toFixed(2)} ms; page/desktop ${ratio(listFrame, desktop.listFrame)}`);
  await page.settle();
  await page.tapButton(0);
  await page.waitForState((s) => s.scene === "Solve" && s.touch === "on", "the solve scene");
  await page.settle();
  const solveShare = 100 * (await busyShare(page.page, 10000));
  console.log(`solve scene at rest: ${solveShare.toFixed(2)} % of a core (main thread); desktop window ${desktop.idle.solve.toFixed(2)} %`);
  // Drawn frames of the solve scene: the board's first empty points tapped in turn, each
  // answered by the problem's reply or its verdict.
  const solveFrames = await drawnFrames(page.page, async () => {
    for (let tries = 0; tries < 3; ++tries) {
      const board = await page.board();
      const [row, column] = await page.findPoint((r, c) => board[r] && board[r][c] === ".");
      await page.tapPoint(row, column);
      await page.wait(1500);
      await page.dismissMessageBox();
    }
  });
  const solveFrame = median(solveFrames);
  console.log(`solve scene, a drawn frame: ${solveFrame.toFixed(2)} ms (median of ${solveFrames.length}); desktop software frame ` +
    `${desktop.solveFrame.toFixed(2)} ms; page/desktop ${ratio(solveFrame, desktop.solveFrame)}`);
  await page.close();
} finally {
  await browser.close();
}

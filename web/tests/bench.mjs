// Measures of the page, for a report beside the desktop game's (bench/game/game_bench.py, and
// the headless start printed here): time from navigation to the list scene, first visit and
// with the files cached; the bytes a first visit transfers; the main thread's busy share at
// rest in the list and solve scenes and while a drag scrolls the list, beside a blank page's.
// usage: node bench.mjs SITE_URL [RUNS]
import { launchChromium } from "./chromium.mjs";
import { Game } from "./game.mjs";

const [siteUrl, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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
  console.log(`navigation to the list, first visit: ${median(first).toFixed(0)} ms (median of ${runs})`);
  console.log(`navigation to the list, files cached: ${median(cached).toFixed(0)} ms`);
  console.log(`first visit transfers ${median(weights)} bytes`);

  // The yardstick for the busy shares: a blank page whose animation-frame callback does nothing.
  const blank = await browser.newPage();
  await blank.setViewport({ width: 480, height: 950, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await blank.evaluate(() => { const tick = () => requestAnimationFrame(tick); tick(); });
  console.log(`blank page with an empty frame callback: ${(100 * (await busyShare(blank, 10000))).toFixed(2)} % of a core`);
  await blank.close();

  const game = await Game.open(browser, siteUrl);
  await game.waitForState((s) => s.scene === "List", "the list scene");
  await game.settle();
  console.log(`list scene at rest: ${(100 * (await busyShare(game.page, 10000))).toFixed(2)} % of a core (main thread)`);
  const drag = async () => {
    for (let round = 0; round < 5; ++round) {
      for (const [from, to] of [[700, 200], [200, 700]]) {
        await game.page.touchscreen.touchStart(240, from);
        for (let step = 1; step <= 30; ++step) await game.page.touchscreen.touchMove(240, from + ((to - from) * step) / 30);
        await game.page.touchscreen.touchEnd();
      }
    }
  };
  console.log(`list scene while dragging: ${(100 * (await busyShare(game.page, 0, drag))).toFixed(2)} % of a core`);
  await game.settle();
  await game.tapButton(0);
  await game.waitForState((s) => s.scene === "Solve" && s.touch === "on", "the solve scene");
  await game.settle();
  console.log(`solve scene at rest: ${(100 * (await busyShare(game.page, 10000))).toFixed(2)} % of a core (main thread)`);
  await game.close();
} finally {
  await browser.close();
}

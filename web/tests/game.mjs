// The game in a page, seen through its test hook (pellando_query: the headless driver's print
// commands) and played through the touch screen, as a phone's player plays it.
import { readFileSync, writeFileSync } from "node:fs";

const kDesignHeight = 950;
const kTimeoutMs = 15000;

function parseLines(text, prefix) {
  const out = {};
  for (const line of text.split("\n")) {
    if (!line.startsWith(prefix)) continue;
    const at = line.indexOf("=");
    out[line.slice(prefix.length, at)] = line.slice(at + 1);
  }
  return out;
}

export class Game {
  // A new tab with a phone's screen of the design size, the site loaded. `intercept` answers
  // requests, `beforeLoad` runs in the page before any of its scripts.
  static async open(browser, url, options = {}) {
    return Game.inContext(await browser.createBrowserContext(), url, options);
  }

  // Another tab in `context` (whose storage it shares).
  static async inContext(context, url, { intercept, beforeLoad } = {}) {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.setViewport({ width: 480, height: 950, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    if (intercept) {
      await page.setRequestInterception(true);
      page.on("request", intercept);
    }
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    const game = new Game(context, page, errors);
    await page.goto(url);
    await game.started();
    return game;
  }

  constructor(context, page, errors) {
    this.context = context;
    this.page = page;
    this.errors = errors;
  }

  // The game's program has started (its functions answer).
  started() {
    return this.page.waitForFunction(() => window.Module && Module.calledRun, { timeout: kTimeoutMs });
  }

  async reload() {
    await this.page.reload();
    await this.started();
  }

  async close() {
    await this.context.close();
  }

  query(commands) {
    return this.page.evaluate((c) => Module.ccall("pellando_query", "string", ["string"], [c]), commands);
  }

  async state() {
    const s = parseLines(await this.query("print state"), "");
    s.panels = s.panels ? s.panels.split(",") : [];
    return s;
  }

  async store() {
    return parseLines(await this.query("print store"), "store ");
  }

  async board() {
    return (await this.query("print board")).trim().split("\n");
  }

  // The page still runs frames: the game's clock moves.
  async alive() {
    const frames = () => this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done(true))));
    return this.errors.length === 0 && (await Promise.race([frames(), this.wait(2000).then(() => false)]));
  }

  wait(ms) {
    return new Promise((done) => setTimeout(done, ms));
  }

  async waitFor(read, accept, what) {
    const end = Date.now() + kTimeoutMs;
    for (;;) {
      const value = await read();
      if (accept(value)) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(value)}`);
      await this.wait(50);
    }
  }

  waitForState(accept, what) {
    return this.waitFor(() => this.state(), accept, what);
  }

  waitForStore(accept, what) {
    return this.waitFor(() => this.store(), accept, what);
  }

  // Until the picture stops changing (slides and fades are over).
  async settle() {
    let last = "";
    await this.waitFor(async () => {
      const now = await this.page.screenshot({ encoding: "base64" });
      const same = now === last;
      last = now;
      await this.wait(250);
      return same;
    }, (same) => same, "a still picture");
  }

  async tap(designX, designY) {
    await this.page.touchscreen.tap(designX, kDesignHeight - designY);
  }

  async tapButton(tag) {
    const answer = await this.query(`print button ${tag}`);
    const [, , x, y] = answer.trim().split(" ");
    if (answer.startsWith("error")) throw new Error(answer.trim());
    await this.tap(Number(x), Number(y));
  }

  async tapPoint(row, column) {
    const answer = await this.query(`print point ${row} ${column}`);
    if (answer.startsWith("error")) throw new Error(answer.trim());
    const [, , , x, y] = answer.trim().split(" ");
    await this.tap(Number(x), Number(y));
  }

  // The first board point on show for which `accept(row, column)` holds.
  async findPoint(accept) {
    for (let r = 0; r < 19; ++r)
      for (let c = 0; c < 19; ++c)
        if (accept(r, c) && !(await this.query(`print point ${r} ${c}`)).startsWith("error")) return [r, c];
    throw new Error("no such point on show");
  }

  async dismissMessageBox() {
    await this.query("dismiss");
  }

  async screenshot(file) {
    // The viewport is the design size, so the page is the game's frame.
    writeFileSync(file, await this.page.screenshot());
  }
}

// Pixels that differ by more than `tolerance` in any channel, counted in the page itself (its
// canvas decodes PNG, so the test needs no image library).
export async function comparePictures(page, fileA, fileB, tolerance) {
  const a = readFileSync(fileA).toString("base64");
  const b = readFileSync(fileB).toString("base64");
  return page.evaluate(async (a, b, tolerance) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    if (pa.width !== pb.width || pa.height !== pb.height) return { different: pa.width * pa.height, total: pa.width * pa.height };
    let different = 0;
    for (let i = 0; i < pa.data.length; i += 4)
      for (let k = 0; k < 3; ++k)
        if (Math.abs(pa.data[i + k] - pb.data[i + k]) > tolerance) { ++different; break; }
    return { different, total: pa.width * pa.height };
  }, a, b, tolerance);
}

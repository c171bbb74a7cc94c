// Starting the system's Chromium for the tests: found on PATH (or named by CHROMIUM), headless,
// with its own empty profile and none of its background traffic (this machine's network is
// closed). WebGL through SwiftShader where there is no GPU.
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set CHROMIUM)");
}

export async function launchChromium() {
  const profile = mkdtempSync(path.join(os.tmpdir(), "pellando-chromium-"));
  const args = [
    "--headless=new", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    `--user-data-dir=${profile}`,
  ];
  // Chromium will not start as root with its sandbox on; users are not root, so only then.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true });
  // The profile goes once the browser has exited (it writes to it until then).
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  };
  return browser;
}

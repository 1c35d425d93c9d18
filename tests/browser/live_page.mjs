// What the live page's test and its measurement share: panelhost serve started on a free
// port, Debian's Chromium launched through playwright-core, and the canvases' pixels.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const SKIP = 77;
export const [panelhost, assets, gauges] = process.argv.slice(2);
const chromium = process.env.CHROMIUM ?? "/usr/bin/chromium";
if (!existsSync(chromium)) {
  console.log(`SKIPPED: no Chromium at ${chromium} (apt-get install chromium, or set CHROMIUM)`);
  process.exit(SKIP);
}
export let playwright;
try {
  playwright = await import("playwright-core");
} catch {
  console.log("SKIPPED: playwright-core is not installed (run npm ci in tests/browser)");
  process.exit(SKIP);
}

// The server on a free port; its address is its first line.
export function serve(args) {
  const server = spawn(panelhost, ["serve", join(assets, "panel/panel.cfg"), "--gauges", gauges, "--port", "0", ...args],
                       { stdio: ["ignore", "pipe", "inherit"] });
  const address = new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on("exit", (code) => reject(new Error(`panelhost serve exited with ${code}`)));
    setTimeout(() => reject(new Error("panelhost serve said no address in 20 s")), 20000);
  });
  return { server, address };
}

// Chromium from Debian, headless, in a fresh profile folder (playwright passes it as
// --user-data-dir), reaching nothing but the server.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "live-page-chromium-"));
  const browser = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromium,
    headless: true,
    viewport: { width: 2000, height: 1400 },
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  return { browser, done: async () => { await browser.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// The pixels of a box of a window's canvas, as a string to compare.
export const pixels = (page, section, x, y, w, h) => page.evaluate(([section, x, y, w, h]) => {
  const canvas = document.querySelector(`.window[data-section="${section}"] canvas`);
  return Array.from(canvas.getContext("2d").getImageData(x, y, w, h).data).join(",");
}, [section, x, y, w, h]);

export const differing = (a, b) => {
  const p = a.split(","), q = b.split(",");
  return p.filter((v, i) => Math.abs(v - q[i]) > 8).length;
};

export async function clickCanvas(page, section, x, y) {
  const canvas = page.locator(`.window[data-section="${section}"] canvas`);
  await canvas.click({ position: { x, y } });
}


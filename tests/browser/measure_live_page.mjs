// Measures the live page in Chromium: the page updates a second and the server's share of one
// core while the ILS approach plays with every frame moving needles, and how long a click
// takes to show in the page (pointer down to the click's frame drawn).
//
//   node tests/browser/measure_live_page.mjs PANELHOST ASSETS_DIR GAUGES_DIR [FPS [SECONDS]]
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { assets, clickCanvas, launch, serve } from "./live_page.mjs";

const fps = Number(process.argv[5] ?? 30), seconds = Number(process.argv[6] ?? 10);
const ticksPerSecond = 100;  // the kernel's clock ticks, as /proc counts CPU time
const cpuSeconds = (pid) => {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;  // utime + stime
};

const { server, address } = serve(["--fps", String(fps), "--timeline", join(assets, "panel/flights/ils_approach.csv")]);
const { browser, done } = await launch();
try {
  const page = await browser.newPage();
  await page.goto(await address);
  await page.waitForFunction(() => window.liveStats.updates > 10);
  await page.waitForTimeout(1000);
  const cpuBefore = cpuSeconds(server.pid), updatesBefore = await page.evaluate(() => window.liveStats.updates);
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const wall = (Date.now() - start) / 1000;
  const updates = (await page.evaluate(() => window.liveStats.updates)) - updatesBefore;
  const cpu = cpuSeconds(server.pid) - cpuBefore;
  console.log(`at ${fps} frames a second: ${(updates / wall).toFixed(1)} page updates a second, ` +
              `server ${(100 * cpu / wall).toFixed(1)} % of one core`);

  // Clicks on the flight director button (Autopilot_Main_Switches, at 660, 20 of the main panel).
  await page.evaluate(() => { window.liveStats.clickLatencies = []; window.liveStats.clickArrivals = []; });
  for (let i = 0; i < 20; ++i) {
    await clickCanvas(page, "Window00", 660 + 20, 20 + 30);
    await page.waitForTimeout(250);
  }
  const spread = (list, what) => {
    const sorted = [...list].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(0);
    console.log(`${sorted.length} clicks ${what}: median ${at(0.5)} ms, 90th percentile ${at(0.9)} ms, slowest ${sorted.at(-1).toFixed(0)} ms`);
  };
  const stats = await page.evaluate(() => window.liveStats);
  spread(stats.clickArrivals, "answered (the click's frame arrived)");
  spread(stats.clickLatencies, "shown (the click's frame drawn)");
} finally {
  await done();
  server.kill("SIGTERM");
}

// The live panel in a real browser: Debian's Chromium, driven by playwright-core, loads the
// page of `panelhost serve`, opens the electrical panel with its window button, clicks the
// avionics switch and sees the switch's picture change and its event in the log, moves the
// airspeed slider and sees the needle move, and reads the tooltip of the switch.
//
//   node tests/browser/live_page_test.mjs PANELHOST ASSETS_DIR GAUGES_DIR
//
// Exits 77 (skipped, as CTest counts it) with the reason when Chromium, Node's modules or the
// page's dependencies are missing. SCREENSHOT=FILE keeps a picture of the page.
import { join } from "node:path";
import assert from "node:assert/strict";
import { assets, clickCanvas, differing, launch, pixels, serve } from "./live_page.mjs";

const { server, address } = serve(["--state", join(assets, "panel/cruise.state")]);
const { browser, done } = await launch();
let failed = false;
try {
  const url = await address;
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector('.window[data-section="Window00"]:not([hidden])');
  await page.waitForFunction(() => window.liveStats.tiles > 0);

  // The main panel's electricity button opens the electrical panel (ident 10002).
  await clickCanvas(page, "Window00", 1116 + 20, 536 + 20);
  await page.waitForSelector('.window[data-section="Window04"]:not([hidden])', { timeout: 5000 });
  await page.waitForFunction(() => document.querySelector("#log").textContent.includes("Electricity_Toggle"));

  // The avionics switch (at 20, 30 in the window, 50 wide): its lever flips, its event is logged.
  const switchBox = ["Window04", 20, 30, 50, 90];
  await page.waitForTimeout(300);
  const before = await pixels(page, ...switchBox);
  await clickCanvas(page, "Window04", 20 + 20, 30 + 30);
  await page.waitForFunction(() => document.querySelector("#log").textContent.includes("Avionics_Switch: key 0x102F5"),
                             null, { timeout: 5000 });
  await page.waitForTimeout(300);
  const after = await pixels(page, ...switchBox);
  assert.ok(differing(before, after) > 50, `the switch's picture changed (${differing(before, after)} values)`);

  // The airspeed slider moves the airspeed needle (the dial at 224, 80, 190 wide).
  const dial = ["Window00", 224, 80, 190, 190];
  const dialBefore = await pixels(page, ...dial);
  await page.evaluate(() => {
    const slider = document.querySelector('#sliders input[data-id="61"]');  // 0x3D
    slider.value = 320;
    slider.dispatchEvent(new Event("input"));
  });
  await page.waitForTimeout(1000);
  const dialAfter = await pixels(page, ...dial);
  assert.ok(differing(dialBefore, dialAfter) > 100, `the needle moved (${differing(dialBefore, dialAfter)} values)`);

  // Resting on the switch shows its help text.
  await page.locator('.window[data-section="Window04"] canvas').hover({ position: { x: 40, y: 60 } });
  await page.waitForFunction(() => !document.querySelector("#tooltip").hidden, null, { timeout: 5000 });
  const tip = await page.textContent("#tooltip");
  assert.match(tip, /Avionics master switch/);

  const stats = await page.evaluate(() => window.liveStats);
  console.log(`clicks shown in ${stats.clickLatencies.map((t) => t.toFixed(0)).join(", ")} ms`);
  assert.deepEqual(errors, []);
  if (process.env.SCREENSHOT) await page.screenshot({ path: process.env.SCREENSHOT, fullPage: true });
  console.log("live page: 1 passed, 0 failed");
} catch (e) {
  failed = true;
  console.error(e);
  console.log("live page: 0 passed, 1 failed");
} finally {
  await done();
  server.kill("SIGTERM");
}
process.exit(failed ? 1 : 0);

// The live panel: the server's windows drawn from the tiles it sends, and the page's clicks,
// hovers, sliders and failures sent back. The WebSocket's messages are described in
// host/serve/live_server.h.
"use strict";

const $ = (id) => document.getElementById(id);
const socket = new WebSocket(`ws://${location.host}/live`);
socket.binaryType = "arraybuffer";
const send = (message) => socket.readyState === WebSocket.OPEN && socket.send(JSON.stringify(message));

const windows = [];          // per window: {box, canvas, context}
const sliders = new Map();   // token variable id: {input, output, held}
const failures = new Map();  // failure key: checkbox
let audio = null;            // made on the first click: browsers start sound only after one
let pressSeq = 0;
const pressedAt = new Map(); // press seq: performance.now() when pressed

// What a test or a person can read off: updates drawn, when, and the clicks' round trips (to
// the click's frame arriving, and to it drawn).
window.liveStats = { updates: 0, tiles: 0, updateTimes: [], clickLatencies: [], clickArrivals: [], events: 0, sounds: 0 };

// Messages are handled one after another, a frame's state after its tiles are drawn; the
// tiles' pictures are decoded as they arrive, side by side.
let queue = Promise.resolve();
socket.onmessage = (m) => {
  if (typeof m.data === "string" && m.data.includes('"pressed"')) {
    const seq = JSON.parse(m.data).pressed;
    if (pressedAt.has(seq)) liveStats.clickArrivals.push(performance.now() - pressedAt.get(seq));
  }
  const decoded = decode(m.data);
  queue = queue.then(() => handle(m.data, decoded)).catch((e) => console.error(e));
};

function decode(data) {
  if (typeof data === "string" || new DataView(data).getUint8(0) !== 1) return null;
  return createImageBitmap(new Blob([data.slice(12)], { type: "image/png" }));
}
socket.onopen = () => { $("status").textContent = "live"; };
socket.onclose = () => { $("status").textContent = "disconnected"; };

let tilesThisFrame = 0;

async function handle(data, decoded) {
  if (typeof data === "string") {
    const message = JSON.parse(data);
    if (message.type === "panel") setUp(message);
    else if (message.type === "frame") showFrame(message);
    else if (message.type === "help") showHelp(message.text);
    return;
  }
  const bytes = new DataView(data);
  const kind = bytes.getUint8(0);
  if (kind === 1) {
    const [w, x, y] = [bytes.getUint16(2, true), bytes.getUint16(4, true), bytes.getUint16(6, true)];
    const image = await decoded;
    if (windows[w]) windows[w].context.drawImage(image, x, y);
    image.close();
    tilesThisFrame++;
    liveStats.tiles++;
  } else if (kind === 2) {
    playSound(bytes.getInt32(4, true), data.slice(8));
  }
}

function setUp(panel) {
  $("title").textContent = panel.title;
  const area = $("windows");
  panel.windows.forEach((w, index) => {
    const box = document.createElement("div");
    box.className = "window";
    box.hidden = true;
    box.dataset.section = w.section;
    const title = document.createElement("h2");
    title.textContent = `${w.section}  ${w.title}`;
    const canvas = document.createElement("canvas");
    canvas.width = w.width;
    canvas.height = w.height;
    canvas.dataset.window = index;
    box.append(title, canvas);
    area.append(box);
    windows.push({ box, canvas, context: canvas.getContext("2d") });
    listen(canvas, index);

    const item = document.createElement("label");
    const check = document.createElement("input");
    check.type = "checkbox";
    check.onchange = () => send({ type: "window", window: index });
    item.append(check, ` ${w.section} ${w.title}`);
    windows[index].menu = check;
    $("window-menu").append(item);
  });
  for (const v of panel.sliders) {
    const row = document.createElement("div");
    row.className = "slider";
    const label = document.createElement("label");
    label.textContent = `${v.name}  (0x${v.id.toString(16).toUpperCase()})`;
    const input = document.createElement("input");
    Object.assign(input, { type: "range", min: v.low, max: v.high, step: v.step });
    input.dataset.id = v.id;
    const output = document.createElement("output");
    const entry = { input, output, held: false };
    input.oninput = () => { output.textContent = input.value; send({ type: "set", id: v.id, value: Number(input.value) }); };
    input.onpointerdown = () => { entry.held = true; };
    input.onpointerup = () => { entry.held = false; };
    input.onblur = () => { entry.held = false; };
    row.append(label, input, output);
    $("sliders").append(row);
    sliders.set(String(v.id), entry);
  }
  for (const f of panel.failures) {
    const item = document.createElement("label");
    const check = document.createElement("input");
    check.type = "checkbox";
    check.onchange = () => send({ type: check.checked ? "fail" : "repair", key: f.key });
    item.append(check, ` ${f.key}  ${f.name}`);
    $("failures").append(item);
    failures.set(f.key, check);
  }
  if (panel.timeline) {
    $("timeline").hidden = false;
    $("time").max = panel.timeline.end;
    $("time").oninput = () => send({ type: "seek", time: Number($("time").value) });
    $("play").onclick = () => {
      const playing = $("play").textContent === "Play";
      send({ type: "play", playing, speed: Number($("speed").value) });
    };
    $("speed").onchange = () => send({ type: "play", playing: $("play").textContent === "Pause", speed: Number($("speed").value) });
  }
}

function showFrame(frame) {
  if (frame.ack) send({ type: "drawn" });  // the server sends the next pictures on this
  if (tilesThisFrame > 0) {
    liveStats.updates++;
    liveStats.updateTimes.push(performance.now());
    if (liveStats.updateTimes.length > 600) liveStats.updateTimes.shift();
  }
  tilesThisFrame = 0;
  if (frame.pressed && pressedAt.has(frame.pressed)) {
    liveStats.clickLatencies.push(performance.now() - pressedAt.get(frame.pressed));
    pressedAt.delete(frame.pressed);
  }
  frame.shown.forEach((shown, i) => {
    if (!windows[i]) return;
    windows[i].box.hidden = !shown;
    windows[i].menu.checked = shown;
  });
  const log = $("log");
  for (const line of frame.events) {
    liveStats.events++;
    // A line said again soon (the radio heads report their station audio every frame) is
    // counted on its own line rather than filling the log.
    const again = [...log.querySelectorAll("li")].slice(-12).find((li) => li.dataset.line === line);
    if (again) {
      again.dataset.count = Number(again.dataset.count) + 1;
      again.querySelector(".times").textContent = ` ×${again.dataset.count}`;
      again.querySelector(".time").textContent = frame.time.toFixed(2);
      continue;
    }
    const item = document.createElement("li");
    item.dataset.line = line;
    item.dataset.count = 1;
    const time = document.createElement("span");
    time.className = "time";
    time.textContent = frame.time.toFixed(2);
    const times = document.createElement("span");
    times.className = "times";
    item.append(time, `  ${line}`, times);
    log.append(item);
  }
  while (log.childElementCount > 400) log.firstElementChild.remove();
  if (frame.events.length) log.scrollTop = log.scrollHeight;
  for (const [id, value] of Object.entries(frame.values)) {
    const s = sliders.get(id);
    if (s && !s.held && document.activeElement !== s.input && s.shown !== value) {
      s.shown = value;  // the page is left alone while nothing changed
      s.input.value = value;
      s.output.textContent = Number(value.toPrecision(6));
    }
  }
  for (const [key, check] of failures) check.checked = frame.failed.includes(key);
  if (!$("timeline").hidden) {
    if (document.activeElement !== $("time")) $("time").value = frame.time;
    $("time-text").textContent = `${frame.time.toFixed(1)} s`;
    $("play").textContent = frame.playing ? "Pause" : "Play";
  }
  if (frame.frames % 9 === 0 || frame.pressed) {  // twice a second
    const recent = liveStats.updateTimes.filter((t) => t > performance.now() - 1000).length;
    const latency = liveStats.clickLatencies.at(-1);
    $("stats").textContent = `${recent} updates/s` + (latency !== undefined ? `, last click shown in ${latency.toFixed(0)} ms` : "");
  }
}

// Clicks (held for repeat until the button is let go), and the help where the mouse rests.
function listen(canvas, index) {
  const point = (e) => {
    const r = canvas.getBoundingClientRect();
    return { x: Math.floor((e.clientX - r.left) * canvas.width / r.width), y: Math.floor((e.clientY - r.top) * canvas.height / r.height) };
  };
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    startAudio();
    canvas.setPointerCapture(e.pointerId);
    const { x, y } = point(e);
    pressSeq++;
    pressedAt.set(pressSeq, performance.now());
    send({ type: "press", window: index, x, y, button: e.button === 2 ? "right" : "left", seq: pressSeq });
  });
  const release = () => send({ type: "release" });
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  let lastHover = 0;
  canvas.addEventListener("pointermove", (e) => {
    const tooltip = $("tooltip");
    tooltip.style.left = `${e.clientX + 14}px`;
    tooltip.style.top = `${e.clientY + 16}px`;
    if (performance.now() - lastHover < 120) return;
    lastHover = performance.now();
    send({ type: "hover", window: index, ...point(e) });
  });
  canvas.addEventListener("pointerleave", () => { $("tooltip").hidden = true; });
}

function showHelp(text) {
  $("tooltip").textContent = text;
  $("tooltip").hidden = !text;
}

function startAudio() {
  if (!audio) audio = new AudioContext();
  if (audio.state === "suspended") audio.resume();
}

async function playSound(volume, wav) {
  liveStats.sounds++;
  if (!audio) return;  // nothing clicked yet: the browser would not play it
  const buffer = await audio.decodeAudioData(wav);
  const source = audio.createBufferSource();
  const gain = audio.createGain();
  gain.gain.value = Math.pow(10, volume / 2000);
  source.buffer = buffer;
  source.connect(gain).connect(audio.destination);
  source.start();
}

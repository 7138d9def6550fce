// tests/web/smoke.mjs — the browser build in Debian's headless Chromium (WebGL 2 on SwiftShader):
// the page loads and shows the start screen, a tap starts a race that the canvas shows and lets
// the sound play, a touch or mouse drag steers the player, the browser's back button and the
// Escape key pause, the bot races one complete race, and what that race saved is read back after
// a reload. Pictures are checked coarsely, as the window tests do. Prints the page's load time
// and the race's frame times.
//   node --test tests/web/smoke.mjs        (PAGE_DIR: the page's folder, default build/web)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.PAGE_DIR || path.join(root, 'build/web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const width = 540;
const height = 960;

let server;
let origin;
let browser;
let profile;
let page;
const lines = [];  // the game's console, in order, for the whole run

// Serves the page's folder on 127.0.0.1, nothing outside it.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  return http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
}

// Resolves with the first console line (from `from` on) that matches, or fails after `seconds`.
async function waitForLine(pattern, seconds, from = 0) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const line = lines.slice(from).find((text) => pattern.test(text));
    if (line) return line;
    if (Date.now() > deadline) {
      throw new Error(`no console line ${pattern} within ${seconds} s; last lines:\n${lines.slice(-15).join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Opens the page with the given address options; answers the time until the start screen's state.
async function open(query) {
  const from = lines.length;
  const started = Date.now();
  await page.goto(`${origin}/?${query}`);
  await waitForLine(/Set game state: Start/, 120, from);
  return { from, seconds: (Date.now() - started) / 1000 };
}

// Mean colour (0..1) of boxes given in fractions of the canvas, from a screenshot decoded by the
// browser itself.
async function meanColours(boxes) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, regions) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return regions.map(([x0, y0, x1, y1]) => {
      const x = Math.floor(x0 * image.width);
      const y = Math.floor(y0 * image.height);
      const w = Math.max(1, Math.floor((x1 - x0) * image.width));
      const h = Math.max(1, Math.floor((y1 - y0) * image.height));
      const pixels = context.getImageData(x, y, w, h).data;
      const sum = [0, 0, 0];
      for (let i = 0; i < pixels.length; i += 4) for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
      return sum.map((v) => v / (pixels.length / 4) / 255);
    });
  }, png, boxes);
}

const probe = (name, types, values) => page.evaluate((n, t, v) => Module.ccall(n, 'number', t, v), name, types, values);
const playerX = () => probe('PageProbeViewportX', ['string'], ['Player']);
const isGreen = ([r, g, b]) => g > r + 0.2 && g > b + 0.15;
const raceButton = [0.3, 0.8, 0.7, 0.85];

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'splashdown.wasm')), `no page in ${pageDir} (scripts/web build)`);
  server = serve(path.resolve(pageDir));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'splashdown-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
    `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test('the page loads and shows the start screen', async () => {
  const { seconds } = await open('verbose&seed=11');
  console.log(`page load to the start screen: ${seconds.toFixed(1)} s`);
  await sleep(1.5);  // the start screen fades in
  const [button, menu] = await meanColours([raceButton, [0.05, 0.03, 0.15, 0.09]]);
  assert.ok(isGreen(button), `the race button is green: ${button}`);
  assert.ok(menu[2] > menu[0] + 0.3, `the menu button is blue: ${menu}`);
  assert.ok(!lines.some((line) => line.startsWith('page error')), lines.join('\n'));
});

test('a tap on the race button starts a race, the canvas shows it and the sound may play', async () => {
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state);
  assert.equal(await audio(), 'suspended', 'browsers hold sound back until the first touch');
  const from = lines.length;
  await page.touchscreen.tap(width * 0.5, height * 0.825);
  await waitForLine(/Set game state: Race/, 20, from);
  assert.equal(await audio(), 'running');
  await sleep(3);
  const [button, lower] = await meanColours([raceButton, [0, 0.6, 1, 1]]);
  assert.ok(!isGreen(button), `the race button has gone: ${button}`);
  assert.ok(lower[2] > lower[0] + 0.1, `the slide's water fills the lower screen: ${lower}`);
});

// The finger and the mouse steer alike: the engine gives the game the mouse as one more finger.
for (const pointer of ['touch', 'mouse']) {
  test(`a ${pointer} drag steers the player`, async () => {
    const y = height * 0.7;
    const input = pointer === 'touch'
      ? { down: (x) => page.touchscreen.touchStart(x, y), move: (x) => page.touchscreen.touchMove(x, y),
          up: () => page.touchscreen.touchEnd() }
      : { down: async (x) => { await page.mouse.move(x, y); await page.mouse.down(); },
          move: (x) => page.mouse.move(x, y), up: () => page.mouse.up() };
    const hold = async (from, to) => {
      for (let i = 1; i <= 10; ++i) await input.move(from + ((to - from) * i) / 10);
      await sleep(1.5);
      return playerX();
    };
    await input.down(width * 0.5);
    const left = await hold(width * 0.5, width * 0.1);
    const right = await hold(width * 0.1, width * 0.9);
    await input.up();
    console.log(`${pointer}: the player at ${left.toFixed(2)} of the screen's width after a drag left, ${right.toFixed(2)} after one right`);
    assert.ok(Number.isFinite(left) && Number.isFinite(right), `the player is on screen: ${left}, ${right}`);
    assert.ok(right - left > 0.05, `dragging right moves the player right on the screen: ${left} then ${right}`);
  });
}

test("the browser's back button and the Escape key are the game's back key: it pauses and resumes", async () => {
  const timeScaleAfter = async (press) => {
    await press();
    await sleep(1);
    return probe('PageProbeTimeScale', [], []);
  };
  const back = () => page.evaluate(() => history.back());
  const escape = () => page.keyboard.press('Escape');
  assert.equal(await probe('PageProbeTimeScale', [], []), 1);
  assert.equal(await timeScaleAfter(back), 0);
  assert.equal(await timeScaleAfter(back), 1);
  assert.equal(await timeScaleAfter(escape), 0);
  assert.equal(await timeScaleAfter(escape), 1);
});

test('the bot races one complete race, and its save is read after a reload', async () => {
  const { from } = await open('bot&races=1&json&verbose&seed=5');
  // The race's frames, as the engine measures them and as the browser paces them.
  await page.evaluate(() => {
    window.frameSamples = { work: [], intervals: [] };
    let last = performance.now();
    const sample = (now) => {
      window.frameSamples.work.push(Module._PageProbeFrameMicros() / 1000);
      window.frameSamples.intervals.push(now - last);
      last = now;
      requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });
  const record = JSON.parse(await waitForLine(/^\{.*\}$/, 400, from));
  assert.equal(record.race, 1);
  const samples = await page.evaluate(() => window.frameSamples);
  const stats = (values) => {
    const sorted = values.slice(20).sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return `median ${at(0.5).toFixed(1)} ms, 90th percentile ${at(0.9).toFixed(1)} ms, ${sorted.length} frames`;
  };
  console.log(`race record: ${JSON.stringify(record)}`);
  console.log(`frame work (engine): ${stats(samples.work)}`);
  console.log(`frame interval (browser): ${stats(samples.intervals)}`);

  // The finished race was counted; the count reaches the browser's storage, then a new load.
  for (let i = 0; i < 100 && (await probe('PageProbeIsSavingToBrowser', [], [])); ++i) await sleep(0.1);
  const races = await probe('PageProbePreferenceInt', ['string', 'number'], ['TotalRaceAmount', -1]);
  assert.ok(races >= 1, `the race was counted: ${races}`);
  const reload = await open('verbose&seed=12');
  const line = await waitForLine(/TotalRaceAmount: \d+/, 5, reload.from);
  assert.ok(line.endsWith(`TotalRaceAmount: ${races}`), `read back after the reload: ${line}`);
  assert.equal(await probe('PageProbePreferenceInt', ['string', 'number'], ['TotalRaceAmount', -1]), races);
});

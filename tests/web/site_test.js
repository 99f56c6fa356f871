// A volume's web edition in a real browser: Debian's chromium, headless, driven by Playwright.
// Every page of the site is read against the page tool's state of the same page (text, label
// boxes, where the links lead), rendered beside the page tool's render into a review folder,
// and audited with axe-core in the default and the high-contrast style; the keys, the panels,
// the contents highlight and the calculators are played as a student would.
//
// Environment: WEB_VOLUME, WEB_SITE (the site's folder), WEB_PAGETOOL, WEB_REVIEW (folder for
// the screenshots and reports), WEB_CHROMIUM, WEB_NODE_MODULES.
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');

const browserEnv = require('./browser_env.js');

const { env, fileOf } = browserEnv;
const volume = browserEnv.volume();
const site = browserEnv.site();
const pagetool = env('WEB_PAGETOOL');
const review = path.resolve(env('WEB_REVIEW'));
const modules = env('WEB_NODE_MODULES');
const chromium = browserEnv.chromium();
const axeSource = browserEnv.axeSource();

const pageNumbers = browserEnv.pageNumbersOf(site);
const urlOf = (n) => browserEnv.urlIn(site, n);
const numberOfUrl = (url) => {
  const f = path.basename(new URL(url).pathname);
  return f === 'index.html' ? 1 : Number((/^page-(\d+)\.html$/.exec(f) || [])[1]);
};

// The page tool: one run of a script, its dumps parsed.
function playTool(script) {
  const out = execFileSync(pagetool, [volume], { input: script.join('\n') + '\n', encoding: 'utf8' });
  return out.trim().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// The Latin letters of a caption in the Symbol font as the Greek letters the page shows.
const symbol = Object.fromEntries([...'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ']
  .map((c, i) => [c, [...'αβχδεφγηιϕκλμνοπθρστυϖωξψζΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ'][i]]));
const squeeze = (s) => s.replace(/\s+/g, '');
// The text a label shows in the browser is its caption, broken into lines (blanks at the
// breaks aside), in Greek letters where the caption is set in the Symbol font.
const sameText = (shown, caption) => squeeze(shown) === squeeze(caption) ||
  squeeze(shown) === [...squeeze(caption)].map((c) => symbol[c] || c).join('');

// WEB_PART runs one part of the tests: "pages" (against the desktop's pages), "audit" or
// "behaviour"; all of them without it.
const part = process.env.WEB_PART;
function check(which, title, options, fn) {
  if (typeof options === 'function') [options, fn] = [{}, options];
  const skip = options.skip || (part !== undefined && part !== which);
  return test(title, { ...options, skip }, fn);
}

let browser;
before(async () => {
  browser = await chromium.launch({ executablePath: env('WEB_CHROMIUM'), args: ['--no-sandbox'] });
  fs.mkdirSync(review, { recursive: true });
});
after(async () => { if (browser) await browser.close(); });

async function open(number, options = {}) {
  const context = await browser.newContext({ viewport: options.viewport || { width: 800, height: 600 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  if (options.contrast) await page.emulateMedia({ contrast: 'more' });
  await page.goto(urlOf(number));
  await page.evaluate(() => document.fonts.ready);
  return { page, context, errors };
}

// Where every element of the page stands in the browser: box in page pixels, text, shown.
const readPage = (page) => page.evaluate(() => {
  const root = document.getElementById('page').getBoundingClientRect();
  const scale = root.width / 800;
  return [...document.querySelectorAll('#page [data-name]')].map((el) => {
    const r = el.getBoundingClientRect();
    return {
      name: el.dataset.name, index: el.dataset.index === undefined ? null : Number(el.dataset.index),
      tag: el.tagName.toLowerCase(), href: el.getAttribute('href'),
      left: (r.left - root.left) / scale, top: (r.top - root.top) / scale,
      width: r.width / scale, height: r.height / scale,
      text: el.textContent, value: el.value === undefined ? null : el.value,
      shown: el.checkVisibility({ visibilityProperty: true }),
      lang: el.getAttribute('lang'), dir: el.getAttribute('dir'),
      panel: el.parentElement.closest('.panel') ? el.parentElement.closest('.panel').dataset.name : null,
    };
  });
});

// A point where the element itself takes the pointer, not what lies in front of part of it:
// in the window, and in twips of the page.
async function landingPoint(page, e) {
  const at = await page.evaluate(([name, index]) => {
    const root = document.getElementById('page').getBoundingClientRect();
    const scale = root.width / 800;
    const el = document.querySelector('#page [data-name="' + name + '"]' + (index === null ? ':not([data-index])' : '[data-index="' + index + '"]'));
    const b = el.getBoundingClientRect();
    for (let y = b.top + Math.min(b.height / 2, 4); y < b.bottom; y += 2)
      for (let x = b.left + Math.min(b.width / 2, 4); x < b.right; x += 2)
        if (el.contains(document.elementFromPoint(x, y)))
          return { x, y, twipsX: Math.round((x - root.left) / scale * 15), twipsY: Math.round((y - root.top) / scale * 15) };
    return null;
  }, [e.name, e.index]);
  assert.ok(at, key(e) + ' can be clicked');
  return at;
}

const key = (e) => e.name + (e.index === null ? '' : '(' + e.index + ')');

check('pages', 'every page shows every label of the desktop page, in its box and with its text', async () => {
  const dumps = playTool(pageNumbers.flatMap((n) => ['show ' + n, 'dump']));
  const differences = [];
  for (const [i, n] of pageNumbers.entries()) {
    const dump = dumps[i];
    assert.strictEqual(dump.page, n);
    const { page, context, errors } = await open(n);
    const shown = new Map((await readPage(page)).map((e) => [key(e), e]));
    const panels = new Map(dump.elements.filter((e) => e.kind === 'PictureBox').map((e) => [e.name, e]));
    for (const e of dump.elements) {
      if (e.kind !== 'Label' || !e.visible) continue;
      const web = shown.get(key(e));
      assert.ok(web, 'page ' + n + ': ' + key(e) + ' is on the web page');
      if (!web.shown) continue;  // in a panel that is closed
      // A panel's elements stand relative to the panel.
      const panel = web.panel ? panels.get(web.panel) : null;
      const dx = panel ? panel.left / 15 : 0, dy = panel ? panel.top / 15 : 0;
      const where = 'page ' + n + ' ' + key(e) + ' "' + e.caption + '"';
      assert.ok(sameText(web.text, e.caption), where + ': shows "' + web.text + '"');
      for (const [side, tool] of [['left', e.left / 15 + dx], ['top', e.top / 15 + dy],
        ['width', e.width / 15], ['height', e.height / 15]]) {
        if (Math.abs(web[side] - tool) > 2) differences.push(where + ': ' + side + ' ' + web[side].toFixed(1) + ' against ' + tool);
      }
    }
    assert.deepStrictEqual(errors, [], 'page ' + n + ' runs without script errors');
    // Told apart in a browser's tabs and history, described for a search, with the volume's icon.
    const head = await page.evaluate(() => ({ title: document.title,
      description: document.querySelector('meta[name="description"]').content,
      icon: [...document.querySelectorAll('link[rel="icon"]')].map((l) => l.getAttribute('href')) }));
    assert.ok(head.title.startsWith(readingModels().get(n).title) && new RegExp('\\bPage ' + n + '\\b').test(head.title), head.title);
    assert.ok(head.description.length > 20 && head.description.length <= 160, 'page ' + n + ': ' + head.description);
    for (const icon of head.icon) assert.ok(fs.existsSync(path.join(site, icon)), icon);
    await context.close();
  }
  assert.deepStrictEqual(differences, [], 'label boxes within 2 px of the page tool\'s layout');
});

check('pages', 'the links lead where the page table says, and the page looks like the desktop page', async () => {
  const diffs = [];
  for (const n of pageNumbers) {
    const { page, context } = await open(n);
    // "Exit" last: it ends the desktop program.
    const links = (await readPage(page)).filter((e) => e.tag === 'a' && e.href)
      .sort((a, b) => (a.name === 'LblExit') - (b.name === 'LblExit'));
    // The page tool's answers, in one run: where a click on the same point leads on the desktop.
    const points = [];
    for (const link of links) points.push(await landingPoint(page, link));
    const dumps = playTool(points.flatMap((at) => ['show ' + n, 'click ' + at.twipsX + ' ' + at.twipsY, 'dump']));
    for (const [i, link] of links.entries()) {
      const dump = dumps[i], at = points[i];
      const where = 'page ' + n + ' ' + key(link);
      if (link.name === 'LblExit') {
        assert.strictEqual(dump.ended, true, where + ' ends the program');
        assert.strictEqual(link.href, 'index.html', where + ' leads to the title page');
        continue;
      }
      await page.mouse.click(at.x, at.y);
      await page.waitForURL((url) => numberOfUrl(url.href) !== n);
      assert.strictEqual(numberOfUrl(page.url()), dump.page, where + ' leads to page ' + dump.page);
      await page.goto(urlOf(n));
    }
    // Beside the page tool's render, for review by eye.
    const shot = path.join(review, volume + '-' + String(n).padStart(2, '0') + '-web.png');
    const desktop = path.join(review, volume + '-' + String(n).padStart(2, '0') + '-desktop.png');
    await page.evaluate(() => document.fonts.ready);
    await page.screenshot({ path: shot });
    playTool(['show ' + n, 'render ' + desktop]);
    let mae = NaN;
    try {
      execFileSync('compare', ['-metric', 'MAE', desktop, shot, 'null:'], { encoding: 'utf8', stdio: 'pipe' });
      mae = 0;
    } catch (e) {
      mae = Number((/\(([\d.e-]+)\)/.exec(String(e.stderr)) || [])[1]);
    }
    diffs.push([n, mae]);
    await context.close();
  }
  const mean = diffs.reduce((s, [, d]) => s + d, 0) / diffs.length;
  const lines = diffs.map(([n, d]) => 'page ' + n + ': ' + (100 * d).toFixed(2) + ' %');
  fs.writeFileSync(path.join(review, 'difference.txt'), lines.join('\n') + '\nmean: ' + (100 * mean).toFixed(2) + ' %\n');
  console.log(volume + ': mean pixel difference from the desktop pages ' + (100 * mean).toFixed(2) + ' % (' + review + ')');
  // Far below what a missing font, a lost figure or a shifted page gives.
  for (const [n, d] of diffs) assert.ok(d < 0.04, 'page ' + n + ' differs by ' + (100 * d).toFixed(2) + ' %');
});

// The reading model of every page, from the page tool: what a reader meets, and which of its
// items take the keyboard.
let models = null;
function readingModels() {
  if (!models) {
    const runs = playTool(pageNumbers.flatMap((n) => ['show ' + n, 'read']));
    models = new Map(runs.map((m) => [m.page, m]));
  }
  return models;
}
// The controls of a page: what the reading model marks actionable, by element.
const actionable = (n) => readingModels().get(n).items.filter((i) => i.focusable).map((i) => i.elements[0]);
const selectorOfKey = (k) => { const e = parseName(k); return selectorOf(e.name, e.index); };

// Window sizes people have, both ways round, at the pixel ratios of their screens.
const windows = [
  ...[[1366, 768], [1366, 657], [1920, 1080], [1280, 1024], [1024, 768], [390, 844], [844, 390], [320, 480],
    [480, 320], [3840, 2160]].map(([width, height]) => ({ width, height, ratio: 1 })),
  { width: 390, height: 844, ratio: 3 }, { width: 844, height: 390, ratio: 3 }, { width: 1366, height: 768, ratio: 2 },
];

check('fit', 'every page is whole in windows of every size and every control takes the pointer at its middle', async () => {
  const failures = [];
  for (const ratio of [...new Set(windows.map((w) => w.ratio))]) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor: ratio });
    const page = await context.newPage();
    // The page view at every size, as the reader's choice where the reading view would show.
    await page.goto(urlOf(pageNumbers[0]));
    await page.evaluate(() => window.localStorage.setItem('tolvenar-view', 'page'));
    for (const n of pageNumbers) {
      await page.goto(urlOf(n));
      const controls = actionable(n);
      // Each size in turn on the page already open: a resize fits it again at once.
      for (const { width, height } of windows.filter((w) => w.ratio === ratio)) {
        await page.setViewportSize({ width, height });
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
        const seen = await page.evaluate((keys) => {
          const root = document.documentElement;
          const b = document.getElementById('page').getBoundingClientRect();
          const missed = [];
          for (const k of keys) {
            const [, name, index] = /^(\w+)(?:\((\d+)\))?$/.exec(k);
            const el = document.querySelector('#page [data-name="' + name + '"]' + (index === undefined ? ':not([data-index])' : '[data-index="' + index + '"]'));
            if (!el) { missed.push(k + ' missing'); continue; }
            const r = el.getBoundingClientRect();
            const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            if (!el.contains(hit)) missed.push(k + ' under ' + (hit && hit.dataset && hit.dataset.name ? hit.dataset.name : hit && hit.tagName));
          }
          return { box: [b.left, b.top, b.width, b.height], width: root.clientWidth, height: root.clientHeight,
            scroll: [root.scrollWidth, root.scrollHeight, window.scrollX, window.scrollY], missed };
        }, controls);
        const where = 'page ' + n + ' at ' + width + ' x ' + height + ' (' + ratio + 'x)';
        const [left, top, w, h] = seen.box;
        const scale = Math.min(width / 800, height / 600);
        // As large as the window holds, centred: one side fills it, the other is centred.
        if (Math.abs(w - 800 * scale) > 0.5 || Math.abs(h - 600 * scale) > 0.5 ||
            Math.abs(left - (width - w) / 2) > 0.5 || Math.abs(top - (height - h) / 2) > 0.5)
          failures.push(where + ': the page stands at ' + seen.box.map((v) => v.toFixed(1)).join(', '));
        if (seen.width !== width || seen.height !== height || seen.scroll[0] > width || seen.scroll[1] > height || seen.scroll[2] || seen.scroll[3])
          failures.push(where + ': the window scrolls (' + seen.scroll.join(', ') + ')');
        for (const m of seen.missed) failures.push(where + ': ' + m);
      }
    }
    await context.close();
  }
  assert.deepStrictEqual(failures, []);
});

check('behaviour', 'the keys turn the pages as on the desktop', async () => {
  const n = pageNumbers[2];
  const [table] = playTool(['show ' + n, 'click LblNext', 'dump']);
  const [back] = playTool(['show ' + n, 'click LblReturn', 'dump']);
  const { page, context } = await open(n);
  await page.keyboard.press('PageDown');
  await page.waitForURL((url) => numberOfUrl(url.href) === table.page);
  await page.keyboard.press('PageUp');
  await page.waitForURL((url) => numberOfUrl(url.href) === n);
  await page.keyboard.press('PageUp');
  await page.waitForURL((url) => numberOfUrl(url.href) === back.page);
  await page.goto(urlOf(n));
  await page.keyboard.press('Home');
  await page.waitForURL((url) => numberOfUrl(url.href) === 2);
  // Tab reaches the links, with a ring to see where the focus is.
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => {
    const el = document.activeElement;
    const style = getComputedStyle(el);
    return { tag: el.tagName, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
  });
  assert.strictEqual(focused.tag, 'A');
  assert.ok(focused.outline === 'solid' && focused.width >= 2, JSON.stringify(focused));
  await context.close();
});

// The element that has the keyboard, as "Name" or "Name(index)", or null on none.
const focusedKey = (page) => page.evaluate(() => {
  const el = document.activeElement;
  if (!el || !el.dataset || !el.dataset.name) return null;
  return el.dataset.name + (el.dataset.index === undefined ? '' : '(' + el.dataset.index + ')');
});
// Tab until `want` has the keyboard; false when a whole round of the page does not reach it.
async function tabTo(page, want, limit = 400) {
  for (let i = 0; i < limit; ++i) {
    await page.keyboard.press('Tab');
    if (await focusedKey(page) === want) return true;
  }
  return false;
}

check('keys', 'Tab reaches every item the reading model offers, in its order, and nothing else, without moving the page', async () => {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const failures = [];
  for (const n of pageNumbers) {
    await page.goto(urlOf(n));
    const want = actionable(n);
    const met = [];
    const box = () => page.evaluate(() => { const b = document.getElementById('page').getBoundingClientRect(); return [b.left, b.top, window.scrollX, window.scrollY].join(','); });
    const start = await box();
    for (let i = 0; i < want.length + 2; ++i) {
      await page.keyboard.press('Tab');
      const k = await focusedKey(page);
      if (k === null || k === met[0]) break;
      met.push(k);
      if (await box() !== start) failures.push('page ' + n + ': Tab to ' + k + ' moves the page');
    }
    if (JSON.stringify(met) !== JSON.stringify(want))
      failures.push('page ' + n + ': Tab meets ' + met.join(' ') + '\n  the reading model offers ' + want.join(' '));
  }
  await context.close();
  assert.deepStrictEqual(failures, []);
});

check('keys', 'the title page\'s backdrop leads to the contents under the pointer and is passed by the keyboard', { skip: volume !== 'vandrel' }, async () => {
  const [dump] = playTool(['show 1', 'click Label7', 'dump']);
  const { page, context } = await open(1);
  const backdrop = await page.$eval(selectorOf('Label7'), (el) => [el.tabIndex, el.getAttribute('aria-hidden')]);
  assert.deepStrictEqual(backdrop, [-1, 'true']);
  const at = await landingPoint(page, parseName('Label7'));
  await page.mouse.click(at.x, at.y);
  await page.waitForURL((url) => numberOfUrl(url.href) === dump.page);
  await context.close();
});

check('keys', 'Space on a focused link does what Enter does', async () => {
  const n = pageNumbers[2];
  const [dump] = playTool(['show ' + n, 'click LblNext', 'dump']);
  const { page, context } = await open(n);
  assert.ok(await tabTo(page, 'LblNext'));
  await page.keyboard.press(' ');
  await page.waitForURL((url) => numberOfUrl(url.href) === dump.page);
  await context.close();
});

check('keys', 'the guided example typed and run by keys alone gives the desktop\'s results step by step', { skip: volume !== 'lorvane' }, async () => {
  const cases = JSON.parse(fs.readFileSync(env('WEB_CASES'), 'utf8'));
  const { page, context, errors } = await open(10, { viewport: { width: 1366, height: 768 } });
  await page.waitForFunction(() => document.getElementById('page').dataset.calculators === 'ready');
  for (const [name, text] of Object.entries(cases.worked.choices)) {
    assert.ok(await tabTo(page, name), name + ' is reached by Tab');
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
  }
  const expected = new Map(cases.worked.steps.map((w) => [w.step, w.shown]));
  for (let step = 1; step <= 15; ++step) {
    assert.ok(await tabTo(page, 'LblStep(' + step + ')'), 'step ' + step + ' is reached by Tab');
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.$('dialog[open]'), null, 'step ' + step + ' asks nothing');
    for (const [name, text] of Object.entries(expected.get(step) || {})) {
      const shown = await page.$eval(selectorOf(name), (el) => (el.tagName === 'INPUT' ? el.value : el.textContent));
      assert.strictEqual(shown, text, 'step ' + step + ': ' + name);
    }
  }
  assert.deepStrictEqual(errors, []);
  await context.close();
});

check('keys', 'a step moves the yellow bar behind its row, also back onto the row it started on', { skip: volume !== 'lorvane' }, async () => {
  const [dump] = playTool(['show 10', 'click LblStep(5)', 'click LblStep(1)', 'dump']);
  const bar = dump.elements.find((e) => e.name === 'Shape4');
  const { page, context } = await open(10);
  await play(page, ['click LblStep(5)', 'click LblStep(1)']);
  assert.strictEqual(Math.round(await page.$eval(selectorOf('Shape4'), (g) => g.getBoundingClientRect().top)), Math.round(bar.top / 15));
  // Its formula line runs it as well.
  await play(page, ['click LblStep(5)', 'click LblStep(28)']);
  assert.strictEqual(Math.round(await page.$eval(selectorOf('Shape4'), (g) => g.getBoundingClientRect().top)), Math.round(bar.top / 15));
  await context.close();
});

check('behaviour', 'a contents entry turns red with its underline under the pointer', async () => {
  const [dump] = playTool(['show 2', 'move Label1(3)', 'dump']);
  const entry = dump.elements.find((e) => e.name === 'Label1' && e.index === 3);
  const underline = dump.elements.find((e) => e.name === 'Line3' && e.index === 3);
  const { page, context } = await open(2);
  await page.hover('#page [data-name="Label1"][data-index="3"]');
  const look = await page.evaluate(() => ({
    colour: getComputedStyle(document.querySelector('[data-name="Label1"][data-index="3"]')).color,
    underline: document.querySelector('[data-name="Line3"][data-index="3"]').checkVisibility({ visibilityProperty: true }),
    other: getComputedStyle(document.querySelector('[data-name="Label1"][data-index="4"]')).color,
  }));
  const rgb = (hex) => 'rgb(' + [1, 3, 5].map((i) => parseInt(hex.substr(i, 2), 16)).join(', ') + ')';
  assert.strictEqual(look.colour, rgb(entry.fore));
  assert.strictEqual(look.underline, underline.visible);
  assert.strictEqual(look.other, 'rgb(0, 0, 255)');
  // Onto the page background: every entry blue again.
  await page.mouse.move(700, 300);
  assert.strictEqual(await page.evaluate(() => getComputedStyle(document.querySelector('[data-name="Label1"][data-index="3"]')).color), 'rgb(0, 0, 255)');
  await context.close();
});

// An undersized target next to another whose middle stands less than 24 px from its own
// cannot meet WCAG's target spacing without moving it: the guided example's rows stand 16 px
// apart on the desktop page, 20.5 px at 1366 x 768. Those are listed in the review folder;
// any other target that axe finds too small fails.
const tooClose = (page, selectors) => page.evaluate((list) => list.every((sel) => {
  const el = document.querySelector(sel);
  const r = el.getBoundingClientRect();
  const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
  return [...document.querySelectorAll('#page a[href], #page [tabindex], #page input, #page button')].some((o) => {
    if (o === el || !o.checkVisibility({ visibilityProperty: true })) return false;
    const b = o.getBoundingClientRect();
    return Math.hypot(b.left + b.width / 2 - x, b.top + b.height / 2 - y) < 24 && (b.width < 24 || b.height < 24);
  });
}), selectors);

check('audit', 'every page passes the accessibility audit, WCAG 2.2 AA and the target sizes included', async () => {
  const remaining = [], close = [];
  for (const n of pageNumbers) {
    for (const contrast of [false, true]) {
      const { page, context } = await open(n, { contrast, viewport: { width: 1366, height: 768 } });
      await page.addScriptTag({ content: axeSource });
      const result = await page.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
        rules: { 'target-size': { enabled: true } }, resultTypes: ['violations'] }));
      for (const v of result.violations) {
        if (!contrast && v.id === 'color-contrast') {
          for (const node of v.nodes) remaining.push('page ' + n + ' ' + node.target.join(' ') + ': ' + node.any.map((a) => a.message).join('; '));
          continue;
        }
        if (v.id === 'target-size' && await tooClose(page, v.nodes.map((x) => x.target.join(' ')))) {
          if (!contrast) for (const node of v.nodes) close.push('page ' + n + ' ' + node.target.join(' ') + ': ' + node.any.map((a) => a.message).join('; '));
          continue;
        }
        assert.fail('page ' + n + (contrast ? ' (high contrast)' : '') + ': ' + v.id + ' ' + v.help + ' at ' +
          v.nodes.map((x) => x.target.join(' ')).join(', '));
      }
      await context.close();
    }
  }
  fs.writeFileSync(path.join(review, 'contrast.txt'), remaining.join('\n') + '\n');
  fs.writeFileSync(path.join(review, 'target-size.txt'), close.join('\n') + '\n');
  console.log(volume + ': ' + remaining.length + ' texts below 4.5:1 in the default look, listed in ' + path.join(review, 'contrast.txt'));
  console.log(volume + ': ' + close.length + ' targets closer than 24 px to another at 1366 x 768, listed in ' + path.join(review, 'target-size.txt'));
});

// What a student does on a page, played on the desktop page (the page tool) and in the
// browser: afterwards every label shows the same text, every field holds the same text, the
// same elements are shown, and the same prompts have been raised.
const scenarios = {
  lorvane: [
    [4, ['click Command1']],
    [4, ['type fcu 300', 'type fs 1400', 'type alfa 0', 'click Command1']],
    [4, ['type fcu 175', 'type fs 2000', 'type alfa 0.4', 'click Command1', 'type fcu 210', 'click Command1']],
    [4, ['type fcu 250', 'type alfa 0.40', 'click Command1', 'type fs abc', 'click Command1']],
    [8, ['click Cmdt']],
    [8, ['type ftpc 5', 'type fn 1.5', 'type x 0.5', 'click Cmdt']],
    [8, ['type ftpc 9', 'type fn 3', 'type x -0.125', 'click Cmdt', 'type ftpc 0.0', 'click Cmdt', 'type ftpc x', 'click Cmdt']],
    [10, ['click LblStep(4)']],
    [10, ['click LblStep(6)', 'click LblStep(3)', 'click LblStep(25)']],
    [10, ['type P 4O', 'click LblStep(1)', 'type B 2.1', 'type dass 7', 'click LblStep(8)']],
  ],
  vandrel: [
    [21, ['click label33']],
    [21, ['click Label18', 'click label33', 'click label33']],
    [22, ['click Label7']],
    [23, ['click Label6']],
    [24, ['click Label6']],
  ],
};

const selectorOf = (name, index) =>
  '#page [data-name="' + name + '"]' + (index === null || index === undefined ? ':not([data-index])' : '[data-index="' + index + '"]');
const parseName = (s) => {
  const m = /^(\w+)(?:\((\d+)\))?$/.exec(s);
  return { name: m[1], index: m[2] === undefined ? null : Number(m[2]) };
};

// Plays the actions in the browser; the prompts shown are answered "OK" and returned.
async function play(page, actions) {
  const prompts = [];
  for (const action of actions) {
    const [verb, target] = action.split(' ', 2);
    const e = parseName(target);
    if (verb === 'type') {
      await page.fill(selectorOf(e.name, e.index), action.slice(verb.length + target.length + 2));
    } else {
      const at = await landingPoint(page, e);
      await page.mouse.click(at.x, at.y);
      const dialog = await page.$('dialog[open]');
      if (dialog) {
        prompts.push({ prompt: await dialog.$eval('p', (x) => x.textContent), title: await dialog.$eval('h2', (x) => x.textContent) });
        await dialog.$eval('button', (b) => b.click());
      }
    }
  }
  return prompts;
}

check('behaviour', 'the pages compute and open their panels as the desktop pages do', async () => {
  for (const [n, actions] of scenarios[volume] || []) {
    const [dump] = playTool(['show ' + n, ...actions, 'dump']);
    const { page, context, errors } = await open(n);
    if (volume === 'lorvane') await page.waitForFunction(() => document.getElementById('page').dataset.calculators === 'ready');
    const prompts = await play(page, actions);
    const where = 'page ' + n + ' after ' + actions.join(', ');
    assert.deepStrictEqual(prompts, dump.messages, where + ': the prompts');
    const shown = new Map((await readPage(page)).map((e) => [key(e), e]));
    const visible = new Map(dump.elements.map((e) => [e.name, e]));
    for (const e of dump.elements) {
      const web = shown.get(key(e));
      if (!web || e.kind === 'Line' || e.kind === 'Shape') continue;
      const inClosedPanel = web.panel && !visible.get(web.panel).visible;
      assert.strictEqual(web.shown, e.visible && !inClosedPanel, where + ': ' + key(e) + ' shown');
      if (e.kind === 'Label') assert.ok(sameText(web.text, e.caption), where + ': ' + key(e) + ' shows "' + web.text + '", not "' + e.caption + '"');
      if (e.kind === 'TextBox' || e.kind === 'ComboBox') assert.strictEqual(web.value, e.text, where + ': ' + key(e));
    }
    // The marker bar behind the row clicked last.
    const bar = dump.elements.find((e) => e.name === 'Shape4' && n === 10 && volume === 'lorvane');
    if (bar) assert.strictEqual(Math.round((await page.$eval(selectorOf('Shape4'), (g) => g.getBoundingClientRect().top))), Math.round(bar.top / 15));
    assert.deepStrictEqual(errors, [], where);
    await context.close();
  }
});

check('behaviour', 'the worked example of the guided design gives the desktop\'s results step by step', { skip: volume !== 'lorvane' }, async () => {
  const cases = JSON.parse(fs.readFileSync(env('WEB_CASES'), 'utf8'));
  const { page, context } = await open(10);
  await page.waitForFunction(() => document.getElementById('page').dataset.calculators === 'ready');
  for (const [name, text] of Object.entries(cases.worked.choices)) await page.fill(selectorOf(name), text);
  const expected = new Map(cases.worked.steps.map((w) => [w.step, w.shown]));
  for (let step = 1; step <= 15; ++step) {
    const prompts = await play(page, ['click LblStep(' + step + ')']);
    assert.deepStrictEqual(prompts, [], 'step ' + step);
    for (const [name, text] of Object.entries(expected.get(step) || {})) {
      const shown = await page.$eval(selectorOf(name), (el) => (el.tagName === 'INPUT' ? el.value : el.textContent));
      assert.strictEqual(shown, text, 'step ' + step + ': ' + name);
    }
  }
  await context.close();
});

check('behaviour', 'a panel opened by its link closes by a double click inside it or by Escape', { skip: volume !== 'vandrel' }, async () => {
  const { page, context } = await open(21);
  const isShown = (name) => page.$eval(selectorOf(name), (el) => el.checkVisibility({ visibilityProperty: true }));
  const openBy = async (link) => { const at = await landingPoint(page, parseName(link)); await page.mouse.click(at.x, at.y); };
  await openBy('label33');
  assert.strictEqual(await isShown('Picture1'), true);
  assert.strictEqual(await isShown('Picture2'), false);
  const box = await page.$eval(selectorOf('Picture1'), (el) => { const b = el.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + 5 }; });
  await page.mouse.dblclick(box.x, box.y);
  assert.strictEqual(await isShown('Picture1'), false);
  await openBy('label33');
  await openBy('Label18');
  assert.strictEqual(await isShown('Picture2'), true);
  await page.keyboard.press('Escape');
  assert.strictEqual(await isShown('Picture1'), false);
  assert.strictEqual(await isShown('Picture2'), false);
  // By keys alone: the link is reached by Tab and opened by Enter.
  await page.focus(selectorOf('label33'));
  await page.keyboard.press('Enter');
  assert.strictEqual(await isShown('Picture1'), true);
  await context.close();
});

check('behaviour', 'a browser meets the reading model\'s structure: the navigation bar, tables with their headers, lists, headings', async () => {
  const failures = [];
  for (const n of pageNumbers) {
    const model = readingModels().get(n);
    const { page, context } = await open(n);
    const seen = await page.evaluate(() => {
      // What a reader hears of it, blanks aside (the lines of a label are boxes of their own).
      const heard = (el) => (el.nodeType === Node.TEXT_NODE ? el.textContent : el.nodeType !== Node.ELEMENT_NODE ||
        el.getAttribute('aria-hidden') === 'true' ? '' : el.getAttribute('aria-label') || [...el.childNodes].map(heard).join(''));
      const text = (el) => heard(el).replace(/\s+/g, '');
      const keyOf = (el) => el.dataset.name + (el.dataset.index === undefined ? '' : '(' + el.dataset.index + ')');
      return {
        nav: [...document.querySelectorAll('#page nav [data-name]')].map(keyOf),
        tables: [...document.querySelectorAll('#page [role="table"]')].map((t) => ({
          rows: Number(t.getAttribute('aria-rowcount')), columns: Number(t.getAttribute('aria-colcount')),
          headers: [...t.querySelectorAll('[role="columnheader"], [role="rowheader"]')].map(text),
        })),
        lists: [...document.querySelectorAll('#page ul')].map((l) => [...l.querySelectorAll(':scope > li')].map(text)),
        headings: [...document.querySelectorAll('#page h1, #page h2, #page h3, #page h4, #page h5, #page h6, #page [role="heading"]')].map(text),
      };
    });
    const where = 'page ' + n;
    const navigation = model.items.filter((i) => /^Lbl(Exit|Contents|Return|Next|Print)$/.test(i.elements[0])).map((i) => i.elements[0]);
    if (JSON.stringify(seen.nav) !== JSON.stringify(navigation)) failures.push(where + ': nav holds ' + seen.nav.join(' '));
    const blocks = model.blocks;
    const cellsOf = (t) => blocks.filter((c) => c.kind === 'cell' && blocks[blocks[blocks.indexOf(c)].parent].parent === blocks.indexOf(t));
    const tables = blocks.filter((b) => b.kind === 'table').map((t) => ({ rows: t.rows, columns: t.columns,
      headers: cellsOf(t).filter((c) => (c.header === 'column' || c.header === 'row') && c.text.trim()).map((c) => squeeze(c.text)) }));
    if (JSON.stringify(seen.tables) !== JSON.stringify(tables)) failures.push(where + ': tables ' + JSON.stringify(seen.tables) + ' against ' + JSON.stringify(tables));
    const lists = blocks.filter((b) => b.kind === 'list').map((l) => blocks.filter((i) => i.kind === 'list item' && i.parent === blocks.indexOf(l)).length);
    if (JSON.stringify(seen.lists.map((l) => l.length)) !== JSON.stringify(lists)) failures.push(where + ': lists of ' + seen.lists.map((l) => l.length) + ' items against ' + lists);
    const headings = model.items.filter((i) => i.role === 'heading').map((i) => squeeze(i.name));
    if (JSON.stringify(seen.headings.filter((h) => headings.includes(h))) !== JSON.stringify(headings)) failures.push(where + ': headings ' + seen.headings.join(' | '));
    await context.close();
  }
  assert.deepStrictEqual(failures, []);
});

check('behaviour', 'an Arabic term inside an English line is marked Arabic at its place', { skip: volume !== 'vandrel' }, async () => {
  const { page, context } = await open(17);
  const marked = await page.$$eval('#page [lang="ar"]', (els) => els.filter((el) => el.closest('[lang]:not([lang="ar"]), .lb:not([lang])')).map((el) => el.textContent));
  assert.ok(marked.includes('خوازيق مائلة'), JSON.stringify(marked));
  await context.close();
});

check('behaviour', 'a case study\'s link says whether its recommendation is shown', { skip: volume !== 'vandrel' }, async () => {
  const { page, context } = await open(21);
  const state = () => page.$eval(selectorOf('label33'), (el) => [el.getAttribute('aria-expanded'), el.getAttribute('aria-controls')]);
  const [before, controls] = await state();
  assert.strictEqual(before, 'false');
  assert.ok(await page.$eval('#' + controls.split(' ')[0], (p) => p.classList.contains('panel')));
  await page.focus(selectorOf('label33'));
  await page.keyboard.press('Enter');
  assert.strictEqual((await state())[0], 'true');
  await page.keyboard.press('Escape');
  assert.strictEqual((await state())[0], 'false');
  await context.close();
});

// A figure is one image to a reader, named by the labels among its strokes and the caption
// under them, in the place of its first label; its labels are not read again one by one, and no field is swallowed.
const figures = {
  lorvane: [[3, "Figure: P, P'"], [8, 'Figure: x, M, t, fn'], [9, 'Figure: (c) Strip footing with a web']],
  vandrel: [[17, 'Figure: H, Raking piles, خوازيق مائلة'], [11, 'Figure: P1, R, P2, (a)']],
};
check('behaviour', 'figures are images named by their labels', async () => {
  for (const [n, name] of figures[volume]) {
    const { page, context } = await open(n);
    const found = await page.evaluate((want) => {
      const figure = [...document.querySelectorAll('[role="img"]')].find((f) => f.getAttribute('aria-label') === want);
      if (!figure) return null;
      const labels = want.slice('Figure: '.length).split(', ');
      // A label of the same text may also stand on its own elsewhere on the page (page 8's "t").
      const all = [...document.querySelectorAll('#page .lb')];
      const shown = labels.map((text) => all.filter((el) => el.textContent === text)).filter((els) => els.length);
      return { hidden: shown.every((els) => els.some((el) => el.getAttribute('aria-hidden') === 'true')), count: shown.length };
    }, name);
    assert.ok(found, 'page ' + n + ': ' + name);
    assert.ok(found.hidden && found.count > 0, 'page ' + n + ': the labels of ' + name + ' are read in its name only');
    await context.close();
  }
  const { page, context } = await open(volume === 'lorvane' ? 4 : 21);
  const inFigures = await page.evaluate(() => [...document.querySelectorAll('input, button')]
    .filter((c) => c.getAttribute('aria-hidden') === 'true' || c.closest('[aria-hidden="true"]')).length);
  assert.strictEqual(inFigures, 0);
  await context.close();
  // A word set letter by letter over an arrow, the last line of a paragraph standing just by
  // a drawing and the header of the ruled boring log are text, read where they stand.
  const asText = { lorvane: [[10, 'v']], vandrel: [[10, 'Label105'], [21, 'Label110']] }[volume];
  for (const [n, name] of asText) {
    const { page, context } = await open(n);
    const hidden = await page.evaluate((want) => {
      const el = document.querySelector('#page [data-name="' + want + '"]');
      return el === null || el.getAttribute('aria-hidden') === 'true' || el.closest('[role="img"]') !== null;
    }, name);
    assert.strictEqual(hidden, false, 'page ' + n + ': ' + name + ' is read in a figure');
    await context.close();
  }
});

// A picture as its pixels, through ImageMagick's plain PPM: { width, height, at(x, y) }.
function pixelsOf(file) {
  const ppm = execFileSync('convert', [file, '-depth', '8', 'ppm:-'], { maxBuffer: 1 << 28 });
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 40).toString('latin1'));
  const [width, height, start] = [Number(header[1]), Number(header[2]), header[0].length];
  return { width, height, at: (x, y) => [0, 1, 2].map((c) => ppm[start + (Math.round(y) * width + Math.round(x)) * 3 + c]) };
}
const farFrom = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

const printed = { lorvane: [1, 4, 10], vandrel: [1, 21, 24] };
check('behaviour', 'a printed page is one A4 sheet, centred, with its colours and rules and without the navigation bar', async () => {
  for (const n of printed[volume]) {
    const { page, context } = await open(n);
    // The screen's page at its own size: which rules and colours a sheet must show (without the
    // switch to the reading view over its header, which is no part of the page and not printed).
    const screen = path.join(review, volume + '-' + String(n).padStart(2, '0') + '-screen.png');
    await page.addStyleTag({ content: '.view-switch { visibility: hidden; }' });
    await page.screenshot({ path: screen });
    const lines = await page.$$eval('#page line', (ls) => ls.filter((l) => l.checkVisibility({ visibilityProperty: true }))
      .map((l) => ({ name: l.dataset.name, x: (Number(l.getAttribute('x1')) + Number(l.getAttribute('x2'))) / 2,
        y: (Number(l.getAttribute('y1')) + Number(l.getAttribute('y2'))) / 2 })));
    await page.emulateMedia({ media: 'print' });
    const look = await page.evaluate(() => ({
      next: getComputedStyle(document.querySelector('[data-name="LblNext"]')).display,
      header: getComputedStyle(document.querySelector('[data-name="Label112"]')).display,
    }));
    assert.deepStrictEqual(look, { next: 'none', header: 'block' });
    // As a reader prints who leaves "background graphics" unticked.
    const pdf = path.join(review, volume + '-' + String(n).padStart(2, '0') + '-print.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: false });
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /Pages:\s+1\n/, 'page ' + n + ': one sheet');
    assert.match(info, /Page size:\s+84[12]\.\d+ x 59[45]\.\d+ pts/, 'page ' + n + ': A4 landscape');
    execFileSync('pdftoppm', ['-r', '96', '-png', '-singlefile', pdf, pdf.replace(/\.pdf$/, '')]);
    const sheet = pixelsOf(pdf.replace(/\.pdf$/, '.png'));
    const shown = pixelsOf(screen);
    // The page's box on the sheet: all that is not white paper.
    let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
    for (let y = 0; y < sheet.height; ++y)
      for (let x = 0; x < sheet.width; ++x)
        if (farFrom(sheet.at(x, y), [255, 255, 255]) > 8) [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    const mm = 96 / 25.4;
    const where = 'page ' + n + ' printed at ' + [left, top, right, bottom].join(', ') + ' on ' + sheet.width + ' x ' + sheet.height;
    assert.ok(Math.abs((left + right) / 2 - sheet.width / 2) < 2 * mm && Math.abs((top + bottom) / 2 - sheet.height / 2) < 2 * mm, where + ': centred');
    assert.ok(right - left > 800 * 1.12 - 4 && bottom - top > 600 * 1.12 - 4, where + ': whole');
    // Every rule the screen shows is on the sheet in its colour.
    const onSheet = (x, y) => [sheet.width / 2 + (x - 400) * 1.12, sheet.height / 2 + (y - 300) * 1.12];
    const missing = [];
    for (const l of lines) {
      if (l.x < 1 || l.x > 799 || l.y < 1 || l.y > 599) continue;
      const ink = shown.at(l.x, l.y);
      if (farFrom(ink, shown.at(2, 300)) < 40) continue;  // under something in front of it
      const [sx, sy] = onSheet(l.x, l.y);
      let found = false;
      for (let dy = -3; dy <= 3 && !found; ++dy)
        for (let dx = -3; dx <= 3 && !found; ++dx) found = farFrom(sheet.at(sx + dx, sy + dy), ink) < 60;
      if (!found) missing.push(l.name + ' at ' + l.x + ', ' + l.y + ' (' + ink.join(',') + ')');
    }
    assert.deepStrictEqual(missing, [], 'page ' + n + ': the rules printed');
    // The page's own background is printed too.
    const paper = shown.at(400, 40);
    assert.ok(farFrom(sheet.at(...onSheet(400, 40)), paper) < 30, 'page ' + n + ': the page\'s background ' + paper.join(','));
    await context.close();
  }
});

// The contrast of every text a reader is given against what is drawn behind it: the page is
// shot with its text made transparent, and behind each line of a label the most frequent
// colour is its background. (axe leaves text over figures undecided, as SVG lies beneath.)
async function measuredContrast(page) {
  await page.addStyleTag({ content: '.lb, .lb * { color: transparent !important; } .x-shot-done {}' });
  const shot = (await page.screenshot()).toString('base64');
  await page.evaluate(() => { document.querySelector('style:last-of-type').remove(); });
  return page.evaluate(async (png) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const pixels = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const lum = ([r, gg, b]) => {
      const c = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); };
      return 0.2126 * c(r) + 0.7152 * c(gg) + 0.0722 * c(b);
    };
    const ratio = (a, b) => { const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
    const out = [];
    for (const el of document.querySelectorAll('#page .lb:not([aria-hidden])')) {
      if (!el.checkVisibility({ visibilityProperty: true }) || !el.textContent.trim()) continue;
      const ink = getComputedStyle(el).color.match(/\d+/g).slice(0, 3).map(Number);
      for (const span of el.querySelectorAll('span')) {
        const r = span.getBoundingClientRect();
        const counts = new Map();
        for (let y = Math.max(0, Math.floor(r.top)); y < Math.min(bitmap.height, Math.ceil(r.bottom)); ++y)
          for (let x = Math.max(0, Math.floor(r.left)); x < Math.min(bitmap.width, Math.ceil(r.right)); ++x) {
            const i = (y * bitmap.width + x) * 4;
            const k = pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2];
            counts.set(k, (counts.get(k) || 0) + 1);
          }
        if (!counts.size) continue;
        const back = [...counts].sort((a, b) => b[1] - a[1])[0][0];
        const paper = [back >> 16 & 255, back >> 8 & 255, back & 255];
        out.push({ name: el.dataset.name + (el.dataset.index === undefined ? '' : '(' + el.dataset.index + ')'),
          text: span.textContent, ratio: ratio(ink, paper), ink: ink.join(','), paper: paper.join(',') });
      }
    }
    return out;
  }, shot);
}

check('audit', 'every text keeps 4.5:1 against what lies behind it in the high-contrast style', async () => {
  const low = [], lowDefault = [];
  for (const n of pageNumbers) {
    for (const contrast of [true, false]) {
      const { page, context } = await open(n, { contrast });
      for (const t of await measuredContrast(page))
        if (t.ratio < 4.5) (contrast ? low : lowDefault).push('page ' + n + ' ' + t.name + ' "' + t.text + '": ' + t.ratio.toFixed(2) + ':1 (rgb ' + t.ink + ' on rgb ' + t.paper + ')');
      await context.close();
    }
  }
  fs.writeFileSync(path.join(review, 'contrast-measured.txt'), 'default style:\n' + lowDefault.join('\n') + '\n\nhigh contrast:\n' + low.join('\n') + '\n');
  console.log(volume + ': ' + lowDefault.length + ' lines of text below 4.5:1 in the default style, ' + low.length + ' in high contrast');
  assert.deepStrictEqual(low, []);
});

// The faces a page sets its text in, from the text itself: the first family of its class
// for each character, the Arabic one for an Arabic letter; and the faces the page loaded.
const facesOfPage = (page) => page.evaluate(() => {
  const wanted = new Set();
  const arabic = /[\u0600-\u06FF\uFB50-\uFDFF\uFE70-\uFEFF]/;
  const note = (el, text) => {
    const style = getComputedStyle(el);
    const families = style.fontFamily.split(',').map((f) => f.trim());
    const weight = Number(style.fontWeight) >= 600 ? 'bold' : 'normal';
    for (const c of text) {
      if (!c.trim()) continue;
      const family = arabic.test(c) ? families.find((f) => f.startsWith('tv-arabic')) : families[0];
      if (family && family.startsWith('tv-')) wanted.add(family + ' ' + weight);
    }
  };
  const walker = document.createTreeWalker(document.getElementById('page'), NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) note(n.parentElement, n.textContent);
  for (const c of document.querySelectorAll('#page input')) note(c, c.value);
  const weightOf = (w) => (w === 'bold' || Number(w) >= 600 ? 'bold' : 'normal');
  const loaded = [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family + ' ' + weightOf(f.weight));
  return { wanted: [...wanted].sort(), loaded: [...new Set(loaded)].sort() };
});

check('behaviour', 'each page loads only the faces its text is set in, and the site ships no other font', async () => {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const files = new Set();
  page.on('request', (r) => { if (r.resourceType() === 'font') files.add(path.basename(new URL(r.url()).pathname)); });
  for (const n of pageNumbers) {
    await page.goto(urlOf(n));
    await page.evaluate(() => document.fonts.ready);
    const faces = await facesOfPage(page);
    assert.deepStrictEqual(faces.loaded, faces.wanted, 'page ' + n);
    // A navigation label is bold under the pointer: its face comes then.
    await page.hover(selectorOf('LblNext'));
    await page.evaluate(() => document.fonts.ready);
  }
  await context.close();
  const shipped = fs.readdirSync(path.join(site, 'fonts')).filter((f) => /\.(woff2|ttf|otf)$/.test(f)).sort();
  assert.deepStrictEqual(shipped, [...files].sort());
});

check('behaviour', 'the site is small: a volume\'s pages, pictures, scripts and fonts together', () => {
  let bytes = 0, fonts = 0;
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir, { withFileTypes: true })) {
      if (f.isDirectory()) walk(path.join(dir, f.name));
      else if (f.isFile()) {
        const size = fs.statSync(path.join(dir, f.name)).size;
        bytes += size;
        if (path.basename(dir) === 'fonts') fonts += size;
      }
    }
  };
  walk(site);
  console.log(volume + ': ' + (bytes / 1e6).toFixed(2) + ' MB, of which ' + (fonts / 1e6).toFixed(2) + ' MB fonts');
  const limit = { lorvane: 2e6, vandrel: 2.5e6 }[volume];
  assert.ok(bytes < limit, bytes + ' bytes');
});

// Lighthouse's audits of a few pages, with its desktop settings, the site served over HTTP on
// the loopback address only (Lighthouse does not audit file://). The reports are kept in
// the review folder.
const audited = { lorvane: [1, 10], vandrel: [1, 21] };
check('lighthouse', 'Lighthouse finds the pages accessible, sound, findable and fast', async () => {
  const http = require('node:http');
  const { default: lighthouse } = await import(path.join(modules, 'lighthouse', 'core', 'index.js'));
  const { default: desktop } = await import(path.join(modules, 'lighthouse', 'core', 'config', 'desktop-config.js'));
  const launcher = await import(path.join(modules, 'chrome-launcher', 'dist', 'index.js'));
  const types = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript', '.woff2': 'font/woff2',
    '.ttf': 'font/ttf', '.png': 'image/png', '.jpg': 'image/jpeg', '.svg': 'image/svg+xml' };
  const server = http.createServer((request, response) => {
    const file = path.join(site, path.normalize(decodeURIComponent(new URL(request.url, 'http://localhost').pathname)));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const chrome = await launcher.launch({ chromePath: env('WEB_CHROMIUM'), chromeFlags: ['--headless=new', '--no-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'] });
  const failures = [];
  try {
    // The desktop settings, and Lighthouse's own mobile ones (a phone on a slow network, which
    // meets the reading view).
    const presets = [['desktop', desktop, 95], ['mobile', undefined, 90]];
    for (const [preset, config, fast] of presets) {
      for (const n of audited[volume]) {
        const url = 'http://127.0.0.1:' + server.address().port + '/' + fileOf(n);
        const { lhr, report } = await lighthouse(url, { port: chrome.port, output: ['html', 'json'], logLevel: 'error' }, config);
        const name = path.join(review, 'lighthouse-' + (preset === 'desktop' ? '' : preset + '-') + volume + '-' + String(n).padStart(2, '0'));
        fs.writeFileSync(name + '.html', report[0]);
        fs.writeFileSync(name + '.json', report[1]);
        const scores = Object.fromEntries(Object.values(lhr.categories).map((c) => [c.id, Math.round(c.score * 100)]));
        console.log(volume + ' page ' + n + ' (' + preset + '): ' + JSON.stringify(scores));
        const least = { accessibility: 100, 'best-practices': 100, seo: 95, performance: fast };
        for (const [category, score] of Object.entries(least)) {
          if (scores[category] >= score) continue;
          const audits = lhr.categories[category].auditRefs.map((r) => lhr.audits[r.id])
            .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual');
          failures.push('page ' + n + ' (' + preset + ') ' + category + ' ' + scores[category] + ': ' + audits.map((a) => a.id).join(', '));
        }
      }
    }
  } finally {
    await chrome.kill();
    server.close();
  }
  assert.deepStrictEqual(failures, []);
});
